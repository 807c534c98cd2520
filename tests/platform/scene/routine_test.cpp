/*
 * Checks when a routine resumes and what ends it early. A host component starts a coroutine, which
 * runs at once to its first wait and is then carried on by the world's frames. The routines report
 * through references to the tests' local variables, which are read between frames.
 */
#include <string>
#include <vector>

#include "platform/scene/game_time.h"
#include "platform/scene/routine.h"
#include "support/engine_fixture.h"

using namespace eng;

namespace {

class Host : public Component {};

// Counts before it waits, so the counter is one ahead of the frames passed. With 3 frames asked
// for it reads 1 at the start and 3 after two frames, and the routine ends on the third.
Routine CountFrames(int& counter, int frames) {
  for (int i = 0; i < frames; ++i) {
    ++counter;
    co_await NextFrame{};
  }
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Child(log);
  log.push_back("parent end");
}

Routine WaitThenMark(float seconds, uint64_t& frame) {
  co_await WaitSeconds{seconds};
  frame = Time::FrameCount();
}

}  // namespace

class RoutineTest : public EngineTest {
 protected:
  Host* NewHost(const char* name = "host") { return GameObject::Create(name)->AddComponent<Host>(); }
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  int counter = 0;
  NewHost()->StartRoutine(CountFrames(counter, 3));
  EXPECT_EQ(counter, 1);
  Frames(1);
  EXPECT_EQ(counter, 2);
  Frames(5);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(world->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
  struct Case {
    float seconds;
    uint64_t frame;
  };
  // With 60 frames to the second, 0.5 s ends on frame 30 and 3 s on frame 180. A wait of zero
  // still gives up the current run and resumes on frame 1.
  for (Case c : {Case{0.f, 1}, Case{0.5f, 30}, Case{3.f, 180}}) {
    // Each case needs a world of its own, because the expected frame numbers count from its start.
    SetUp();
    uint64_t frame = 0;
    NewHost()->StartRoutine(WaitThenMark(c.seconds, frame));
    Frames(200);
    EXPECT_EQ(frame, c.frame) << c.seconds;
  }
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInPlace) {
  std::vector<std::string> log;
  NewHost()->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  // One frame finishes the child and carries the parent on past its co_await, with no extra frame
  // for the return.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, StopsByHandleOnDeactivationAndOnDestruction) {
  int byHandle = 0, byDeactivate = 0, byDestroy = 0;
  Host* h1 = NewHost("a");
  Host* h2 = NewHost("b");
  Host* h3 = NewHost("c");
  RoutineHandle r = h1->StartRoutine(CountFrames(byHandle, 100));
  h2->StartRoutine(CountFrames(byDeactivate, 100));
  h3->StartRoutine(CountFrames(byDestroy, 100));
  // The run at the start plus two frames bring all three counters to 3, where they must stay.
  Frames(2);
  h1->StopRoutine(r);
  h2->gameObject()->SetActive(false);
  h3->gameObject()->Destroy();
  Frames(5);
  // Deactivation ends a routine rather than pausing it, so activating the host again must not move
  // its counter.
  h2->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(byHandle, 3);
  EXPECT_EQ(byDeactivate, 3);
  EXPECT_EQ(byDestroy, 3);
  EXPECT_EQ(world->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  bool flag = false;
  int stage = 0;
  Host* h = NewHost();
  h->StartRoutine([](bool& f, int& s) -> Routine {
    co_await WaitUntil{[&f] { return f; }};
    s = 1;
    co_await EndOfFrame{};
    s = 2;
  }(flag, stage));
  Frames(3);
  EXPECT_EQ(stage, 0);
  flag = true;
  // A single frame serves both waits: the condition is found true, and the end of that same frame
  // then takes the stage from 1 to 2.
  Frames(1);
  EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnHost) {
  Host* h = NewHost();
  bool after = false;
  h->StartRoutine([](Host* host, bool& a) -> Routine {
    co_await NextFrame{};
    host->gameObject()->Destroy();
    // The host is destroyed at the end of the frame in which this wait begins, and the suspended
    // routine goes with it, so the line after is not reached.
    co_await NextFrame{};
    a = true;
  }(h, after));
  Frames(5);
  EXPECT_FALSE(after);
  EXPECT_EQ(world->RootCount(), 0u);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
  int counter = 0;
  Host* h = NewHost();
  Log::SetQuiet(true);
  h->StartRoutine([]() -> Routine {
    // Waiting first makes the error arise while a frame resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("bad");
  }());
  h->StartRoutine(CountFrames(counter, 5));
  Frames(10);
  Log::SetQuiet(false);
  EXPECT_EQ(counter, 5);
}
