#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "config/config_mgr.h"
#include "config/gp_localize_mgr.h"
#include "core/game_root.h"
#include "platform/device_info.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/http_client.h"
#include "platform/local_clock.h"
#include "platform/pref_store.h"
#include "platform/scratch_folder.h"
#include "platform/world.h"

// A game scene in a scratch folder: its own preference store, data folder and packed assets, a root
// object with the localization manager, and HTTP polled once a frame. The loader's records start empty.
class ConfigTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;

  void SetUp() override {
    eng::DeviceInfo::Reset();
    eng::FileSystem::SetDataDir(folder / "data");
    eng::FileSystem::SetAssetsDir(folder / "assets");
    eng::FileSystem::CreateDirectories(folder / "assets/Local");
    ASSERT_TRUE(eng::PrefStore::Main().Open(folder / "prefs.db"));
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    rootObject = eng::GameObject::Create("GameRoot");
    root = rootObject->AddComponent<parlor::GameRoot>();
    localize = rootObject->AddComponent<parlor::GPLocalizeMgr>();
    ResetLoader();
  }
  void TearDown() override {
    world.reset();
    ResetLoader();
    eng::PrefStore::Main().Close();
    eng::FileSystem::ResetDirs();
    eng::LocalClock::Reset();
    eng::DeviceInfo::Reset();
  }

  // The loader is one shared object that outlives a test, so its records are emptied by hand.
  // FinishedNum is not reset; tests compare it with its value before a load.
  static void ResetLoader() {
    auto& config = parlor::ConfigMgr::Ins();
    config.configModel.reset();
    config.allTaskData.reset();
    config.levelConfigDatas.clear();
    config.mColorList.clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kDt);
  }
  // Runs frames until `done` holds, giving real transfers real time; false after `seconds`.
  template <class Done>
  bool RunUntil(Done done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(eng::FileSystem::WriteText(folder / relative, text)) << relative;
  }

  ScratchFolder folder;
  std::unique_ptr<eng::World> world;
  eng::GameObject* rootObject = nullptr;
  parlor::GameRoot* root = nullptr;
  parlor::GPLocalizeMgr* localize = nullptr;
};
