#include <algorithm>

#include "runtime_fixture.h"

namespace fg::testing {
namespace {

using Journal = std::vector<std::string>;

TEST_F(RuntimeTest, HooksRunInLifecycleOrderAndCreationOrder) {
  Journal& j = journal;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>("a", &j);
  GameObject::Create("b")->AddComponent<Recorder>("b", &j);
  EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));

  j.clear();
  StepFrames(2);  // the second frame of 1/60 s brings the first fixed step
  EXPECT_EQ(j, (Journal{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate",
                        "b:LateUpdate", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update",
                        "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(RuntimeTest, FixedStepsComeDueAgainstFramesAtSixtyPerSecond) {
  // 0.02 s steps against 1/60 s frames: five steps in every six frames, none lost to rounding.
  std::vector<int64_t> per_frame;
  for (int i = 0; i < 6; ++i) {
    int64_t before = runtime.fixedStepCount();
    runtime.Step(kFrame);
    per_frame.push_back(runtime.fixedStepCount() - before);
  }
  EXPECT_EQ(per_frame, (std::vector<int64_t>{0, 1, 1, 1, 1, 1}));
  StepFrames(54);
  EXPECT_EQ(runtime.fixedStepCount(), 50);
  EXPECT_EQ(runtime.frameCount(), 60);
}

TEST_F(RuntimeTest, TimeScaleStretchesFrameAndStepLengths) {
  struct Clock : Component {
    std::vector<float> update_dt, fixed_dt;
    void Update() override { update_dt.push_back(Time::deltaTime()); }
    void FixedUpdate() override { fixed_dt.push_back(Time::deltaTime()); }
  };
  Clock* clock = GameObject::Create("clock")->AddComponent<Clock>();
  runtime.set_timeScale(2.0f);
  StepFrames(6);
  ASSERT_EQ(clock->fixed_dt.size(), 5u);  // as many steps per real second
  EXPECT_FLOAT_EQ(clock->fixed_dt[0], 0.04f);
  EXPECT_FLOAT_EQ(clock->update_dt[0], 2.0f * kFrame);
  EXPECT_NEAR(runtime.time(), 0.2, 1e-6);

  runtime.set_timeScale(0.0f);
  StepFrames(6);
  EXPECT_EQ(clock->fixed_dt.size(), 5u);  // paused: no fixed steps
  EXPECT_EQ(clock->update_dt.size(), 12u);
  EXPECT_EQ(clock->update_dt.back(), 0.0f);
}

TEST_F(RuntimeTest, LongFrameRunsAtMostTheCappedNumberOfFixedSteps) {
  runtime.Step(5.0f);
  EXPECT_EQ(runtime.fixedStepCount(), runtime.maxFixedStepsPerFrame());
  runtime.Step(kFrame);  // the backlog was dropped, not carried
  EXPECT_LE(runtime.fixedStepCount(), runtime.maxFixedStepsPerFrame() + 1);
}

// Frames around the cap: each runs the steps that came due, up to the cap, whatever the time
// scale; whole steps past the cap are not run later.
TEST_F(RuntimeTest, FixedStepsPerFrameByFrameLengthAndTimeScale) {
  struct Case {
    float frame;
    float scale;
    int64_t steps;
  };
  const Case cases[] = {
      {0.02f * 7, 1.0f, 7}, {0.02f * 8, 1.0f, 8}, {0.02f * 9, 1.0f, 8}, {1.0f, 1.0f, 8},
      {0.02f * 9, 2.0f, 8}, {0.02f * 3, 0.5f, 3},
  };
  for (const Case& c : cases) {
    Runtime local;
    local.set_timeScale(c.scale);
    local.Step(c.frame);
    EXPECT_EQ(local.fixedStepCount(), c.steps) << c.frame << " s at " << c.scale;
    local.Step(0.0f);  // whole steps past the cap are dropped, not run by the next frame
    EXPECT_EQ(local.fixedStepCount(), c.steps) << "carried after " << c.frame << " s";
  }
}

TEST_F(RuntimeTest, DestroyIsDeferredButStopsCallsAtOnce) {
  Journal& j = journal;
  GameObject* victim = GameObject::Create("victim");
  Ref<Recorder> victim_rec = victim->AddComponent<Recorder>("v", &j);
  GameObject* child = GameObject::Create("child", victim->transform());
  Ref<Recorder> child_rec = child->AddComponent<Recorder>("c", &j);
  Recorder* killer = GameObject::Create("killer")->AddComponent<Recorder>("k", &j);
  // Created last, so it updates after the victim: the victim's LateUpdate must not run.
  killer->on_update = [&] { Destroy(victim); };
  StepFrames(1);

  EXPECT_FALSE(victim_rec);
  EXPECT_FALSE(child_rec);
  Journal after_kill(std::find(j.begin(), j.end(), "k:Update") + 1, j.end());
  EXPECT_EQ(after_kill,
            (Journal{"k:LateUpdate", "v:OnDisable", "v:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
}

TEST_F(RuntimeTest, HandlesReadNullAfterDestructionEvenWhenTheSlotIsReused) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> old_ref = first;
  Ref<Transform> old_transform = first->transform();
  Destroy(first);
  EXPECT_TRUE(old_ref);  // still there until the end of the frame
  StepFrames(1);
  EXPECT_FALSE(old_ref);
  EXPECT_FALSE(old_transform);
  for (int i = 0; i < 8; ++i) GameObject::Create("reuser");
  EXPECT_FALSE(old_ref);
  EXPECT_EQ(old_ref.get(), nullptr);
  EXPECT_EQ(runtime.objectCount(), 8u);
}

TEST_F(RuntimeTest, ComponentDestroyLeavesTheObject) {
  Journal& j = journal;
  GameObject* go = GameObject::Create("go");
  Ref<Recorder> rec = go->AddComponent<Recorder>("r", &j);
  Destroy(rec.get());
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone for lookups at once
  StepFrames(1);
  EXPECT_FALSE(rec);
  EXPECT_TRUE(Ref<GameObject>(go));
  EXPECT_EQ(j.back(), "r:OnDestroy");
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:Update"), 0);
}

TEST_F(RuntimeTest, InactiveObjectsWakeOnFirstActivationAndAreNotCalled) {
  Journal& j = journal;
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>("c", &j);
  EXPECT_FALSE(child->activeInTree());
  StepFrames(3);
  EXPECT_TRUE(j.empty());

  parent->SetActive(true);
  StepFrames(1);
  std::erase(j, "c:FixedUpdate");
  EXPECT_EQ(j, (Journal{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate"}));

  j.clear();
  child->transform()->SetParent(nullptr);
  parent->SetActive(false);  // no longer its parent: unaffected
  StepFrames(1);
  std::erase(j, "c:FixedUpdate");
  EXPECT_EQ(j, (Journal{"c:Update", "c:LateUpdate"}));
  child->GetComponent<Recorder>()->set_enabled(false);
  StepFrames(1);
  EXPECT_EQ(j.back(), "c:OnDisable");
}

TEST_F(RuntimeTest, AwakeBatchWakesAfterFieldsAreSetInAddOrder) {
  struct Reader : Component {
    Reader(std::string id, Journal* j) : id(std::move(id)), journal(j) {}
    std::string id;
    Journal* journal;
    int value = 0;
    void Awake() override { journal->push_back(id + " sees " + std::to_string(value)); }
  };
  {
    AwakeBatch batch;
    GameObject* one = GameObject::Create("one");
    GameObject* two = GameObject::Create("two", one->transform());
    // Added in another order than the objects were made: the batch keeps the add order.
    two->AddComponent<Reader>("two", &journal)->value = 9;
    one->AddComponent<Reader>("one", &journal)->value = 7;
    two->AddComponent<Reader>("two again", &journal)->value = 3;
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(journal, (Journal{"two sees 9", "one sees 7", "two again sees 3"}));
}

// A component made before a frame whose first phase is a fixed step starts before it.
TEST_F(RuntimeTest, PendingStartsRunBeforeTheFirstFixedStep) {
  GameObject::Create("a")->AddComponent<Recorder>("a", &journal);
  journal.clear();
  runtime.Step(Runtime::kFixedStepBase);
  EXPECT_EQ(journal, (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(RuntimeTest, ComponentsAddedDuringUpdateStartOnTheNextFrame) {
  Journal& j = journal;
  Recorder* spawner = GameObject::Create("s")->AddComponent<Recorder>("s", &j);
  spawner->on_update = [&] {
    spawner->on_update = nullptr;
    GameObject::Create("n")->AddComponent<Recorder>("n", &j);
  };
  StepFrames(1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "n:Update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "n:LateUpdate"), 0);
  j.clear();
  StepFrames(1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "n:Start"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "n:Update"), 1);
}

TEST_F(RuntimeTest, SceneChangeKeepsPersistentObjectsOnly) {
  std::vector<std::string> loaded;
  runtime.set_sceneLoader([&](Runtime&, const std::string& name) {
    loaded.push_back(name);
    GameObject::Create("from " + name);
    return true;
  });
  GameObject* keeper = GameObject::Create("keeper");
  KeepAcrossScenes(keeper);
  Ref<GameObject> transient = GameObject::Create("transient");
  runtime.LoadScene("Park");
  EXPECT_TRUE(transient);  // the change waits for the end of the frame
  StepFrames(1);
  EXPECT_FALSE(transient);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Park"}));
  EXPECT_EQ(runtime.activeSceneName(), "Park");
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("from Park"), nullptr);
  EXPECT_EQ(runtime.objectCount(), 2u);
}

TEST_F(RuntimeTest, ComponentLookupInChildrenIsDepthFirstAndInParentsWalksUp) {
  struct Tagged : Component {
    int id = 0;
  };
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  a1->AddComponent<Tagged>()->id = 1;
  b->AddComponent<Tagged>()->id = 2;
  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->id, 1);
  auto all = root->GetComponentsInChildren<Tagged>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1]->id, 2);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->id, 2);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(true)->id, 1);
  EXPECT_EQ(a1->GetComponentInParent<Transform>(), a1->transform());
  EXPECT_EQ(b->GetComponentInParent<Tagged>()->id, 2);
  EXPECT_EQ(root->GetComponentInParent<Tagged>(), nullptr);
}

// A component with only some hooks keeps getting those, in creation order, after the runtime
// has dropped it from the lists of the hooks it lacks (and compacted them).
struct LateOnly : Component {
  std::vector<std::string>* journal = nullptr;
  std::string id;
  void LateUpdate() override { journal->push_back(id + ":LateUpdate"); }
};

TEST_F(RuntimeTest, ComponentsWithoutAHookStillGetTheHooksTheyHaveInCreationOrder) {
  GameObject* go = GameObject::Create("mixed");
  go->AddComponent<Recorder>("a", &journal);
  auto* late = go->AddComponent<LateOnly>();
  late->journal = &journal;
  late->id = "b";
  go->AddComponent<Recorder>("c", &journal);
  StepFrames(2);
  journal.clear();
  runtime.Step(0.02f);  // one fixed step exactly
  EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "c:FixedUpdate", "a:Update",
                                               "c:Update", "a:LateUpdate", "b:LateUpdate",
                                               "c:LateUpdate"}));
}

// Components put away before their Start wait without being rescanned, and start when they
// come back, in the order they woke, before components that woke after them.
TEST_F(RuntimeTest, ComponentsPutAwayBeforeStartStartInWakeOrderWhenTheyComeBack) {
  GameObject* pooled = GameObject::Create("pooled");
  pooled->AddComponent<Recorder>("pooled", &journal);
  pooled->SetActive(false);
  GameObject* disabled = GameObject::Create("disabled");
  auto* off = disabled->AddComponent<Recorder>("off", &journal);
  off->set_enabled(false);
  StepFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pooled:Start"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "off:Start"), 0);

  journal.clear();
  GameObject* later = GameObject::Create("later");
  later->AddComponent<Recorder>("later", &journal);
  off->set_enabled(true);
  pooled->SetActive(true);
  runtime.Step(0.01f);
  std::vector<std::string> starts;
  for (const auto& line : journal)
    if (line.ends_with(":Start")) starts.push_back(line);
  EXPECT_EQ(starts, (std::vector<std::string>{"pooled:Start", "off:Start", "later:Start"}));

  // Away and back again after starting: no second Start.
  pooled->SetActive(false);
  pooled->SetActive(true);
  journal.clear();
  StepFrames(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pooled:Start"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "pooled:Update"), 2);
}

}  // namespace
}  // namespace fg::testing
