#include <string>
#include <vector>

#include "kit/event_mgr.h"
#include "kit/observable.h"
#include "support/core_fixture.h"

using namespace parlor;

namespace {

enum class EOther : uint16_t { Same = 0 };

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(ArgTuplePtr msg) {
    const int* n = msg ? msg->Get<int>(0) : nullptr;
    log->push_back(name + (n ? std::to_string(*n) : std::string("-")));
  }
};

class Host : public eng::Component {};

}  // namespace

class EventMgrTest : public CoreTest {
 protected:
  void TearDown() override {
    bus().UnRegHandler(ECapture::OnBGBtnSelected);
    bus().UnRegHandler(ECapture::OnBGBtnCancel);
    CoreTest::TearDown();
  }
  EventMgr& bus() { return EventMgr::Ins(); }
  std::vector<std::string> log;
};

TEST_F(EventMgrTest, SameHandlerRegisteredTwiceIsCalledOnce) {
  Listener a{&log, "a"};
  bus().RegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&a, &Listener::On));
  bus().RegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&a, &Listener::On));
  bus().Notify(ECapture::OnBGBtnSelected, MakeArgs(5));
  bus().Notify(ECapture::OnBGBtnSelected);
  bus().Notify(ECapture::OnBGBtnCancel);  // nobody listens
  EXPECT_EQ(log, (std::vector<std::string>{"a5", "a-"}));
}

TEST_F(EventMgrTest, EnumerationsWithEqualValuesShareRegistrations) {
  Listener a{&log, "a"};
  bus().RegHandler(EOther::Same, EventMgr::Action::Bind(&a, &Listener::On));
  bus().Notify(ECapture::OnBGBtnSelected, MakeArgs(1));
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(EventMgrTest, DestroyingTheBoundObjectRemovesExactlyThatHandler) {
  Listener a{&log, "a"}, b{&log, "b"};
  auto* host = eng::GameObject::Create("host")->AddComponent<Host>();
  bus().RegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&a, &Listener::On), host);
  bus().RegHandler(ECapture::OnBGBtnSelected, EventMgr::Action::Bind(&b, &Listener::On));
  host->gameObject()->Destroy();
  Frames(1);
  bus().Notify(ECapture::OnBGBtnSelected, MakeArgs(2));
  EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST_F(EventMgrTest, HandlersAddedOrRemovedDuringNotifyFollowTheLiveList) {
  Listener late{&log, "late"};
  Listener b{&log, "b"};
  EventMgr::Action lateAction = EventMgr::Action::Bind(&late, &Listener::On);
  EventMgr::Action first = [&](ArgTuplePtr) {
    log.push_back("first");
    bus().RegHandler(ECapture::OnBGBtnCancel, lateAction, nullptr);
  };
  bus().RegHandler(ECapture::OnBGBtnCancel, first);
  bus().Notify(ECapture::OnBGBtnCancel, MakeArgs(3));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late3"}));

  log.clear();
  bus().UnRegHandler(ECapture::OnBGBtnCancel);
  EventMgr::Action remover = [&](ArgTuplePtr) {
    log.push_back("remover");
    bus().UnRegHandler(ECapture::OnBGBtnCancel, EventMgr::Action::Bind(&b, &Listener::On));
  };
  bus().RegHandler(ECapture::OnBGBtnCancel, remover);
  bus().RegHandler(ECapture::OnBGBtnCancel, EventMgr::Action::Bind(&b, &Listener::On));
  bus().RegHandler(ECapture::OnBGBtnCancel, lateAction);
  bus().Notify(ECapture::OnBGBtnCancel, MakeArgs(4));
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "late4"}));
}

TEST(Observable, TellsListenersBeforeStoringAndOnlyOnChange) {
  Observable<int> value(3);
  std::vector<std::string> seen;
  auto listener =
      eng::Delegate<void(int)>([&](int v) { seen.push_back(std::to_string(v) + "/" + std::to_string(value.Value())); });
  value.AddListener(listener);
  value.AddListener(listener);
  value.SetValue(3);
  value.SetValue(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"4/3"}));
  EXPECT_EQ(value.Value(), 4);

  Observable<std::shared_ptr<int>> empty;
  int told = 0;
  empty.AddListener([&](std::shared_ptr<int>) { ++told; });
  empty.SetValue(std::make_shared<int>(1));
  EXPECT_EQ(told, 0) << "a null value is replaced without telling";
  empty.SetValue(std::make_shared<int>(2));
  EXPECT_EQ(told, 1);
}
