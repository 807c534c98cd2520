#include "app/mix_scene_director.h"

#include <cmath>
#include <cstdio>

#include "app/game_scene.h"
#include "app/game_session.h"
#include "kit/game_root.h"
#include "kit/ui_mgr.h"
#include "mixing/mix_color_ui.h"
#include "platform/base/log.h"
#include "platform/scene/game_object.h"
#include "play/level_run.h"
#include "screens/home_page_ui.h"
#include "stage/canvas_controller.h"
#include "stage/character_scene.h"

namespace parlor {
namespace {

// "(0.961, 0.671, 0.522, 1) = 245,171,133"
std::string Describe(const eng::Color& c) {
  char text[96];
  // Each channel is rounded to the nearest byte, not cut: 0.999 * 255 = 254.745 prints as 255.
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %g) = %ld,%ld,%ld", c.r, c.g, c.b, c.a, std::lround(c.r * 255),
                std::lround(c.g * 255), std::lround(c.b * 255));
  return text;
}

}  // namespace

std::optional<SceneRegistry::Builder> MixSceneDirector::MakeBuilder(int level, std::string& error) {
  if (!LoadPackedLevel(level, error)) {
    error = "--level: " + error;
    return std::nullopt;
  }
  return [level](eng::World& world) {
    BuildGameScene(world);
    LevelRun::Main().SetLevelOverride(level);
    eng::GameObject::Create("MixScene")->AddComponent<MixSceneDirector>()->levelIndex = level;
  };
}

std::string MixSceneDirector::DescribeCommit(const ArgTuplePtr& mix) {
  // A null tuple leaves the three pointers null, so it gets the same answer as items of the wrong
  // type.
  const eng::Color* colour = mix ? mix->Get<eng::Color>(0) : nullptr;
  const eng::Color* shading = mix ? mix->Get<eng::Color>(1) : nullptr;
  const int* progress = mix ? mix->Get<int>(2) : nullptr;
  if (!colour || !shading || !progress)
    return "mix: the screen handed on something other than (colour, shading, percentage)";
  return "mix: committed colour " + Describe(*colour) + "; shading " + Describe(*shading) + "; progress " +
         std::to_string(*progress);
}

void MixSceneDirector::Start() { StartRoutine(Play()); }

eng::Routine MixSceneDirector::Play() {
  co_await eng::WaitUntil{[] {
    // Without a game root there is no start-up to wait for, so the wait ends at once.
    GameRoot* root = GameRoot::Ins.Get();
    return !root || root->StartupFinished();
  }};
  UIMgr* ui = UIMgr::Ins.Get();
  if (!ui) {
    eng::Log::Error("mix scene: the scene has no screen manager");
    co_return;
  }
  ui->OnClose<HomePageUI>();
  if (MixColorUI* screen = ui->OnOpen<MixColorUI>(MakeArgs(levelIndex))) {
    // The callback captures nothing, so it does not depend on this director still being alive when
    // the player commits.
    screen->handOff = [](ArgTuplePtr mix) {
      eng::Log::Info(DescribeCommit(mix));
      GameSession::RequestEnd();
    };
  }
  eng::Log::Info("mix scene: level " + std::to_string(levelIndex) + " is on the board");
}

}  // namespace parlor
