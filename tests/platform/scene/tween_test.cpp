/*
 * Steps the world's tween service frame by frame and checks values, callbacks and the number of
 * tweens still active. With 60 frames to the second, half a second is 30 frames, so a test can
 * stop partway, compare with the ease's value there, then run a few frames past the end. Linear
 * eases are named where a plain fraction of the way is expected.
 */
#include <string>
#include <vector>

#include "platform/scene/tween_service.h"
#include "support/engine_fixture.h"

using namespace eng;

class TweenTest : public EngineTest {
 protected:
  TweenService& tweens() { return world->Tweens(); }
};

TEST_F(TweenTest, MoveReachesItsEndExactlyAndCompletesOnce) {
  GameObject* o = GameObject::Create("o");
  int completed = 0;
  tweens().LocalMove(o, {10, 20, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // 15 of the 30 frames are half the way, so x is 5.
  Frames(15);
  EXPECT_NEAR(o->LocalPosition().x, 5, 1e-3);
  Frames(20);
  // Compared exactly: the last step must set the end value itself, not a sum of steps that comes
  // near it.
  EXPECT_EQ(o->LocalPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, EasesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InQuad is 0.5 * 0.5 = 0.25. The back eases leave
  // the range 0 to 1 on the way but must still meet it at their ends.
  for (Case c : {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InQuad, 0.5f, 0.25f},
                 Case{Ease::OutBack, 1.f, 1.f}, Case{Ease::InBack, 0.f, 0.f}}) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << EaseName(c.ease);
  }
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.f) << "out-back overshoots";
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.f) << "in-back pulls back first";
  EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
  EXPECT_FALSE(EaseFromName("Bouncy"));
}

TEST_F(TweenTest, DefaultEaseAppliesToTweensThatNameNone) {
  float a = 0, b = 0;
  // Set before the tweens are made. Halfway through the second, the unnamed one reads 0.5 as
  // linear, while the one with its own ease reads 0.75.
  tweens().SetDefaultEase(Ease::Linear);
  tweens().Number(0, 1, 1, [&](float v) { a = v; });
  tweens().Number(0, 1, 1, [&](float v) { b = v; }).SetEase(Ease::OutQuad);
  Frames(30);
  EXPECT_NEAR(a, 0.5f, 1e-3);
  EXPECT_NEAR(b, 0.75f, 1e-3);
}

TEST_F(TweenTest, SequenceRunsAppendJoinIntervalAndCallbackInOrder) {
  GameObject* o = GameObject::Create("o");
  std::vector<std::string> log;
  Tween seq = tweens().NewSequence();
  // Join runs the scale beside the move. The pair lasts until 0.5 s, the interval until 1 s, where
  // the callback fires, and the move back until 1.5 s. The callback logs x as 1.000000, so it must
  // run before the move back touches the object.
  seq.Append(tweens().LocalMove(o, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(tweens().Scale(o, 2.f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { log.push_back("callback at " + std::to_string(o->LocalPosition().x)); })
      .Append(tweens().LocalMove(o, {0, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .OnComplete([&] { log.push_back("done"); });
  Frames(30);
  EXPECT_NEAR(o->LocalScale().x, 2, 1e-4);
  EXPECT_TRUE(log.empty());
  // Frame 61 is just past the callback at 1 s; the next 40 frames pass the end at frame 90.
  Frames(31);
  ASSERT_EQ(log.size(), 1u);
  Frames(40);
  EXPECT_EQ(log, (std::vector<std::string>{"callback at 1.000000", "done"}));
  EXPECT_NEAR(o->LocalPosition().x, 0, 1e-5);
}

TEST_F(TweenTest, YoyoLoopsGoBackAndForth) {
  float value = 0;
  // The loop count is the number of passes, so 2 means once up and once back, one second in all: 1
  // at frame 30, 0.5 on the way down at frame 45, then 0.
  tweens().Number(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Frames(30);
  EXPECT_NEAR(value, 1, 1e-4);
  Frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-3);
  Frames(20);
  EXPECT_NEAR(value, 0, 1e-5);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsAndKillWithCompleteJumpsToTheEnd) {
  GameObject* o = GameObject::Create("o");
  int completed = 0;
  Tween a = tweens().LocalMove(o, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  Frames(10);
  a.Kill();
  const float stopped = o->LocalPosition().x;
  Frames(10);
  EXPECT_EQ(o->LocalPosition().x, stopped);
  EXPECT_FALSE(a.IsActive());
  Tween b = tweens().Scale(o, 3.f, 1).OnComplete([&] { ++completed; });
  // Jumps to the end value and runs OnComplete within the call. As the plain Kill of a ran no
  // callback, the count of 1 comes from this one alone.
  b.Kill(true);
  EXPECT_EQ(o->LocalScale().x, 3);
  EXPECT_EQ(completed, 1);
  a.Kill();  // killing an ended tween does nothing
}

// Objects destroyed in the middle of tweens and routines: nothing may touch freed memory,
// whatever the safe-mode switch says.
TEST_F(TweenTest, DestroyingTargetsMidTweenEndsThemQuietlyInBothModes) {
  for (bool safe : {true, false}) {
    // A fresh world for each mode, so that tweens of the first round cannot count in the second.
    SetUp();
    tweens().SetSafeMode(safe);
    std::vector<GameObject*> objects;
    int completions = 0;
    for (int i = 0; i < 50; ++i) {
      GameObject* o = GameObject::Create("o" + std::to_string(i));
      objects.push_back(o);
      tweens().LocalMove(o, {1, 1, 0}, 1).OnComplete([&] { ++completions; });
      Tween seq = tweens().NewSequence();
      seq.Append(tweens().Scale(o, 2.f, 0.3f)).AppendInterval(0.2f).Append(tweens().LocalRotate(o, 90, 0.3f));
    }
    Frames(10);
    for (int i = 0; i < 50; i += 2) objects[i]->Destroy();
    Frames(1);
    // The even objects are already gone after the frame above, so their pointers in the list must
    // not be used again; this loop visits the odd ones only.
    for (int i = 1; i < 50; i += 2) objects[i]->DestroyImmediate();
    // Two seconds outlast both the 1 s move and the 0.8 s sequence, so a tween that had survived
    // its object would have completed and been counted.
    Frames(120);
    EXPECT_EQ(completions, 0) << "safe mode " << safe;
    EXPECT_EQ(tweens().ActiveCount(), 0u);
  }
}

TEST_F(TweenTest, AnErrorInACallbackEndsOnlyThatTween) {
  float other = 0;
  Log::SetQuiet(true);
  // The setter throws from within the frame's update; the tween beside it must still reach exactly
  // 1 after its six frames.
  tweens().Number(0, 1, 0.1f, [](float) { throw std::runtime_error("bad setter"); });
  tweens().Number(0, 1, 0.1f, [&](float v) { other = v; });
  Frames(10);
  Log::SetQuiet(false);
  EXPECT_EQ(other, 1);
}
