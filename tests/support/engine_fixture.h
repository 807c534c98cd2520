#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/base/log.h"
#include "platform/scene/world.h"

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
  std::unique_ptr<eng::World> world;
};
