#include <string>
#include <vector>

#include "kit/fun.h"
#include "kit/singleton.h"
#include "platform/scene/tween_service.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

using namespace parlor;

namespace {

class Hidden : public Singleton<Hidden> {
 public:
  int value = 7;

 private:
  friend class Singleton<Hidden>;
  Hidden() = default;
};

class Screenish : public YaSingleMono<Screenish> {};

}  // namespace

class GameRootTest : public CoreTest {};

TEST_F(GameRootTest, SingletonIsCreatedOnceEvenWithAPrivateConstructor) {
  Hidden& a = Hidden::Ins();
  a.value = 9;
  EXPECT_EQ(&Hidden::Ins(), &a);
  EXPECT_EQ(Hidden::Ins().value, 9);
}

TEST_F(GameRootTest, LaterSceneSingletonTakesOverAndReadsNullWhenDestroyed) {
  auto* first = eng::GameObject::Create("a")->AddComponent<Screenish>();
  EXPECT_EQ(Screenish::Ins.Get(), first);
  auto* second = eng::GameObject::Create("b")->AddComponent<Screenish>();
  EXPECT_EQ(Screenish::Ins.Get(), second);
  second->gameObject()->Destroy();
  Frames(1);
  EXPECT_FALSE(Screenish::Ins) << "a destroyed manager is never reached through a stale pointer";
  EXPECT_EQ(GameRoot::Ins.Get(), root);
}

TEST_F(GameRootTest, QualityFollowsMemoryAndPlatform) {
  struct Case {
    int memory;
    eng::PlatformKind platform;
    int frameRate, quality;
    bool safeMode;
  };
  const Case cases[] = {
      {2100, eng::PlatformKind::Android, 30, 0, false},
      {2101, eng::PlatformKind::Android, 60, 2, true},
      {1024, eng::PlatformKind::Linux, 60, 2, true},
  };
  for (const Case& c : cases) {
    eng::DeviceInfo::Reset();
    eng::DeviceInfo::SetSystemMemoryMB(c.memory);
    eng::DeviceInfo::SetPlatform(c.platform);
    root->QualityAdapt();
    EXPECT_EQ(eng::DeviceInfo::TargetFrameRate(), c.frameRate) << c.memory;
    EXPECT_EQ(eng::DeviceInfo::QualityLevel(), c.quality) << c.memory;
    EXPECT_EQ(eng::TweenService::Main().SafeMode(), c.safeMode) << c.memory;
  }
}

TEST_F(GameRootTest, EnterIsRaisedOnceAtStartAndLateHandlersMissIt) {
  int early = 0, late = 0;
  root->_OnApplicationEnter += [&] { ++early; };
  Frames(1);
  root->_OnApplicationEnter += [&] { ++late; };
  Frames(3);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
  EXPECT_TRUE(root->StartupFinished());
}

TEST_F(GameRootTest, QuitIsRaisedOnce) {
  int quits = 0;
  root->_OnApplicationQuit += [&] { ++quits; };
  root->OnApplicationQuit();
  root->OnApplicationQuit();
  EXPECT_EQ(quits, 1);
}

TEST_F(GameRootTest, DebugLinesOnlyInDev) {
  for (Environment env : {Environment::Dev, Environment::Production}) {
    LogCapture capture;
    root->environment = env;
    eng::DeviceInfo::SetGraphicsInterfaceName("OpenGLES3");
    root->QualityAdapt();
    Fun::LogError("still written");
    const bool dev = env == Environment::Dev;
    ASSERT_EQ(capture.lines.size(), dev ? 2u : 1u);
    if (dev) {
      EXPECT_EQ(capture.lines[0].second, "Graphics API:OpenGLES3");
    }
    EXPECT_EQ(capture.lines.back().second, "still written");
  }
}
