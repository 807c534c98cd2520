#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/game_root.h"
#include "platform/device_info.h"
#include "platform/game_object.h"
#include "platform/world.h"

// A world on the fixed 1/60 s clock with a GameRoot object, the host of the core services' routines.
class CoreTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;
  void SetUp() override {
    eng::DeviceInfo::Reset();
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
    rootObject = eng::GameObject::Create("GameRoot");
    root = rootObject->AddComponent<parlor::GameRoot>();
  }
  void TearDown() override {
    world.reset();
    eng::DeviceInfo::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kDt);
  }
  std::unique_ptr<eng::World> world;
  eng::GameObject* rootObject = nullptr;
  parlor::GameRoot* root = nullptr;
};
