#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/native/activity_events.h"

namespace eng {
namespace {

constexpr int kCanvasW = 1440, kCanvasH = 2560;

class ActivityEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Log::SetQuiet(true);
    Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    input.SetHandlers({{},
                       [this](bool focused) { seen.push_back(focused ? "resume" : "pause"); },
                       [this] { seen.push_back("back"); }});
  }
  void TearDown() override {
    Log::SetSink({});
    Log::SetQuiet(false);
    Input::Reset();
  }
  // The pointer as the next frame sees it: "down X Y", "held X Y", "up X Y" or "none".
  static std::string NextPointer() {
    Input::BeginFrame();
    const Vec2 at = Input::PointerPosition();
    const char* state = Input::PointerDown()   ? "down"
                        : Input::PointerUp()   ? "up"
                        : Input::PointerHeld() ? "held"
                                               : "none";
    if (std::string(state) == "none") return state;
    return std::string(state) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
  }

  ActivityEvents events;
  WindowInput input{kCanvasW, kCanvasH};
  std::vector<std::string> seen;
  std::vector<std::string> logged;
};

TEST_F(ActivityEventsTest, TheActivitysLifecycleAndBackKeyReachTheGameInOrderOnApplyOnly) {
  struct Case {
    const char* label;
    std::function<void(ActivityEvents&)> post;
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {"pause then resume", [](ActivityEvents& e) { e.Pause(), e.Resume(); }, {"pause", "resume"}},
      {"back between", [](ActivityEvents& e) { e.Pause(), e.Back(), e.Resume(); }, {"pause", "back", "resume"}},
      // The game starts in front: a resume before any pause changes nothing, and a second pause neither.
      {"resume while running", [](ActivityEvents& e) { e.Resume(), e.Back(); }, {"back"}},
      {"pause twice", [](ActivityEvents& e) { e.Pause(), e.Pause(), e.Resume(); }, {"pause", "resume"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    seen.clear();
    c.post(events);
    EXPECT_TRUE(seen.empty()) << "nothing reaches the game before its frame";
    events.ApplyTo(input);
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(events.ApplyTo(input), 0) << "each event is applied once";
  }
}

TEST_F(ActivityEventsTest, TouchesLandOnTheCanvasWhereTheSurfaceWasTouched) {
  // A phone's surface of the canvas's shape: its top-left pixel is the canvas's top-left corner
  // (origin bottom left), its centre the canvas's centre.
  events.SurfaceSize(1080, 1920);
  events.Touch(ActivityEvents::kDown, 7, 540, 960);
  events.Touch(ActivityEvents::kMove, 7, 270, 480);
  events.Touch(ActivityEvents::kUp, 7, 0, 0);
  events.ApplyTo(input);
  EXPECT_EQ(NextPointer(), "down 720 1280");
  EXPECT_EQ(NextPointer(), "up 0 2560");
  EXPECT_TRUE(logged.empty());
}

TEST_F(ActivityEventsTest, TouchesTheGameCannotPlaceAreDroppedAndSaySo) {
  struct Case {
    const char* label;
    std::function<void(ActivityEvents&)> post;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {"before the surface has a size", [](ActivityEvents& e) { e.Touch(ActivityEvents::kDown, 0, 10, 10); },
       "before the surface has a size"},
      {"an action the game does not know", [](ActivityEvents& e) { e.SurfaceSize(100, 100), e.Touch(9, 0, 10, 10); },
       "touch action 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ActivityEvents fresh;
    logged.clear();
    c.post(fresh);
    fresh.ApplyTo(input);
    EXPECT_EQ(NextPointer(), "none");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(c.logLine), std::string::npos) << logged[0];
  }
}

TEST_F(ActivityEventsTest, EventsPostedFromAnotherThreadArriveWhole) {
  constexpr int kEach = 500;
  std::thread activity([this] {
    for (int i = 0; i < kEach; ++i) events.Back();
  });
  int applied = 0;
  while (applied < kEach) applied += events.ApplyTo(input);
  activity.join();
  EXPECT_EQ(applied, kEach);
  EXPECT_EQ(seen.size(), static_cast<size_t>(kEach));
}

}  // namespace
}  // namespace eng
