// Object lifetimes when callbacks create and destroy things while the runtime walks its lists.
// Several of these read freed memory when the rules break; run them under ASan too.
#include <memory>

#include "runtime_fixture.h"

namespace fg::testing {
namespace {

using Journal = std::vector<std::string>;

// A recorder that runs a callback from its OnDisable or OnDestroy.
class Hooked : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> on_disable, on_destroy;
  void OnDisable() override {
    Recorder::OnDisable();
    if (on_disable) std::exchange(on_disable, nullptr)();
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (on_destroy) std::exchange(on_destroy, nullptr)();
  }
};

int Count(const Journal& j, const std::string& entry) {
  return static_cast<int>(std::count(j.begin(), j.end(), entry));
}

TEST_F(RuntimeTest, DestructionWalksTheTreeDepthFirstSiblingsInOrder) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>("r1", &journal);
  root->AddComponent<Recorder>("r2", &journal);
  GameObject* a = GameObject::Create("a", root->transform());
  a->AddComponent<Recorder>("a", &journal);
  GameObject::Create("a1", a->transform())->AddComponent<Recorder>("a1", &journal);
  for (const char* id : {"b", "c"})
    GameObject::Create(id, root->transform())->AddComponent<Recorder>(id, &journal);
  StepFrames(1);
  journal.clear();
  Destroy(root);
  StepFrames(1);
  Journal ends;
  for (const std::string& e : journal)
    if (e.ends_with(":OnDestroy") || e.ends_with(":OnDisable")) ends.push_back(e);
  EXPECT_EQ(ends, (Journal{"r1:OnDisable", "r1:OnDestroy", "r2:OnDisable", "r2:OnDestroy",
                           "a:OnDisable", "a:OnDestroy", "a1:OnDisable", "a1:OnDestroy",
                           "b:OnDisable", "b:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
}

// A child that an OnDestroy gives the dying object dies with it: one moved in hears its end,
// one created there never wakes; neither stays in the physics world.
TEST_F(RuntimeTest, ChildrenAddedDuringADestroyDieWithTheirParent) {
  for (bool created_there : {true, false}) {
    SCOPED_TRACE(created_there ? "created under it" : "moved under it");
    journal.clear();
    GameObject* parent = GameObject::Create("parent");
    Hooked* hook = parent->AddComponent<Hooked>("p", &journal);
    Ref<GameObject> child;
    hook->on_destroy = [&] {
      GameObject* c = GameObject::Create("child", created_there ? parent->transform() : nullptr);
      c->AddComponent<BoxCollider>();
      c->AddComponent<Recorder>("c", &journal);
      if (!created_there) c->transform()->SetParent(parent->transform());
      child = c;
    };
    DestroyNow(parent);
    EXPECT_FALSE(child);
    EXPECT_EQ(runtime.objectCount(), 0u);
    EXPECT_EQ(runtime.system<PhysicsWorld>().colliderCount(), 0u);
    EXPECT_EQ(Count(journal, "c:OnDestroy"), created_there ? 0 : 1);
    EXPECT_EQ(Count(journal, "c:OnDisable"), Count(journal, "c:OnEnable"));
    StepFrames(2);  // a physics step over what is left
  }
}

// A callback of the destroy walk that immediately destroys an earlier sibling must not make
// the walk skip the next one (which would be freed while its system still held it).
TEST_F(RuntimeTest, ImmediateDestroyOfASiblingDuringTheDestroyWalkSkipsNoOne) {
  GameObject* go = GameObject::Create("go");
  Ref<Recorder> first = go->AddComponent<Recorder>("first", &journal);
  Hooked* second = go->AddComponent<Hooked>("second", &journal);
  go->AddComponent<Recorder>("third", &journal);
  go->AddComponent<NavMeshAgent>();
  second->on_disable = [&] { DestroyNow(first.get()); };
  StepFrames(1);
  DestroyNow(go);
  for (const char* id : {"first", "second", "third"}) {
    EXPECT_EQ(Count(journal, std::string(id) + ":OnDisable"), 1) << id;
    EXPECT_EQ(Count(journal, std::string(id) + ":OnDestroy"), 1) << id;
  }
  EXPECT_EQ(runtime.componentCount(), 0u);
  StepFrames(2);  // the crowd walks its agents
}

TEST_F(RuntimeTest, ImmediateDestroyInsideAWalkWaitsForTheWalkToEnd) {
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>("v", &journal);
  Recorder* killer = GameObject::Create("killer")->AddComponent<Recorder>("k", &journal);
  Ref<GameObject> victim_ref(victim);
  bool seen_during_walk = false;
  killer->on_update = [&] {
    if (!victim_ref) return;
    DestroyNow(victim);
    // Marked at once, freed once the walk is over: the pointer is still good here.
    seen_during_walk = victim_ref && victim->IsDestroying() && !GameObject::Find("victim");
  };
  StepFrames(1);
  EXPECT_TRUE(seen_during_walk);
  EXPECT_FALSE(victim_ref);
  // Freed between the Updates and the LateUpdates, with its callbacks.
  const Journal tail(std::find(journal.begin(), journal.end(), "k:Update") + 1, journal.end());
  EXPECT_EQ(tail, (Journal{"v:OnDisable", "v:OnDestroy", "k:LateUpdate"}));

  // Outside every walk it is immediate.
  GameObject* now = GameObject::Create("now");
  Ref<GameObject> now_ref(now);
  DestroyNow(now);
  EXPECT_FALSE(now_ref);
}

// Each child leaves its parent's list at once, so loops over the child count end.
TEST_F(RuntimeTest, ImmediateDestroyOfChildrenDuringAWalkEmptiesTheChildList) {
  GameObject* parent = GameObject::Create("parent");
  for (int i = 0; i < 3; ++i) GameObject::Create("child", parent->transform());
  Recorder* trimmer = GameObject::Create("trimmer")->AddComponent<Recorder>();
  std::vector<int32_t> counts;
  trimmer->on_update = [&] {
    while (parent->transform()->childCount() > 0) {
      DestroyNow(parent->transform()->GetChild(0)->gameObject());
      counts.push_back(parent->transform()->childCount());
    }
  };
  StepFrames(1);
  EXPECT_EQ(counts, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(runtime.objectCount(), 2u);
}

// Deactivating a parent walks its children; a child's OnDisable destroying the next child
// immediately must not leave the walk holding it.
TEST_F(RuntimeTest, DeactivationWalkSurvivesASiblingDestroyedByOnDisable) {
  GameObject* parent = GameObject::Create("parent");
  Hooked* first = GameObject::Create("first", parent->transform())->AddComponent<Hooked>("1", &journal);
  GameObject* second = GameObject::Create("second", parent->transform());
  second->AddComponent<Recorder>("2", &journal);
  Ref<GameObject> second_ref(second);
  first->on_disable = [&] { DestroyNow(second); };
  parent->SetActive(false);
  EXPECT_FALSE(second_ref);
  EXPECT_EQ(Count(journal, "2:OnDisable"), 1);
  EXPECT_EQ(Count(journal, "2:OnDestroy"), 1);
  EXPECT_EQ(parent->transform()->childCount(), 1);
}

// A scene loaded at once from an Update: the old scene, the caller included, goes when the
// walk ends, after the loader made the new one.
TEST_F(RuntimeTest, SceneLoadedFromAnUpdateFreesTheOldSceneAfterTheWalk) {
  runtime.set_sceneLoader([](Runtime&, const std::string& name) {
    GameObject::Create("from " + name);
    return true;
  });
  Recorder* caller = GameObject::Create("caller")->AddComponent<Recorder>("c", &journal);
  Ref<Recorder> caller_ref(caller);
  bool loaded = false, alive_after = false;
  caller->on_update = [&] {
    if (loaded) return;
    loaded = runtime.LoadSceneNow("next");
    alive_after = caller_ref && caller->IsDestroying();
  };
  StepFrames(1);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(alive_after);
  EXPECT_FALSE(caller_ref);
  EXPECT_EQ(Count(journal, "c:OnDestroy"), 1);
  EXPECT_EQ(Count(journal, "c:LateUpdate"), 0);
  EXPECT_EQ(runtime.objectCount(), 1u);
  EXPECT_NE(GameObject::Find("from next"), nullptr);
}

TEST_F(RuntimeTest, ObjectWalkVisitsObjectsItsCallbackCreates) {
  for (int i = 0; i < 4; ++i) GameObject::Create("seed");
  int visited = 0;
  runtime.ForEachObject([&](GameObject& go) {
    ++visited;
    if (go.name() == "seed")  // enough new objects to move the list's storage
      for (int i = 0; i < 64; ++i) GameObject::Create("sprout");
  });
  EXPECT_EQ(visited, 4 + 4 * 64);
}

TEST_F(RuntimeTest, TypeWalkVisitsExactlyThatTypeInCreationOrder) {
  std::vector<Recorder*> made;
  for (const char* name : {"a", "b", "c", "d"})
    made.push_back(GameObject::Create(name)->AddComponent<Recorder>(name, nullptr));
  GameObject::Create("sub")->AddComponent<Hooked>("sub", nullptr);  // a subclass: not walked
  made[2]->gameObject()->SetActive(false);  // inactive objects are walked
  Destroy(made[1]->gameObject());           // destroying: not walked
  Destroy(made[3]);                         // a destroyed component on a live object: not walked
  auto walk = [&] {
    std::vector<std::string> seen;
    runtime.ForEachComponentOfType<Recorder>(
        [&](Recorder& r) { seen.push_back(r.gameObject()->name()); });
    return seen;
  };
  EXPECT_EQ(walk(), (std::vector<std::string>{"a", "c"}));
  StepFrames(1);  // frees them
  EXPECT_EQ(walk(), (std::vector<std::string>{"a", "c"}));
  // Components the callback adds are visited in the same walk.
  int visited = 0;
  runtime.ForEachComponentOfType<Recorder>([&](Recorder& r) {
    ++visited;
    if (r.gameObject()->name() == "a")
      for (int i = 0; i < 64; ++i) GameObject::Create("new")->AddComponent<Recorder>("new", nullptr);
  });
  EXPECT_EQ(visited, 2 + 64);
}

TEST(RuntimeCurrent, FallsBackToTheNewestRuntimeLeftInAnyOrder) {
  ASSERT_EQ(Runtime::Current(), nullptr);
  {
    Runtime outer;
    {
      Runtime nested;
      EXPECT_EQ(Runtime::Current(), &nested);
      outer.Step(0.01f);  // stepping makes a runtime current for the step only
      EXPECT_EQ(Runtime::Current(), &nested);
    }
    EXPECT_EQ(Runtime::Current(), &outer);
  }
  EXPECT_EQ(Runtime::Current(), nullptr);

  auto first = std::make_unique<Runtime>();
  auto second = std::make_unique<Runtime>();
  first.reset();  // destroyed in creation order
  EXPECT_EQ(Runtime::Current(), second.get());
  GameObject::Create("lands in the runtime left");
  EXPECT_EQ(second->objectCount(), 1u);
  second.reset();
  EXPECT_EQ(Runtime::Current(), nullptr);
}

// The contact receivers of a collider's object may destroy the object of the body it hangs
// under; the body's object then hears nothing more.
TEST_F(RuntimeTest, ContactReceiverMayDestroyTheBodysObject) {
  struct Killer : Component {
    Ref<GameObject> target;
    void OnTriggerEnter(Collider&) override { DestroyNow(target.get()); }
  };
  struct Listener : Component {
    int heard = 0;
    void OnTriggerEnter(Collider&) override { ++heard; }
  };
  GameObject* rig = GameObject::Create("rig");
  rig->AddComponent<PhysicsBody>()->isKinematic = true;
  Ref<Listener> listener = rig->AddComponent<Listener>();
  GameObject* hand = GameObject::Create("hand", rig->transform());
  hand->AddComponent<SphereCollider>();
  hand->AddComponent<Killer>()->target = rig;
  GameObject* volume = GameObject::Create("volume");
  volume->AddComponent<BoxCollider>()->set_isTrigger(true);
  runtime.Step(0.02f);
  EXPECT_FALSE(listener);
  EXPECT_EQ(runtime.objectCount(), 1u);
  runtime.Step(0.02f);
}

// Reaching through a handle whose object is gone stops the process and names the handle's type,
// where it used to read through a null pointer.
TEST_F(RuntimeTest, DereferencingADeadHandleIsAReportedFault) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<GameObject> gone(GameObject::Create("gone"));
  DestroyNow(gone.get());
  ASSERT_FALSE(gone);
  EXPECT_DEATH(static_cast<void>(gone->name()), "Ref<fg::GameObject> was used after its object was destroyed");
  Ref<GameObject> never;
  EXPECT_DEATH(static_cast<void>((*never).name()), "Ref<fg::GameObject> was used after");
  Ref<GameObject> alive(GameObject::Create("alive"));
  EXPECT_EQ(alive->name(), "alive");
}

}  // namespace
}  // namespace fg::testing
