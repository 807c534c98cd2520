#include "platform/host/frame_clock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace eng;

namespace {

using Clock = FrameClock::Clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sleeps for real, but wakes `early` before each deadline it is given, and keeps every deadline asked for.
struct RecordingSleeper {
  std::vector<Clock::time_point> deadlines;
  Clock::duration early{0};
  FrameClock::Sleeper Sleeper() {
    return [this](Clock::time_point deadline) {
      deadlines.push_back(deadline);
      std::this_thread::sleep_until(deadline - early);
    };
  }
};

}  // namespace

// The whole wait is spent in the sleep the clock is given, aimed at the deadline itself: no spinning on the
// clock before it. A sleep that wakes early is slept again, so no frame ends before its deadline;
// the floors are long enough that a busy machine still reaches each Tick before its deadline.
TEST(FrameClockTest, TheWaitIsOneSleepToTheDeadlineAndNeverEndsBeforeIt) {
  struct Case {
    const char* name;
    std::chrono::milliseconds early;
    size_t sleepsPerFrameAtLeast;
  };
  for (const Case& c : {Case{"a sleep that wakes on time", std::chrono::milliseconds(0), 1},
                        Case{"a sleep that wakes 3 ms early", std::chrono::milliseconds(3), 2}}) {
    SCOPED_TRACE(c.name);
    RecordingSleeper sleeper;
    sleeper.early = c.early;
    FrameClock clock(0.05f, sleeper.Sleeper());
    clock.Tick();
    EXPECT_TRUE(sleeper.deadlines.empty()) << "the first frame waits for nothing";
    Clock::time_point lastDeadline;
    for (int frame = 0; frame < 3; ++frame) {
      sleeper.deadlines.clear();
      const float seconds = clock.Tick();
      const Clock::time_point returned = Clock::now();
      EXPECT_GT(seconds, 0.f);
      ASSERT_GE(sleeper.deadlines.size(), c.sleepsPerFrameAtLeast);
      // Every sleep aims at the frame's deadline, not short of it; the clock returns only once it is past.
      for (Clock::time_point deadline : sleeper.deadlines) EXPECT_EQ(deadline, sleeper.deadlines.front());
      EXPECT_GE(returned, sleeper.deadlines.front());
      if (frame > 0) {
        EXPECT_NEAR(Milliseconds(sleeper.deadlines.front() - lastDeadline), 50, 0.001);
      }
      lastDeadline = sleeper.deadlines.front();
    }
  }
}

// Sleeps that wake late do not slow the frames down: each deadline is one floor after the one before.
TEST(FrameClockTest, WakeUpsThatComeLateDoNotAddUp) {
  std::vector<Clock::time_point> deadlines;
  FrameClock clock(0.03f, [&deadlines](Clock::time_point deadline) {
    deadlines.push_back(deadline);
    std::this_thread::sleep_until(deadline + std::chrono::milliseconds(1));
  });
  clock.Tick();
  for (int frame = 0; frame < 4; ++frame) clock.Tick();
  ASSERT_EQ(deadlines.size(), 4u);
  for (size_t i = 1; i < deadlines.size(); ++i) EXPECT_NEAR(Milliseconds(deadlines[i] - deadlines[i - 1]), 30, 0.001);
}

// A frame that already took longer than the floor does not sleep at all.
TEST(FrameClockTest, ALongFrameIsNotSleptAfter) {
  RecordingSleeper sleeper;
  FrameClock clock(0.005f, sleeper.Sleeper());
  clock.Tick();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(clock.Tick(), 0.005f);
  EXPECT_TRUE(sleeper.deadlines.empty());
}
