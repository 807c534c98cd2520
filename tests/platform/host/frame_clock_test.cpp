#include "platform/host/frame_clock.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace eng;

namespace {

using Clock = FrameClock::Clock;
using std::chrono::milliseconds;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The clock's own time, moved only by its sleeps and by the frames' work, so a busy machine changes nothing.
// A sleep wakes at its deadline plus the next of `wakeOffsets` (on time once they run out); every deadline
// asked for is kept.
struct KeptTime {
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
  std::deque<Clock::duration> wakeOffsets;
  std::vector<Clock::time_point> deadlines;
  FrameClock Make(float floorSeconds) {
    return FrameClock(
        floorSeconds,
        [this](Clock::time_point deadline) {
          deadlines.push_back(deadline);
          Clock::duration offset{0};
          if (!wakeOffsets.empty()) {
            offset = wakeOffsets.front();
            wakeOffsets.pop_front();
          }
          now = deadline + offset;
        },
        [this] { return now; });
  }
};

}  // namespace

// The whole wait is spent in the sleep the clock is given, aimed at the deadline itself: no spinning on the
// clock before it. A sleep that wakes early is slept again, so no frame ends before its deadline.
TEST(FrameClockTest, TheWaitIsOneSleepToTheDeadlineAndNeverEndsBeforeIt) {
  struct Case {
    const char* name;
    std::vector<Clock::duration> wakeOffsets;
    size_t sleepsPerFrame;
  };
  const Case cases[] = {{"a sleep that wakes on time", {}, 1},
                        {"a sleep that wakes 3 ms early", {-milliseconds(3)}, 2},
                        {"a sleep that wakes early twice", {-milliseconds(3), -milliseconds(1)}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptTime time;
    FrameClock clock = time.Make(0.05f);
    EXPECT_FLOAT_EQ(clock.Tick(), 0.05f) << "the first frame counts as the floor";
    EXPECT_TRUE(time.deadlines.empty()) << "the first frame waits for nothing";
    Clock::time_point lastDeadline;
    for (int frame = 0; frame < 3; ++frame) {
      time.deadlines.clear();
      time.wakeOffsets.assign(c.wakeOffsets.begin(), c.wakeOffsets.end());
      time.now += milliseconds(10);
      EXPECT_NEAR(clock.Tick(), 0.05f, 1e-6f);
      ASSERT_EQ(time.deadlines.size(), c.sleepsPerFrame);
      for (Clock::time_point deadline : time.deadlines) EXPECT_EQ(deadline, time.deadlines.front());
      EXPECT_EQ(time.now, time.deadlines.front()) << "the frame ends at its deadline, not before";
      if (frame > 0) {
        EXPECT_NEAR(Milliseconds(time.deadlines.front() - lastDeadline), 50, 0.001);
      }
      lastDeadline = time.deadlines.front();
    }
  }
}

// Sleeps that wake late do not slow the frames down: each deadline is one floor after the one before.
TEST(FrameClockTest, WakeUpsThatComeLateDoNotAddUp) {
  KeptTime time;
  FrameClock clock = time.Make(0.03f);
  clock.Tick();
  for (int frame = 0; frame < 4; ++frame) {
    time.wakeOffsets = {milliseconds(1)};
    clock.Tick();
  }
  ASSERT_EQ(time.deadlines.size(), 4u);
  for (size_t i = 1; i < time.deadlines.size(); ++i)
    EXPECT_NEAR(Milliseconds(time.deadlines[i] - time.deadlines[i - 1]), 30, 0.001);
}

// A frame that already took longer than the floor is not slept after; one that overran its next deadline too
// starts the rhythm afresh from its end.
TEST(FrameClockTest, ALongFrameIsNotSleptAfter) {
  KeptTime time;
  FrameClock clock = time.Make(0.03f);
  clock.Tick();
  time.now += milliseconds(70);
  EXPECT_NEAR(clock.Tick(), 0.07f, 1e-6f);
  EXPECT_TRUE(time.deadlines.empty());
  const Clock::time_point longFrameEnd = time.now;
  clock.Tick();
  ASSERT_EQ(time.deadlines.size(), 1u);
  EXPECT_NEAR(Milliseconds(time.deadlines.front() - longFrameEnd), 30, 0.001);
}
