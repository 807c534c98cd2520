#include "play/progress.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "data/config_mgr.h"
#include "data/date_text.h"
#include "platform/base/log.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"

namespace parlor {
namespace {

using namespace std::chrono;

constexpr const char* kCurLevelIndex = "CurLevelIndex";
constexpr const char* kTotalRewardNum = "TotalRewardNum";
constexpr const char* kTotalInterstitialNum = "TotalInterstitialNum";
constexpr const char* kTotalCompleteLevelNum = "TotalCompleteLevelNum";
constexpr const char* kFirstLaunchDate = "FirstLaunchDate";
constexpr const char* kAllLoginDateTimes = "AllLoginDateTimes";
constexpr const char* kFirstEnter = "FirstEnter";
constexpr const char* kCurTaskStartTime = "CurTaskStartTime";
constexpr const char* kCurTaskTotalOfflineTime = "CurTaskTotalOfflineTime";
constexpr const char* kLastQuitGameTime = "LastQuitGameTime";
constexpr const char* kSoundOn = "SoundOn";
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kVibrateOn = "VibrateOn";
constexpr const char* kVerifyTime = "verifyTime";
constexpr const char* kVerifyDate = "verifyDate";
constexpr const char* kAdult = "Adult";

// A counter one up, held at the largest integer.
int OneMore(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }

}  // namespace

Progress::Progress(eng::PrefStore& store) : store_(store) {}

Progress& Progress::Main() {
  static Progress progress(eng::PrefStore::Main());
  return progress;
}

bool Progress::Open(const std::string& path) { return store_.Open(path); }
void Progress::OpenInMemory() { store_.OpenInMemory(); }
void Progress::Close() { store_.Close(); }
bool Progress::IsKept() const { return store_.IsKept(); }
void Progress::Save() { store_.Save(); }

int Progress::LastLevel() const { return ConfigMgr::Ins().LastLevel(); }

int Progress::CurLevelIndex() const {
  const int stored = store_.GetInt(kCurLevelIndex, 0);
  // Held to the levels there are, the table's and the made ones after it (and to 0 before the table is
  // loaded); the stored value stays until the next write.
  const int last = LastLevel();
  const int held = std::max(0, last >= 0 ? std::min(stored, last) : stored);
  if (held != stored && reportedLevelIndex_ != stored) {
    reportedLevelIndex_ = stored;
    eng::Log::Warning("CurLevelIndex: the stored level " + std::to_string(stored) +
                      " is outside the levels; playing level " + std::to_string(held));
  }
  return held;
}

void Progress::SetCurLevelIndex(int value) {
  if (value <= LastLevel()) store_.SetInt(kCurLevelIndex, value);
}

int Progress::TotalRewardNum() const { return store_.GetInt(kTotalRewardNum, 0); }
void Progress::SetTotalRewardNum(int value) { store_.SetInt(kTotalRewardNum, value); }
int Progress::TotalInterstitialNum() const { return store_.GetInt(kTotalInterstitialNum, 0); }
void Progress::SetTotalInterstitialNum(int value) { store_.SetInt(kTotalInterstitialNum, value); }
int Progress::TotalCompleteLevelNum() const { return store_.GetInt(kTotalCompleteLevelNum, 0); }
void Progress::SetTotalCompleteLevelNum(int value) { store_.SetInt(kTotalCompleteLevelNum, value); }

void Progress::FinishLevel() {
  const int next = CurLevelIndex() + 1;
  const int completed = OneMore(TotalCompleteLevelNum());
  const int last = LastLevel();
  if (next <= last) {
    store_.SetInts({{kCurLevelIndex, next}, {kTotalCompleteLevelNum, completed}});
    return;
  }
  store_.SetInt(kTotalCompleteLevelNum, completed);
  // The made levels end somewhere too: the player stays on the last one.
  if (!reportedLastLevel_) {
    reportedLastLevel_ = true;
    eng::Log::Warning("FinishLevel: level " + std::to_string(next) + " is past the last level there is (" +
                      std::to_string(last + 1) + " levels); staying on level " + std::to_string(next - 1));
  }
}

std::string Progress::LevelStarsKey(int levelIndex) { return "LevelStars_" + std::to_string(levelIndex); }

int Progress::LevelStars(int levelIndex) const { return store_.GetInt(LevelStarsKey(levelIndex), 0); }

void Progress::KeepLevelStars(int levelIndex, int stars) {
  if (stars > LevelStars(levelIndex)) store_.SetInt(LevelStarsKey(levelIndex), stars);
}

// Stars are earned only on levels played, so the levels up to the current one hold them all.
int Progress::TotalStars() const {
  int total = 0;
  for (int level = 0; level <= CurLevelIndex(); ++level) total += LevelStars(level);
  return total;
}

int Progress::RaiseTotalRewardNum() {
  const int total = OneMore(TotalRewardNum());
  SetTotalRewardNum(total);
  return total;
}

int Progress::RaiseTotalInterstitialNum() {
  const int total = OneMore(TotalInterstitialNum());
  SetTotalInterstitialNum(total);
  return total;
}

sys_seconds Progress::FirstLaunchDateTime() const {
  if (!store_.HasKey(kFirstLaunchDate)) return eng::LocalClock::Now();
  const std::string text = store_.GetString(kFirstLaunchDate);
  if (auto date = DateText::Parse(text)) return *date;
  eng::Log::Warning("FirstLaunchDate: \"" + text + "\" is not a date; taking the current time");
  return eng::LocalClock::Now();
}

void Progress::SetFirstLaunchDateTime(sys_seconds date) { store_.SetString(kFirstLaunchDate, DateText::Format(date)); }

int Progress::InstallDuration() const {
  return static_cast<int>(duration_cast<hours>(eng::LocalClock::Now() - FirstLaunchDateTime()).count());
}

std::vector<sys_seconds> Progress::GetAllLoginDates() const { return DatesOf(StoredLoginDates()); }

std::vector<sys_seconds> Progress::DatesOf(const eng::Json& list) const {
  std::vector<sys_seconds> dates;
  std::size_t skipped = 0;
  for (const auto& item : list) {
    std::optional<sys_seconds> date;
    if (item.is_string()) date = DateText::ParseIso(item.get<std::string>());
    if (date) dates.push_back(*date);
    else ++skipped;
  }
  if (skipped == 0) return dates;
  const std::size_t seen = std::hash<std::string>{}(eng::DumpJson(list));
  if (reportedLoginDates_ != seen) {
    reportedLoginDates_ = seen;
    eng::Log::Warning("AllLoginDateTimes: skipping " + std::to_string(skipped) + " entries that are not dates");
  }
  return dates;
}

void Progress::UpdateAllLoginDates() {
  const sys_days today = floor<days>(eng::LocalClock::Now());
  eng::Json list = StoredLoginDates();
  for (sys_seconds d : DatesOf(list))
    if (floor<days>(d) == today) return;
  // The earlier entries are kept as they were written, each with the offset of its own day.
  list.push_back(DateText::FormatIso(today, eng::LocalClock::UtcOffsetAt(today)));
  store_.SetString(kAllLoginDateTimes, eng::DumpJson(list));
}

eng::Json Progress::StoredLoginDates() const {
  const std::string text = store_.GetString(kAllLoginDateTimes);
  if (text.empty()) return eng::Json::array();
  std::string error;
  auto json = eng::ParseJson(text, &error);
  if (json && json->is_array()) return std::move(*json);
  const std::size_t seen = std::hash<std::string>{}(text);
  if (reportedLoginDates_ != seen) {
    reportedLoginDates_ = seen;
    eng::Log::Warning("AllLoginDateTimes: not a list of dates (" + (json ? std::string("not an array") : error) +
                      "); reading no dates");
  }
  return eng::Json::array();
}

bool Progress::HasEnteredBefore() const { return store_.HasKey(kFirstEnter); }

void Progress::MarkEntered() {
  store_.SetString(kFirstEnter, "true");
  store_.Save();
}

sys_seconds Progress::ReadDate(const char* key) const {
  if (!store_.HasKey(key)) return DateText::MinDate();
  const std::string text = store_.GetString(key);
  if (auto date = DateText::Parse(text)) return *date;
  eng::Log::Warning(std::string(key) + ": \"" + text + "\" is not a date; reading it as never");
  return DateText::MinDate();
}

sys_seconds Progress::CurTaskStartTime() const { return ReadDate(kCurTaskStartTime); }
void Progress::SetCurTaskStartTime(sys_seconds date) { store_.SetString(kCurTaskStartTime, DateText::Format(date)); }

seconds Progress::CurTaskTotalOfflineTime() const {
  if (!store_.HasKey(kCurTaskTotalOfflineTime)) return seconds(0);
  const std::string text = store_.GetString(kCurTaskTotalOfflineTime);
  if (auto span = DateText::ParseSpan(text)) return *span;
  eng::Log::Warning(std::string(kCurTaskTotalOfflineTime) + ": \"" + text +
                    "\" is not a time span; reading it as zero");
  return seconds(0);
}

void Progress::SetCurTaskTotalOfflineTime(seconds span) {
  store_.SetString(kCurTaskTotalOfflineTime, DateText::FormatSpan(span));
}

sys_seconds Progress::LastQuitGameTime() const { return ReadDate(kLastQuitGameTime); }
void Progress::SetLastQuitGameTime(sys_seconds date) { store_.SetString(kLastQuitGameTime, DateText::Format(date)); }

bool Progress::SoundOn() const { return store_.GetInt(kSoundOn, 1) == 1; }
void Progress::SetSoundOn(bool on) { store_.SetInt(kSoundOn, on ? 1 : 0); }
bool Progress::MusicOn() const { return store_.GetInt(kMusicOn, 1) == 1; }
void Progress::SetMusicOn(bool on) { store_.SetInt(kMusicOn, on ? 1 : 0); }
bool Progress::VibrateOn() const { return store_.GetInt(kVibrateOn, 1) == 1; }
void Progress::SetVibrateOn(bool on) { store_.SetInt(kVibrateOn, on ? 1 : 0); }

bool Progress::ColorBlindAid() const { return store_.GetInt(kColorBlindAidKey, 0) == 1; }
void Progress::SetColorBlindAid(bool on) {
  store_.SetInt(kColorBlindAidKey, on ? 1 : 0);
  store_.Save();
}
bool Progress::LargeText() const { return store_.GetInt(kLargeTextKey, 0) == 1; }
void Progress::SetLargeText(bool on) {
  store_.SetInt(kLargeTextKey, on ? 1 : 0);
  store_.Save();
}

bool Progress::ReduceMotion() const { return store_.GetInt(kReduceMotionKey, 0) == 1; }
void Progress::SetReduceMotion(bool on) {
  store_.SetInt(kReduceMotionKey, on ? 1 : 0);
  store_.Save();
}

std::pair<int, int> Progress::WindowSize() const {
  const int width = store_.GetInt(kWindowWidthKey, 0), height = store_.GetInt(kWindowHeightKey, 0);
  if (width <= 0 || height <= 0) return {0, 0};
  return {width, height};
}
void Progress::SetWindowSize(int width, int height) {
  store_.SetInts({{kWindowWidthKey, width}, {kWindowHeightKey, height}});
}
bool Progress::Fullscreen() const { return store_.GetInt(kFullscreenKey, 0) == 1; }
void Progress::SetFullscreen(bool on) { store_.SetInt(kFullscreenKey, on ? 1 : 0); }

bool Progress::GuideSeen(const std::string& guideName) const { return store_.GetInt(guideName, 0) == 1; }

bool Progress::StepFinished(const std::string& character, const char* suffix) const {
  return store_.GetInt(character + suffix, 0) > 0;
}

void Progress::SetStepFinished(const std::string& character, const char* suffix, bool finished) {
  store_.SetInt(character + suffix, finished ? 1 : 0);
  store_.Save();
}

void Progress::SetCharacterFinished(const std::string& character) {
  store_.SetInt(character + "_finished", 1);
  store_.Save();
}

std::string Progress::UnlockKey(const std::string& spriteName) { return kUnlockKeyPrefix + spriteName; }
int Progress::HistoryUnlockState(const std::string& spriteName) const {
  return store_.GetInt(UnlockKey(spriteName), 0);
}
void Progress::SetHistoryUnlockState(const std::string& spriteName, int state) {
  store_.SetInt(UnlockKey(spriteName), state);
}

std::string Progress::AccessoryKey(const std::string& character, const std::string& prefix) {
  return character + "_" + prefix + "_";
}

int Progress::AccessoryChoice(const std::string& character, const std::string& prefix) const {
  return store_.GetInt(AccessoryKey(character, prefix), -1);
}

void Progress::SetAccessoryChoice(const std::string& character, const std::string& prefix, int index) {
  store_.SetInt(AccessoryKey(character, prefix), index);
}

void Progress::ForgetAccessoryChoices(const std::string& character, std::initializer_list<const char*> prefixes) {
  for (const char* prefix : prefixes) store_.DeleteKey(AccessoryKey(character, prefix));
}

int Progress::VerifyTime() const { return store_.GetInt(kVerifyTime, 0); }
void Progress::SetVerifyTime(int count) { store_.SetInt(kVerifyTime, count); }
std::string Progress::VerifyDateText() const { return store_.GetString(kVerifyDate); }
void Progress::SetVerifyDate(sys_seconds localDate) { store_.SetString(kVerifyDate, DateText::Format(localDate)); }
int Progress::Adult() const { return store_.GetInt(kAdult, -1); }
void Progress::SetAdult(int adult) { store_.SetInt(kAdult, adult); }

}  // namespace parlor
