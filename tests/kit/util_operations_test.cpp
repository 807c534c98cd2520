#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/util.h"
#include "platform/services/device_info.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

namespace parlor {
namespace {

TEST(UtilDeviceTest, NetworkReachability) {
  struct Case {
    eng::NetworkReachability reachability;
    bool available;
  };
  const Case cases[] = {{eng::NetworkReachability::NotReachable, false},
                        {eng::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                        {eng::NetworkReachability::ReachableViaLocalAreaNetwork, true}};
  for (const Case& c : cases) {
    eng::DeviceInfo::SetReachability(c.reachability);
    EXPECT_EQ(Util::NetAvailable(), c.available);
  }
  eng::DeviceInfo::Reset();
}

// Writes its object's name to a shared list when destroyed.
class DestroyRecorder : public eng::Component {
 public:
  explicit DestroyRecorder(std::vector<std::string>& names) : names_(names) {}

 protected:
  void OnDestroy() override { names_.push_back(gameObject()->Name()); }

 private:
  std::vector<std::string>& names_;
};

using UtilSceneTest = CoreTest;

TEST_F(UtilSceneTest, ClearChildDestroysTheChildrenLastFirstAtTheEndOfTheFrame) {
  std::vector<std::string> destroyed;
  eng::GameObject* list = eng::GameObject::Create("List");
  for (const char* name : {"first", "second", "third"})
    eng::GameObject::Create(name, list)->AddComponent<DestroyRecorder>(destroyed);
  eng::GameObject::Create("grandchild", list->Child(1))->AddComponent<DestroyRecorder>(destroyed);
  Frames(1);

  Util::ClearChild(list);
  Util::ClearChild(nullptr);
  EXPECT_TRUE(destroyed.empty());
  Frames(1);
  EXPECT_EQ(list->ChildCount(), 0u);
  ASSERT_EQ(destroyed.size(), 4u);
  EXPECT_EQ(destroyed.front(), "third");
  EXPECT_EQ(destroyed.back(), "first");
  EXPECT_TRUE(list->ActiveInHierarchy());
}

}  // namespace
}  // namespace parlor

namespace parlor {

// Until the tip screen and the stage connect them, the tip and the overlay only log; once connected,
// each call reaches them.
TEST(UtilSceneHooks, TipsAndTheOverlayLogUntilConnected) {
  Fun::SetEnvironment(Environment::Dev);
  {
    LogCapture log;
    Util::ShowTips("saved");
    Util::OpenRayMask();
    Util::CloseRayMask();
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].second.find("saved"), std::string::npos);
  }
  std::vector<std::string> calls;
  Util::tipsHandler = [&](const std::string& text) { calls.push_back("tip " + text); };
  Util::rayMaskHandler = [&](bool on) { calls.push_back(on ? "mask on" : "mask off"); };
  Util::ShowTips("saved");
  Util::OpenRayMask();
  Util::CloseRayMask();
  Util::tipsHandler = nullptr;
  Util::rayMaskHandler = nullptr;
  Fun::SetEnvironment(Environment::Production);
  EXPECT_EQ(calls, (std::vector<std::string>{"tip saved", "mask on", "mask off"}));
}

}  // namespace parlor
