#include <sys/stat.h>

#include <string>

#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/nav_input.h"
#include "platform/scene/game_time.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

using namespace eng;

TEST(InputScriptParse, RejectsBadLinesNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"wait 1\njump 3 4\n", "s.txt:2: unknown command 'jump'"},
                 Case{"tap 10\n", "s.txt:1: wrong arguments for 'tap'"},
                 Case{"wait -1\n", "s.txt:1: wrong arguments for 'wait'"},
                 Case{"drag 1 2 3 4\n", "s.txt:1: wrong arguments for 'drag'"},
                 Case{"down 1 2 3\n", "s.txt:1: wrong arguments for 'down'"},
                 Case{"scrub 10 20 1\n", "s.txt:1: wrong arguments for 'scrub'"},
                 Case{"scrub Canvas/X 1 5\n", "s.txt:1: wrong arguments for 'scrub'"},
                 Case{"expect Canvas/X visible\n", "s.txt:1: wrong arguments for 'expect'"},
                 Case{"expect-log\n", "s.txt:1: wrong arguments for 'expect-log'"},
                 Case{"dump\n", "s.txt:1: wrong arguments for 'dump'"},
                 Case{"wheel 10 20\n", "s.txt:1: wrong arguments for 'wheel'"},
                 Case{"wheel Canvas/List up\n", "s.txt:1: wrong arguments for 'wheel'"},
                 Case{"key jump\n", "s.txt:1: wrong arguments for 'key'"},
                 Case{"key backspace down\n", "s.txt:1: wrong arguments for 'key'"},
                 Case{"key space sideways\n", "s.txt:1: wrong arguments for 'key'"},
                 Case{"pad z\n", "s.txt:1: wrong arguments for 'pad'"},
                 Case{"pad stick 2 0\n", "s.txt:1: wrong arguments for 'pad'"},
                 Case{"pad\n", "s.txt:1: wrong arguments for 'pad'"},
                 // A step that would never end in any run anyone waits for.
                 Case{"wait 1e30\n", "s.txt:1: 1e30 seconds is longer than a step may take (3600 s)"},
                 Case{"wait 0.5\nhold 10 10 1e9\n", "s.txt:2: 1e9 seconds is longer than a step may take"},
                 Case{"drag 1 2 3 4 3601\n", "s.txt:1: 3601 seconds is longer than a step may take"},
                 Case{"scrub Canvas/X 86400 0 5\n", "s.txt:1: 86400 seconds is longer than a step may take"}}) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  auto ok = InputScript::Parse("# comment\n\nwait 0.5\ntap Canvas/Button  # aim at an object\ndrag 1 2 Canvas/X 0.3\n",
                               "s.txt", error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(ok->commands.size(), 3u);
  EXPECT_EQ(ok->commands[1].from.objectPath, "Canvas/Button");
  EXPECT_EQ(ok->commands[2].to.objectPath, "Canvas/X");

  auto more = InputScript::Parse(
      "scrub Stage/Lips 2 0 -140\nexpect Stage/Tool hidden\nexpect-log Painting done: btn  # why\n", "s.txt", error);
  ASSERT_TRUE(more) << error;
  EXPECT_EQ(more->commands[0].shift, (Vec2{0, -140}));
  EXPECT_FALSE(more->commands[1].expectShown);
  EXPECT_EQ(more->commands[2].file, "Painting done: btn");
}

class ScriptedPointerTest : public EngineTest {
 protected:
  // Input is static, so a press left over from an earlier test would otherwise show up in this
  // one's trace.
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
  }
  // Plays the script, recording the pointer state per frame as D(own), H(eld), U(p) or '.'.
  std::string Play(const std::string& text, int frames, ScriptedPointer::Resolver resolver = {},
                   ScriptedPointer::StateResolver states = {}) {
    std::string error;
    auto script = InputScript::Parse(text, "t", error);
    EXPECT_TRUE(script) << error;
    // The pointer outlives the call so that tests can ask for its error or its end afterwards; the
    // next Play replaces it, and an old failure goes with it.
    pointer = std::make_unique<ScriptedPointer>(*script, "t");
    pointer->SetResolver(std::move(resolver));
    pointer->SetStateResolver(std::move(states));
    const int step = world->AddHook(FramePhase::Input, [this] { pointer->Step(Time::Now()); });
    std::string trace;
    const int record = world->AddHook(FramePhase::UiEvents, [&trace] {
      // Down and up are asked before held, so the first frame of a press shows as D even if the
      // pointer also counts as held.
      trace += Input::PointerDown() ? 'D' : Input::PointerUp() ? 'U' : Input::PointerHeld() ? 'H' : '.';
    });
    Frames(frames);
    // The hooks hold this call's trace: a second Play must not find them.
    world->RemoveHook(step);
    world->RemoveHook(record);
    return trace;
  }
  std::unique_ptr<ScriptedPointer> pointer;
};

TEST_F(ScriptedPointerTest, TapHoldAndDragBecomeFramesOfPointerState) {
  // The tap takes two frames, D and U. At a sixtieth of a second per frame 0.05 is three frames,
  // so the second press comes three frames after the first release, and its own release three
  // frames after that.
  EXPECT_EQ(Play("tap 5 5\nwait 0.05\nhold 1 1 0.05\n", 10), "DU..DHHU..");
  EXPECT_TRUE(pointer->Finished());
}

TEST_F(ScriptedPointerTest, WheelRollsOnAFrameOfItsOwnWhereItAims) {
  std::vector<float> rolled;
  const int record = world->AddHook(FramePhase::UiEvents, [&rolled] { rolled.push_back(Input::Wheel()); });
  Play("wheel 30 40 1.5\nwheel Canvas/List -2\n", 4, [](const std::string& path) {
    return path == "Canvas/List" ? std::optional<Vec2>(Vec2{700, 900}) : std::nullopt;
  });
  world->RemoveHook(record);
  EXPECT_EQ(rolled, (std::vector<float>{1.5f, -2, 0, 0}));
  EXPECT_EQ(Input::PointerPosition(), (Vec2{700, 900}));
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_TRUE(pointer->Finished());
}

TEST_F(ScriptedPointerTest, DragMovesThePointerOverTime) {
  Play("drag 0 0 100 0 0.5\n", 15);
  EXPECT_TRUE(Input::PointerHeld());
  // Half a second is 30 frames. The first of the 15 frames is the press at the start point, which
  // leaves 14 steps: 100 * 14 / 30 is about 46.7.
  EXPECT_NEAR(Input::PointerPosition().x, 100 * 14.f / 30.f, 1.0);
}

TEST_F(ScriptedPointerTest, AMissingObjectStopsTheRunNamingTheLine) {
  // The wait of 0.1 seconds takes about six frames, so 20 are enough to reach the tap, whose
  // object the resolver never finds.
  Play("wait 0.1\ntap Canvas/Nope\n", 20, [](const std::string&) { return std::nullopt; });
  EXPECT_TRUE(pointer->Failed());
  EXPECT_EQ(pointer->Error(), "t:2: object 'Canvas/Nope' is missing or hidden");
}

TEST_F(ScriptedPointerTest, AScrubZigZagsOverTheObjectWithThePointerHeld) {
  const std::vector<Vec2> path = ScriptedPointer::ScrubPath({100, 200, 100, 50});
  ASSERT_EQ(path.size(), 12u);
  // The path keeps 8% away from the edges, 8 of the width of 100 and 4 of the height of 50, and
  // goes from the highest y to the lowest.
  EXPECT_EQ(path.front(), (Vec2{108, 246}));
  EXPECT_EQ(path[1], (Vec2{192, 246}));
  EXPECT_EQ(path.back(), (Vec2{108, 204}));
  // The two legs are 20 long together, so 0.75 means 15: the whole first leg and 5 of the second.
  EXPECT_EQ(ScriptedPointer::AlongPath({{0, 0}, {10, 0}, {10, 10}}, 0.75f), (Vec2{10, 5}));

  std::string error;
  auto script = InputScript::Parse("scrub Stage/Eye 0.5 0 -10\n", "t", error);
  ASSERT_TRUE(script) << error;
  pointer = std::make_unique<ScriptedPointer>(*script, "t");
  // A scrub needs the object's rectangle rather than a point. Play offers no such resolver, so
  // this test sets up the pointer and hooks itself.
  pointer->SetRectResolver([](const std::string&) { return std::optional<Rect>(Rect{100, 200, 100, 50}); });
  world->AddHook(FramePhase::Input, [this] { pointer->Step(Time::Now()); });
  std::string trace;
  float lowest = 1e9f;
  world->AddHook(FramePhase::UiEvents, [&] {
    trace += Input::PointerDown() ? 'D' : Input::PointerUp() ? 'U' : Input::PointerHeld() ? 'H' : '.';
    lowest = std::min(lowest, Input::PointerPosition().y);
  });
  Frames(34);
  EXPECT_EQ(trace.front(), 'D');
  EXPECT_EQ(trace.find('U'), 30u) << "released after half a second: " << trace;
  // The lowest corner of the path is at y 204, and the shift of -10 brings it to 194.
  EXPECT_NEAR(lowest, 194, 0.5f) << "the zig-zag reaches the lowest row, moved by the shift";
}

TEST_F(ScriptedPointerTest, FailedExpectationsStopTheRunNamingTheLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"expect Canvas/Gone shown\n", "t:1: expected 'Canvas/Gone' to be shown, but it is hidden or missing"},
      {"wait 0.1\nexpect Canvas/Here hidden\n", "t:2: expected 'Canvas/Here' to be hidden, but it is shown"},
      {"expect-log never written\n", "t:1: expected a log line with 'never written', but the log has none"},
      {"expect Canvas/Off enabled\n", "t:1: expected 'Canvas/Off' to be enabled, but it is disabled"},
      {"expect Canvas/Here disabled\n", "t:1: expected 'Canvas/Here' to be disabled, but it is enabled"},
      {"expect Canvas/Gone enabled\n", "t:1: expected 'Canvas/Gone' to be enabled, but it is missing or not a control"},
  };
  const auto where = [](const std::string& path) {
    return path == "Canvas/Here" ? std::optional<Vec2>(Vec2{1, 1}) : std::nullopt;
  };
  // Canvas/Here is a control that takes touches, Canvas/Off one that does not.
  const auto states = [](const std::string& path) -> std::optional<bool> {
    if (path == "Canvas/Gone") return std::nullopt;
    return path == "Canvas/Here";
  };
  for (const Case& c : cases) {
    Play(c.script, 10, where, states);
    EXPECT_EQ(pointer->Error(), c.error);
  }
  Play("expect Canvas/Here shown\nexpect Canvas/Gone hidden\nexpect Canvas/Here enabled\nexpect Canvas/Off disabled\n",
       3, where, states);
  EXPECT_FALSE(pointer->Failed());
  EXPECT_TRUE(pointer->Finished());
}

// A screenshot into a pipe would wait for a reader for ever; one into a folder cannot be written.
TEST_F(ScriptedPointerTest, AScreenshotIntoAnythingButAFileStopsTheRunNamingTheLine) {
  ScratchFolder scratch;
  const std::string pipe = scratch / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  const std::pair<std::string, std::string> cases[] = {
      {pipe, "t:2: cannot write the screenshot " + pipe + ": is a named pipe, not a regular file"},
      {scratch.Path().string(), "t:2: cannot write the screenshot " + scratch.Path().string() + ": is a folder"},
  };
  for (const auto& [file, error] : cases) {
    std::string parseError;
    auto script = InputScript::Parse("wait 0.05\nscreenshot " + file + "\n", "t", parseError);
    ASSERT_TRUE(script) << parseError;
    pointer = std::make_unique<ScriptedPointer>(*script, "t");
    bool written = false;
    pointer->SetScreenshot([&written](const std::string&, std::string&) { return written = true; });
    const int step = world->AddHook(FramePhase::Input, [this] { pointer->Step(Time::Now()); });
    Frames(10);
    world->RemoveHook(step);
    EXPECT_FALSE(written) << file;
    EXPECT_EQ(pointer->Error(), error);
  }
}

TEST_F(ScriptedPointerTest, KeysArePressedLetGoAndHeldOverFramesAndTheFocusIsChecked) {
  NavInput::Reset();
  std::string error;
  auto script = InputScript::Parse(
      "key tab\nkey tab\nexpect Canvas/Two focused\nkey space 0.05\nkey right down\n"
      "wait 0.02\nexpect Canvas/Three focused\n",
      "t", error);
  ASSERT_TRUE(script) << error;
  pointer = std::make_unique<ScriptedPointer>(*script, "t");
  // The game's side: each Tab seen moves the focus one on; the trace shows Space per frame.
  int tabs = 0;
  pointer->SetFocusResolver([&tabs] { return "Canvas/" + std::string(tabs == 2 ? "Two" : tabs == 3 ? "Three" : "?"); });
  std::string space;
  const int step = world->AddHook(FramePhase::Input, [&] {
    pointer->Step(Time::Now());
    NavInput::BeginFrame();
    if (NavInput::Pressed(NavKey::Tab)) ++tabs;
    if (NavInput::Pressed(NavKey::Right)) ++tabs;
    space += NavInput::Pressed(NavKey::Space)    ? 'D'
             : NavInput::Released(NavKey::Space) ? 'U'
             : NavInput::Held(NavKey::Space)     ? 'H'
                                                 : '.';
  });
  Frames(12);
  world->RemoveHook(step);
  EXPECT_FALSE(pointer->Failed()) << pointer->Error();
  EXPECT_TRUE(pointer->Finished());
  EXPECT_EQ(tabs, 3);
  EXPECT_TRUE(NavInput::Held(NavKey::Right));
  // Two taps of Tab take three frames; Space is down for the 0.05 s hold (three frames), then let go.
  EXPECT_EQ(space.substr(0, 8), "...DHHU.");
  NavInput::Reset();
}
