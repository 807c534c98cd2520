#pragma once
#include "kit/game_root.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"
#include "support/engine_fixture.h"

// A world on the fixed 1/60 s clock with a GameRoot object, the host of the core services' routines.
class CoreTest : public EngineTest {
 protected:
  void SetUp() override {
    eng::DeviceInfo::Reset();
    EngineTest::SetUp();
    rootObject = eng::GameObject::Create("GameRoot");
    root = rootObject->AddComponent<parlor::GameRoot>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::DeviceInfo::Reset();
  }
  eng::GameObject* rootObject = nullptr;
  parlor::GameRoot* root = nullptr;
};
