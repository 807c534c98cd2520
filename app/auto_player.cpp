#include "app/auto_player.h"

#include <cstdio>

#include "data/level_config_data.h"
#include "kit/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/scene/world.h"
#include "play/level_run.h"
#include "screens/home_page_ui.h"
#include "screens/level_road.h"
#include "screens/loading_ui.h"
#include "screens/main_ui.h"
#include "screens/role_finish_ui.h"
#include "screens/task_ui.h"
#include "screens/tool_card.h"
#include "screens/tool_select_panel.h"
#include "screens/unlock_ui.h"

namespace parlor {
namespace {

// The paint layers the tools reveal, in the order a player paints them.
constexpr const char* kPaintLayers[] = {"biyanyingDiSeRight", "biyanyingDiSeLeft", "kouhongBeiJing", "saihongBeiJing"};
constexpr const char* kCharacter = "Stage/LevelParent/LevelBase/juese_03/juese_03/";
// The painting tools, each named after its kind of level.
constexpr const char* kPaintingTools[] = {"Stage/ToolParent/YanYing", "Stage/ToolParent/KouHong",
                                          "Stage/ToolParent/SaiHong"};
// The tools paint a little above the finger.
constexpr const char* kScrubShift = "0 -141";
// The match-rate banner has counted up by then.
constexpr double kFinishReadSeconds = 2.5;

template <class T>
bool IsOpen() {
  UIMgr* ui = UIMgr::Ins.Get();
  T* screen = ui ? ui->GetUI<T>() : nullptr;
  return screen && screen->activeSelf();
}

// The level's recipe on the mixing board: each drop a colour press and a stroke released on the
// palette's lower part, then confirm and commit.
std::string MixRecipe(const LevelConfigData* level) {
  const std::string board = "Canvas/MixColorUI/";
  std::string lines = "wait 0.5\n";
  for (int colour = 0; level && colour < 3 && colour < static_cast<int>(level->OriginColorNum.size()); ++colour)
    for (int drop = 0; drop < level->OriginColorNum[colour]; ++drop)
      // The first level's hints take a second to bob out before the board takes the stroke.
      lines += "tap " + board + "ColorMenu/Colour" + std::to_string(colour + 1) +
               "\nwait 1\ndrag 520 760 900 560 0.4\nwait 1.2\n";
  return lines + "tap " + board + "ColorMenu/Confirm\nwait 1.2\ntap " + board + "ConfirmMenu/Commit\nwait 0.3\n";
}

}  // namespace

AutoPlayer::AutoPlayer(eng::World& world, int levels, eng::ScriptedPointer::Resolver resolver,
                       eng::ScriptedPointer::RectResolver rectResolver, std::function<void(const std::string&)> report)
    : world_(world),
      levels_(levels),
      resolver_(std::move(resolver)),
      rectResolver_(std::move(rectResolver)),
      report_(std::move(report)) {}

bool AutoPlayer::Shown(const std::string& path) const {
  eng::GameObject* object = world_.Find(path);
  return object && object->ActiveInHierarchy();
}

void AutoPlayer::Play(const std::string& lines, double now) {
  std::string error;
  std::optional<eng::InputScript> script = eng::InputScript::Parse(lines, "autoplay", error);
  if (!script) {
    stuck_ = "autoplay (" + error + ")";
    return;
  }
  action_ = std::make_unique<eng::ScriptedPointer>(std::move(*script), "autoplay");
  action_->SetResolver(resolver_);
  action_->SetRectResolver(rectResolver_);
  action_->Step(now);
}

void AutoPlayer::Step(double now) {
  if (Done()) return;
  if (action_) {
    action_->Step(now);
    // A button that went away before the tap is looked at again next frame.
    if (!action_->Finished() && !action_->Failed()) return;
    action_.reset();
    // The last tap's release is handled in this frame's UI events; look again after it.
    return;
  }
  std::string screen;
  const std::string next = Decide(now, screen);
  // Moving on is reaching another screen; taps and strokes that lead nowhere do not count.
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    lastProgress_ = now;
  }
  if (now - lastProgress_ > kStuckSeconds) {
    stuck_ = screen.empty() ? "no screen" : screen;
    return;
  }
  if (!next.empty()) Play(next, now);
}

std::string AutoPlayer::Paint() {
  for (size_t tried = 0; tried < std::size(kPaintLayers); ++tried) {
    const size_t i = (nextLayer_ + tried) % std::size(kPaintLayers);
    const std::string layer = std::string(kCharacter) + kPaintLayers[i];
    if (!Shown(layer)) continue;
    nextLayer_ = i + 1;
    return "scrub " + layer + " 2.5 " + kScrubShift + "\nwait 1.2\n";
  }
  return "wait 0.5\n";
}

std::string AutoPlayer::PickAccessory() {
  UIMgr* ui = UIMgr::Ins.Get();
  ToolSelectPanel* panel = ui ? ui->GetUI<ToolSelectPanel>() : nullptr;
  if (!panel || !panel->activeSelf() || panel->allToolCard.empty()) return "";
  const int step = LevelRun::Main().Step();
  const int level = LevelRoad::CurLevelIndex();
  if (pickedLevel_ == level && pickedStep_ == step) return "";
  // The row has slid up and taps are taken.
  if (!panel->isCanChangeIcon || ScreenParts::Anchored(panel->panel).y < ToolSelectPanel::kInViewY - 1)
    return "wait 0.2\n";
  pickedLevel_ = level;
  pickedStep_ = step;
  // A different card every level and step, never one behind a video.
  const int count = static_cast<int>(panel->allToolCard.size());
  for (int tried = 0; tried < count; ++tried) {
    const int index = (level + step + tried) % count;
    ToolCard* card = panel->CardAt(index);
    if (!card || card->IsRewardLock()) continue;
    return "wait 0.3\ntap " + card->gameObject()->Path() + "\nwait 0.5\n";
  }
  return "";
}

void AutoPlayer::FinishLevel(double now) {
  const int index = playing_;
  const LevelConfigData* level = LevelRoad::Level(index);
  const auto wall =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - levelWallStart_);
  char line[160];
  std::snprintf(line, sizeof line, "level %d %s match %d%% game %.1f s wall %lld ms", index,
                level ? level->Type.c_str() : "?", LevelRun::Main().Score(), now - levelStart_,
                static_cast<long long>(wall.count()));
  if (report_) report_(line);
  ++finished_;
  levelStart_ = now;
  levelWallStart_ = std::chrono::steady_clock::now();
}

std::string AutoPlayer::Decide(double now, std::string& screen) {
  if (Shown("FakeAds/Interstitial/Close")) {
    screen = "interstitial ad";
    return "tap FakeAds/Interstitial/Close\nwait 0.3\n";
  }
  if (Shown("FakeAds/RewardVideo")) {
    screen = "rewarded video ad";
    return Shown("FakeAds/RewardVideo/Close") ? "tap FakeAds/RewardVideo/Close\nwait 0.3\n" : "";
  }
  if (IsOpen<RoleFinishUI>()) {
    screen = "RoleFinishUI";
    if (finishSeen_ < 0) finishSeen_ = now;
    if (now - finishSeen_ < kFinishReadSeconds) return "";
    finishSeen_ = -1;
    FinishLevel(now);
    if (Done()) return "";
    return "tap Canvas/RoleFinishUI/Panel/BtnNext\nwait 0.6\n";
  }
  if (IsOpen<LoadingUI>()) return screen = "LoadingUI", "";
  if (IsOpen<UnlockUI>()) return screen = "UnlockUI", "";
  if (IsOpen<MixColorUI>()) {
    screen = "MixColorUI";
    return MixRecipe(LevelRoad::Level(LevelRoad::CurLevelIndex()));
  }
  if (IsOpen<TaskUI>()) {
    screen = "TaskUI";
    playing_ = LevelRoad::CurLevelIndex();
    UIMgr* ui = UIMgr::Ins.Get();
    TaskUI* chat = ui ? ui->GetUI<TaskUI>() : nullptr;
    return chat && chat->ChatDone() ? "tap Canvas/TaskUI/Panel/BtnStartTask\nwait 0.6\n" : "";
  }
  if (IsOpen<HomePageUI>()) {
    screen = "HomePageUI";
    return "wait 0.3\ntap Canvas/HomePageUI/BtnStart\nwait 0.6\n";
  }
  if (IsOpen<MainUI>()) {
    screen = "MainUI";
    const std::string pick = PickAccessory();
    if (!pick.empty()) return pick;
    if (Shown("Canvas/MainUI/BottomView/BtnGoFinishUI"))
      return "wait 0.3\ntap Canvas/MainUI/BottomView/BtnGoFinishUI\nwait 0.3\n";
    if (Shown("Canvas/MainUI/BottomView/BtnGoZhuangShi"))
      return "wait 0.3\ntap Canvas/MainUI/BottomView/BtnGoZhuangShi\nwait 0.3\n";
    // Through the accessory steps one after another.
    if (Shown("Canvas/MainUI/BottomView/BtnNextStep"))
      return "wait 0.3\ntap Canvas/MainUI/BottomView/BtnNextStep\nwait 0.3\n";
    for (const char* tool : kPaintingTools)
      if (Shown(tool)) return Paint();
  }
  return "";
}

}  // namespace parlor
