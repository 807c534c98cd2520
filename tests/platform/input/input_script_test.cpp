#include <string>

#include "support/engine_fixture.h"
#include "platform/scene/game_time.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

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
                 Case{"down 1 2 3\n", "s.txt:1: wrong arguments for 'down'"}}) {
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
}

class ScriptedPointerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::Reset();
  }
  // Plays the script, recording the pointer state per frame as D(own), H(eld), U(p) or '.'.
  std::string Play(const std::string& text, int frames, ScriptedPointer::Resolver resolver = {}) {
    std::string error;
    auto script = InputScript::Parse(text, "t", error);
    EXPECT_TRUE(script) << error;
    pointer = std::make_unique<ScriptedPointer>(*script, "t");
    pointer->SetResolver(std::move(resolver));
    world->AddHook(FramePhase::Input, [this] { pointer->Step(Time::Now()); });
    std::string trace;
    world->AddHook(FramePhase::UiEvents, [&trace] {
      trace += Input::PointerDown() ? 'D' : Input::PointerUp() ? 'U' : Input::PointerHeld() ? 'H' : '.';
    });
    Frames(frames);
    return trace;
  }
  std::unique_ptr<ScriptedPointer> pointer;
};

TEST_F(ScriptedPointerTest, TapHoldAndDragBecomeFramesOfPointerState) {
  EXPECT_EQ(Play("tap 5 5\nwait 0.05\nhold 1 1 0.05\n", 10), "DU..DHHU..");
  EXPECT_TRUE(pointer->Finished());
}

TEST_F(ScriptedPointerTest, DragMovesThePointerOverTime) {
  Play("drag 0 0 100 0 0.5\n", 15);
  EXPECT_TRUE(Input::PointerHeld());
  EXPECT_NEAR(Input::PointerPosition().x, 100 * 14.f / 30.f, 1.0);
}

TEST_F(ScriptedPointerTest, AMissingObjectStopsTheRunNamingTheLine) {
  Play("wait 0.1\ntap Canvas/Nope\n", 20, [](const std::string&) { return std::nullopt; });
  EXPECT_TRUE(pointer->Failed());
  EXPECT_EQ(pointer->Error(), "t:2: object 'Canvas/Nope' is missing or hidden");
}
