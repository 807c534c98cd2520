#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/log.h"
#include "platform/world.h"

// A fresh world on the fixed 1/60 s clock, made current for the test.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.f / 60.f;
  void SetUp() override {
    world = std::make_unique<eng::World>();
    world->MakeCurrent();
  }
  void TearDown() override { world.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Tick(kDt);
  }
  std::unique_ptr<eng::World> world;
};
