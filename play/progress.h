#pragma once
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json.h"

namespace eng {
class PrefStore;
}

namespace parlor {

// Every value the game keeps between runs, under the keys and in the forms it has always stored them,
// so that an existing progress file keeps working. Each read and write goes to the store at once.
class Progress {
 public:
  explicit Progress(eng::PrefStore& store);
  // The game's progress, over the main preference store.
  static Progress& Main();

  // The store itself: opened by the app at start ("prefs.db" in the data folder), saved and closed at the end.
  bool Open(const std::string& path);
  void OpenInMemory();
  void Close();
  // False while what is written cannot reach the file.
  bool IsKept() const;
  // Makes everything written so far survive a power loss as well.
  void Save();

  // The level index: the table's levels, then the made levels after them. A stored value outside them is
  // read as its nearest level (and logged once). A write past the last level is ignored.
  int CurLevelIndex() const;
  void SetCurLevelIndex(int value);
  int TotalRewardNum() const;
  void SetTotalRewardNum(int value);
  int TotalInterstitialNum() const;
  void SetTotalInterstitialNum(int value);
  int TotalCompleteLevelNum() const;
  void SetTotalCompleteLevelNum(int value);
  // A finished level: the next level and one more completed level, written together so that neither
  // lands without the other; past the table the made levels follow. After the very last level the index
  // stays there (told once).
  void FinishLevel();
  // One more ad watched; the counters stop at the largest integer. Each gives the new total.
  int RaiseTotalRewardNum();
  int RaiseTotalInterstitialNum();

  // The most stars a level has earned (0 while never finished), and their total over the levels.
  static std::string LevelStarsKey(int levelIndex);
  int LevelStars(int levelIndex) const;
  // Keeps `stars` for the level unless it has earned more before.
  void KeepLevelStars(int levelIndex, int stars);
  int TotalStars() const;

  // The current local time while none is stored.
  std::chrono::sys_seconds FirstLaunchDateTime() const;
  void SetFirstLaunchDateTime(std::chrono::sys_seconds date);
  // Whole hours since the first launch.
  int InstallDuration() const;
  // The local midnights of the days on which the game was started, in the order they were added.
  std::vector<std::chrono::sys_seconds> GetAllLoginDates() const;
  // Adds today unless it is there already.
  void UpdateAllLoginDates();
  // Whether the game has been entered before; marking it keeps it for good.
  bool HasEnteredBefore() const;
  void MarkEntered();

  // The timing of the customer task under way. The smallest date while none is stored.
  std::chrono::sys_seconds CurTaskStartTime() const;
  void SetCurTaskStartTime(std::chrono::sys_seconds date);
  std::chrono::seconds CurTaskTotalOfflineTime() const;
  void SetCurTaskTotalOfflineTime(std::chrono::seconds span);
  std::chrono::sys_seconds LastQuitGameTime() const;
  void SetLastQuitGameTime(std::chrono::sys_seconds date);

  // The settings: sound, music and vibration (on while absent), the colour-blind aid and the large
  // text (off while absent).
  bool SoundOn() const;
  void SetSoundOn(bool on);
  bool MusicOn() const;
  void SetMusicOn(bool on);
  bool VibrateOn() const;
  void SetVibrateOn(bool on);
  static constexpr const char* kColorBlindAidKey = "ColorBlindAid";
  static constexpr const char* kLargeTextKey = "LargeText";
  bool ColorBlindAid() const;
  void SetColorBlindAid(bool on);
  bool LargeText() const;
  void SetLargeText(bool on);
  // Reduced motion: the reward moments without their flying pieces, no bounce, no press rings (off while absent).
  static constexpr const char* kReduceMotionKey = "ReduceMotion";
  bool ReduceMotion() const;
  void SetReduceMotion(bool on);
  // The desktop window as it was last left: its size in screen units (0 x 0 while none is kept) and
  // whether it filled the screen.
  static constexpr const char* kWindowWidthKey = "WindowWidth";
  static constexpr const char* kWindowHeightKey = "WindowHeight";
  static constexpr const char* kFullscreenKey = "Fullscreen";
  std::pair<int, int> WindowSize() const;
  void SetWindowSize(int width, int height);
  bool Fullscreen() const;
  void SetFullscreen(bool on);

  // A guide, by its sprite's name, that the player has seen for good.
  bool GuideSeen(const std::string& guideName) const;

  // The steps of a character's makeup she has finished, by the record's suffix ("_yanyingfinish_").
  bool StepFinished(const std::string& character, const char* suffix) const;
  void SetStepFinished(const std::string& character, const char* suffix, bool finished);
  // A character recorded as finished.
  void SetCharacterFinished(const std::string& character);

  // The unlock state of a tool card, by its sprite's name (0 while never unlocked).
  static constexpr const char* kUnlockKeyPrefix = "HistoryUnLockState_";
  static std::string UnlockKey(const std::string& spriteName);
  int HistoryUnlockState(const std::string& spriteName) const;
  void SetHistoryUnlockState(const std::string& spriteName, int state);

  // The accessory a character wears in a category (its card index, -1 while none), by the category's prefix.
  static std::string AccessoryKey(const std::string& character, const std::string& prefix);
  int AccessoryChoice(const std::string& character, const std::string& prefix) const;
  void SetAccessoryChoice(const std::string& character, const std::string& prefix, int index);
  void ForgetAccessoryChoices(const std::string& character, std::initializer_list<const char*> prefixes);

  // The real-name verification's stored values: unsuccessful answers on the day of the last request, the
  // local date and time the last request ended (empty while none), and the adult state (-1 never verified).
  int VerifyTime() const;
  void SetVerifyTime(int count);
  std::string VerifyDateText() const;
  void SetVerifyDate(std::chrono::sys_seconds localDate);
  int Adult() const;
  void SetAdult(int adult);

 private:
  eng::PrefStore& store_;
  // The out-of-range stored value last logged, so each is logged once.
  mutable std::optional<int> reportedLevelIndex_;
  // The damaged stored login dates last logged (their hash), so each is logged once.
  mutable std::optional<std::size_t> reportedLoginDates_;
  bool reportedLastLevel_ = false;

  // The stored login dates as they are; an empty list when they are absent or damaged.
  eng::Json StoredLoginDates() const;
  // The dates in a stored list; entries that are no dates are skipped with one line.
  std::vector<std::chrono::sys_seconds> DatesOf(const eng::Json& list) const;
  std::chrono::sys_seconds ReadDate(const char* key) const;
  int LastLevel() const;
};

}  // namespace parlor
