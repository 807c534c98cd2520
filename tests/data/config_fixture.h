#pragma once
#include <gtest/gtest.h>

#include <string>

#include "data/config_mgr.h"
#include "data/gp_localize_mgr.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"
#include "support/core_fixture.h"
#include "support/scratch_folder.h"

// A game scene in a scratch folder: its own preference store, data folder and packed assets, a root
// object with the localization manager. The loader's records start empty.
class ConfigTest : public CoreTest {
 protected:
  void SetUp() override {
    eng::FileSystem::SetDataDir(folder / "data");
    eng::FileSystem::SetCacheDir(folder / "data");
    eng::FileSystem::SetAssetsDir(folder / "assets");
    eng::FileSystem::CreateDirectories(folder / "assets/Local");
    ASSERT_TRUE(eng::PrefStore::Main().Open(folder / "prefs.db"));
    CoreTest::SetUp();
    localize = rootObject->AddComponent<parlor::GPLocalizeMgr>();
    ResetLoader();
  }
  void TearDown() override {
    CoreTest::TearDown();
    ResetLoader();
    eng::PrefStore::Main().Close();
    eng::FileSystem::ResetDirs();
    eng::LocalClock::Reset();
  }

  static void ResetLoader() {
    auto& config = parlor::ConfigMgr::Ins();
    config.configModel.reset();
    config.allTaskData.reset();
    config.levelConfigDatas.clear();
    config.mColorList.clear();
  }

  void WriteFile(const std::string& relative, const std::string& text) {
    ASSERT_TRUE(eng::FileSystem::WriteText(folder / relative, text)) << relative;
  }

  ScratchFolder folder;
  parlor::GPLocalizeMgr* localize = nullptr;
};
