#include "kit/vibrate_mgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "support/core_fixture.h"
#include "support/recording_java_bridge.h"

namespace parlor {
namespace {

// Pulses are recorded; the switch starts on, as in a fresh run.
class VibrateMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    VibrateMgr::SetVibrationOnOff(true);
    VibrateMgr::SetPulseSink([this](std::int64_t ms) { pulses.push_back(ms); });
  }
  void TearDown() override {
    VibrateMgr::SetPulseSink({});
    VibrateMgr::SetVibrationOnOff(true);
    CoreTest::TearDown();
  }
  // Runs VibrateAuto on the root until it is long over.
  void RunAuto(float duration) {
    root->StartRoutine(VibrateMgr::VibrateAuto(duration));
    Frames(120);
  }
  std::vector<std::int64_t> pulses;
};

TEST_F(VibrateMgrTest, PulseLengthsAndCounts) {
  struct Case {
    const char* label;
    bool vibrateOn;
    std::function<void()> act;
    std::vector<std::int64_t> pulses;
  };
  const std::vector<std::int64_t> none;
  const Case cases[] = {
      {"once", true, [] { VibrateMgr::VibrateOnce(); }, {50}},
      {"on drag", true, [] { VibrateMgr::VibrateOnDrag(); }, {30}},
      {"auto 0 s", true, [this] { RunAuto(0); }, none},
      {"auto 0.01 s", true, [this] { RunAuto(0.01f); }, {30}},
      {"auto 0.02 s", true, [this] { RunAuto(0.02f); }, {30}},
      // Five steps of 0.02 add up to just below 0.1 in single precision.
      {"auto 0.1 s", true, [this] { RunAuto(0.1f); }, std::vector<std::int64_t>(6, 30)},
      {"auto 0.5 s", true, [this] { RunAuto(0.5f); }, std::vector<std::int64_t>(25, 30)},
      {"once, switched off", false, [] { VibrateMgr::VibrateOnce(); }, none},
      {"on drag, switched off", false, [] { VibrateMgr::VibrateOnDrag(); }, none},
      {"auto, switched off", false, [this] { RunAuto(0.5f); }, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    pulses.clear();
    VibrateMgr::SetVibrationOnOff(c.vibrateOn);
    c.act();
    EXPECT_EQ(pulses, c.pulses);
  }
}

TEST_F(VibrateMgrTest, AutoPulsesAreSpreadOverGameTimeAndStopWithTheirHost) {
  root->StartRoutine(VibrateMgr::VibrateAuto(0.5f));
  EXPECT_EQ(pulses.size(), 1u) << "the first pulse goes at once";
  // 0.02 s waits on a 1/60 s clock resume every second frame.
  Frames(10);
  EXPECT_EQ(pulses.size(), 6u);
  rootObject->Destroy();
  Frames(1);
  const size_t sent = pulses.size();
  Frames(60);
  EXPECT_EQ(pulses.size(), sent);
}

TEST_F(VibrateMgrTest, PulsesReachTheDeviceUtilitiesVibrator) {
  auto host =
      std::make_shared<testing::RecordingJavaBridge>(std::set<std::string, std::less<>>{CommonUtils::kClassName});
  NativeHost::Install(host);
  VibrateMgr::SetPulseSink(&CommonUtils::Vibrator);
  VibrateMgr::VibrateOnce();
  VibrateMgr::VibrateOnDrag();
  NativeHost::Uninstall();
  ASSERT_EQ(host->calls.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(host->calls[i].method, "vibrator");
    ASSERT_EQ(host->calls[i].args.size(), 2u);
    EXPECT_EQ(host->calls[i].args[1], eng::JavaValue(std::int64_t{i == 0 ? 50 : 30}));
  }
}

}  // namespace
}  // namespace parlor
