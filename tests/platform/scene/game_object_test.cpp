/*
 * Follows game objects and their components through creation, activation, reparenting and
 * destruction. Recorder writes its tag and the name of the callback into the shared calls list;
 * the tests act on objects, step frames and compare that list or the objects' own state. Some
 * callbacks run inside the call that causes them and others wait for a frame, so where a test
 * steps a frame is part of what it checks. The list is global to the file, so the fixture empties
 * it before a test begins.
 */
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "support/engine_fixture.h"

using namespace eng;

namespace {

std::vector<std::string> calls;

class Recorder : public Component {
 public:
  std::string tag = "r";

 protected:
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Thrower : public Component {
 protected:
  void Update() override { throw std::runtime_error("boom"); }
};

}  // namespace

class GameObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    // The list is cleared after the base set-up, so whatever that set-up may cause to be logged is
    // dropped too.
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(GameObjectTest, LifecycleRunsInOrderAcrossActivationAndDeferredDestroy) {
  GameObject* o = GameObject::Create("o");
  // On an active object Awake and OnEnable run inside AddComponent; Start waits for the first
  // frame and runs once, ahead of the first Update.
  o->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
  calls.clear();
  o->SetActive(false);
  // The frame spent inactive must add no Update.
  Frames(1);
  o->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  calls.clear();
  Handle<GameObject> h(o);
  // Destroy only marks the object: it still gets this frame's Update, then OnDisable before
  // OnDestroy. The missing Start in that list shows that reactivation did not start it a second
  // time.
  o->Destroy();
  EXPECT_TRUE(h) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(GameObjectTest, AwakeWaitsUntilTheObjectIsFirstActive) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  // Activating the parent wakes the child's component within the call, with no frame in between.
  parent->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(GameObjectTest, FindWalksPathsAndSkipsObjectsBeingDestroyed) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", a);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(world->Find("Root/a/b"), b);
  EXPECT_EQ(world->Find("Root"), root);
  EXPECT_EQ(root->Find("a/x"), nullptr);
  EXPECT_EQ(b->Path(), "Root/a/b");
  // No frame follows, so the object is still waiting to be destroyed, yet the search already
  // passes over it and cannot reach b beneath it.
  a->Destroy();
  EXPECT_EQ(root->Find("a/b"), nullptr);
}

TEST_F(GameObjectTest, HandlesOfChildrenReadNullAfterParentIsDestroyed) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("c", root);
  Recorder* rec = child->AddComponent<Recorder>();
  Handle<GameObject> hc(child);
  Handle<Recorder> hr(rec);
  root->Destroy();
  Frames(1);
  EXPECT_FALSE(hc);
  EXPECT_FALSE(hr);
  EXPECT_EQ(world->RootCount(), 0u);
}

TEST_F(GameObjectTest, ReparentingKeepsWorldPosition) {
  GameObject* a = GameObject::Create("a");
  a->SetLocalPosition({10, 0, 0});
  a->SetLocalScale({2, 2, 1});
  GameObject* b = GameObject::Create("b");
  b->SetLocalPosition({4, 6, 0});
  // The local position is worked out from the kept world position: (4 - 10) / 2 = -3 and (6 - 0) /
  // 2 = 3.
  b->SetParent(a);
  EXPECT_NEAR(b->Position().x, 4, 1e-5);
  EXPECT_NEAR(b->Position().y, 6, 1e-5);
  EXPECT_NEAR(b->LocalPosition().x, -3, 1e-5);
  EXPECT_NEAR(b->LossyScale().x, 1, 1e-5);
  a->SetLocalRotation(90);
  // b sits at (-3, 3) in a's space, scaled by 2 and turned a quarter anticlockwise.
  EXPECT_NEAR(b->Position().x, 10 - 6, 1e-4);
  // Scaling (-3, 3) by 2 gives (-6, 6), the quarter turn makes it (-6, -6), and adding a's (10, 0)
  // gives (4, -6).
  EXPECT_NEAR(b->Position().y, -6, 1e-4);
}

TEST_F(GameObjectTest, AnExceptionEndsOnlyThatUpdate) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Thrower>();
  // Added after the Thrower on the same object, so its logged Update shows that the exception did
  // not cost the other component its turn.
  o->AddComponent<Recorder>();
  Log::SetQuiet(true);
  Frames(1);
  Log::SetQuiet(false);
  EXPECT_EQ(calls.back(), "r.Update");
}

TEST_F(GameObjectTest, DestroyedComponentLeavesItsObject) {
  GameObject* o = GameObject::Create("o");
  Recorder* r = o->AddComponent<Recorder>();
  r->Destroy();
  Frames(1);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(calls.back(), "r.OnDestroy");
}
