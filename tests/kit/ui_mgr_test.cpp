#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/base_ui.h"
#include "kit/ui_mgr.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"

using namespace parlor;

namespace {

using Calls = std::vector<std::string>;

// A screen that writes down every call made to it; its copies share the list.
template <class Self>
class Recording : public eng::Cloneable<Self, BaseUI> {
 public:
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  void OnInit() override {
    calls->push_back("init");
    BaseUI::OnInit();
  }
  void OnOpen(ArgTuplePtr tuple) override {
    const std::string* text = tuple ? tuple->Get<std::string>(0) : nullptr;
    calls->push_back("open " + (text ? *text : std::string("-")));
    BaseUI::OnOpen(tuple);
  }
  void OnClose() override {
    calls->push_back("close");
    BaseUI::OnClose();
  }
};

class CachedUI : public Recording<CachedUI> {};
class FreshUI : public Recording<FreshUI> {
 public:
  void OnInit() override {
    Recording::OnInit();
    SetIsCache(false);
  }
};
class DerivedCachedUI : public CachedUI {};

class UIMgrTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    templates = eng::GameObject::Create("Templates");
    templates->SetActive(false);
    canvas = eng::GameObject::Create("Canvas");
    manager = eng::GameObject::Create("UIMgr")->AddComponent<UIMgr>();
    manager->uiCanvas = canvas;
    cachedCalls = Template<CachedUI>("Cached")->calls;
    freshCalls = Template<FreshUI>("Fresh")->calls;
  }
  template <class T>
  T* Template(const std::string& name) {
    eng::GameObject* object = eng::GameObject::Create(name, templates);
    T* screen = object->AddComponent<T>();
    EXPECT_TRUE(manager->Register(object, name));
    return screen;
  }

  eng::GameObject* templates = nullptr;
  eng::GameObject* canvas = nullptr;
  UIMgr* manager = nullptr;
  std::shared_ptr<Calls> cachedCalls, freshCalls;
};

TEST_F(UIMgrTest, ACachedScreenIsMadeOnceUnderTheCanvasAndReusedAfterClosing) {
  EXPECT_EQ(manager->GetUI<CachedUI>(), nullptr);
  CachedUI* first = manager->OnOpen<CachedUI>(MakeArgs(std::string("a")));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->Parent(), canvas);
  EXPECT_TRUE(first->activeSelf());
  manager->OnClose<CachedUI>();
  EXPECT_FALSE(first->activeSelf());
  Frames(1);
  EXPECT_EQ(manager->OnOpen<CachedUI>(), first);
  // Opening a shown screen runs its opening again with the new argument.
  manager->OnOpen<CachedUI>(MakeArgs(std::string("b")));
  EXPECT_EQ(*cachedCalls, (Calls{"init", "open a", "close", "open -", "open b"}));
  EXPECT_EQ(manager->LiveCount(), 1u);
  EXPECT_EQ(canvas->ChildCount(), 1u);
}

TEST_F(UIMgrTest, AScreenThatIsNotCachedIsDestroyedOnCloseAndMadeAfresh) {
  FreshUI* first = manager->OnOpen<FreshUI>();
  eng::Handle<FreshUI> firstHandle(first);
  manager->OnClose<FreshUI>();
  EXPECT_EQ(manager->GetUI<FreshUI>(), nullptr);
  Frames(1);
  EXPECT_FALSE(firstHandle);
  FreshUI* second = manager->OnOpen<FreshUI>();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(*freshCalls, (Calls{"init", "open -", "close", "init", "open -"}));
}

TEST_F(UIMgrTest, ClosingAHiddenOrMissingScreenDoesNothing) {
  manager->OnClose<CachedUI>();
  manager->OnOpen<CachedUI>();
  manager->OnClose<CachedUI>();
  manager->OnClose<CachedUI>();
  EXPECT_EQ(*cachedCalls, (Calls{"init", "open -", "close"}));
}

TEST_F(UIMgrTest, ScreensMatchTheirExactTypeAndUnknownTypesMakeNothing) {
  LogCapture log;
  manager->OnOpen<CachedUI>();
  EXPECT_EQ(manager->GetUI<DerivedCachedUI>(), nullptr);
  EXPECT_EQ(manager->OnOpen<DerivedCachedUI>(), nullptr);
  EXPECT_EQ(manager->LiveCount(), 1u);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("no template registered for screen type"), std::string::npos);
  EXPECT_NE(log.Errors()[0].find("DerivedCachedUI"), std::string::npos) << log.Errors()[0];
}

TEST_F(UIMgrTest, RegisteringAScreenTypeTwiceOrAnEmptyTemplateFails) {
  LogCapture log;
  eng::GameObject* again = eng::GameObject::Create("Again", templates);
  again->AddComponent<CachedUI>();
  EXPECT_FALSE(manager->Register(again, "again"));
  EXPECT_FALSE(manager->Register(eng::GameObject::Create("Plain", templates), "plain"));
  EXPECT_FALSE(manager->Register(nullptr, "absent"));
  EXPECT_EQ(log.Errors().size(), 3u);
}

}  // namespace
