// Objects with colliders, bodies, agents and bus listeners create and destroy one another from
// inside every kind of callback for thousands of frames. Meant for ASan and UBSan as much as
// for its own checks: every component hears OnDisable for each OnEnable and OnDestroy once,
// and the physics and navigation systems hold exactly what is alive.
#include <map>
#include <random>

#include "runtime_fixture.h"

namespace fg::testing {
namespace {

constexpr char kTick[] = "churn tick";

// Each Churner keeps a raw pointer to this and uses it up to its OnDestroy, so the ledger must
// outlive the scene.
struct Ledger {
  struct Counts {
    int awake = 0, enable = 0, disable = 0, destroy = 0;
  };
  // Ids are never reused, so a record stays to be checked after its churner is gone.
  std::map<int, Counts> by_id;
  std::mt19937 rng{20261224};
  // Handles to destroyed objects stay until Pick happens on them, so the size can exceed the
  // number of objects alive.
  std::vector<Ref<GameObject>> live;
  EventHandleMap bus;
  bool quiet = false;  // no more actions: the test is tearing the scene down
  int next_id = 0;
  int64_t actions = 0;
  int32_t cap = 120;

  // The distribution includes both ends, hence n - 1; n must be at least 1.
  int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // Null means an empty list or a dead handle, which is overwritten by the last entry and dropped.
  // Callers must expect null even while other objects live.
  GameObject* Pick() {
    if (live.empty()) return nullptr;
    const size_t i = static_cast<size_t>(Roll(static_cast<int>(live.size())));
    if (!live[i]) {
      live[i] = live.back();
      live.pop_back();
      return nullptr;
    }
    return live[i].get();
  }
  void Spawn();
  // One random change to the world; the bus's own listeners only destroy, since changing the
  // listener list of the key being sent is refused by the bus.
  void Act(bool destroy_only = false);
};

class Churner : public Component {
 public:
  explicit Churner(Ledger* ledger) : ledger_(ledger), id_(ledger->next_id++) {}
  void Awake() override {
    // Counted before Maybe, here and in the other hooks, because an action can set off further
    // callbacks before it returns.
    ++Counts().awake;
    Maybe();
  }
  void OnEnable() override {
    ++Counts().enable;
    listener_ = std::make_shared<GameHandler>([this] {
      // Sends come from Update, inside a walk, where even DestroyImmediate frees only after the
      // walk. The OnDisable that removes a listener therefore runs after the send has finished.
      if (!ledger_->quiet && ledger_->Roll(8) == 0) ledger_->Act(true);
    });
    // Registered before Maybe, so that an OnDisable set off by the action finds the listener to
    // remove. The handler captures a raw this and must not outlast the enabled state.
    ledger_->bus.addListener(kTick, listener_);
    Maybe();
  }
  void Start() override { Maybe(); }
  void FixedUpdate() override { Maybe(); }
  void Update() override {
    Transform* t = transform();
    if (!GetComponent<NavMeshAgent>())  // wander, so pairs begin and end
      t->set_position(t->position() + Vector3(ledger_->Range(-0.5f, 0.5f), 0.0f,
                                              ledger_->Range(-0.5f, 0.5f)));
    if (ledger_->Roll(40) == 0) ledger_->bus.send(kTick);
    Maybe();
  }
  void LateUpdate() override { Maybe(); }
  void OnDisable() override {
    ++Counts().disable;
    ledger_->bus.removeListener(kTick, listener_);
    listener_.reset();
    Maybe();
  }
  void OnDestroy() override {
    ++Counts().destroy;
    Maybe();
  }
  void OnTriggerEnter(Collider&) override { Maybe(); }
  // Stay repeats while a pair overlaps, so its odds are 1 in 48 instead of 1 in 12.
  void OnTriggerStay(Collider&) override { Maybe(4); }
  void OnTriggerExit(Collider&) override { Maybe(); }
  void OnCollisionEnter(Collision&) override { Maybe(); }

 private:
  Ledger::Counts& Counts() { return ledger_->by_id[id_]; }
  void Maybe(int odds = 1) {
    if (!ledger_->quiet && ledger_->Roll(12 * odds) == 0) ledger_->Act();
  }
  Ledger* ledger_;
  int id_;
  std::shared_ptr<GameHandler> listener_;
};

void Ledger::Spawn() {
  // A new churner's Awake or OnEnable may spawn again before the outer object is listed, so
  // nesting can pass the cap: at 119, two nested spawns end at 121.
  if (static_cast<int32_t>(live.size()) >= cap) return;
  GameObject* parent = Roll(5) == 0 ? Pick() : nullptr;
  GameObject* go = GameObject::Create("churner", parent ? parent->transform() : nullptr);
  go->transform()->set_position({Range(-12, 12), 0.5f, Range(-12, 12)});
  // Of ten kinds, 0 to 2 are spheres with a body, 3 to 5 boxes with a body, 6 and 7 boxes with an
  // agent, and 8 and 9 boxes, where 8 sometimes adds a mesh source.
  const int kind = Roll(10);
  if (kind < 3) {
    go->AddComponent<SphereCollider>()->set_isTrigger(Roll(2) == 0);
  } else {
    go->AddComponent<BoxCollider>()->set_isTrigger(Roll(3) == 0);
  }
  if (kind < 6) go->AddComponent<PhysicsBody>()->isKinematic = true;
  if (kind == 6 || kind == 7) {
    // Agents start at y = 0, the top of the ground box (centre -0.5, height 1).
    go->transform()->set_position({Range(-12, 12), 0.0f, Range(-12, 12)});
    go->AddComponent<NavMeshAgent>()->SetDestination({Range(-12, 12), 0, Range(-12, 12)});
  }
  if (kind == 8 && Roll(4) == 0) go->AddComponent<NavMeshSource>();  // a rebuild now and then
  // Added last, since its Awake can already act on the world and the other components should be in
  // place.
  go->AddComponent<Churner>(this);
  live.emplace_back(go);
}

void Ledger::Act(bool destroy_only) {
  ++actions;
  const int op = destroy_only ? 1 + Roll(2) : Roll(9);
  GameObject* target = Pick();
  switch (op) {
    case 0:
      Spawn();
      break;
    case 1:
      if (target) Destroy(target);
      break;
    case 2:
      if (target) DestroyNow(target);
      break;
    case 3:
      if (target) target->SetActive(!target->activeFlag());
      break;
    case 4:
      if (target)
        if (Collider* c = target->GetComponent<Collider>()) c->set_enabled(!c->enabled());
      break;
    case 5:
      if (target) {
        GameObject* parent = Roll(2) ? Pick() : nullptr;
        target->transform()->SetParent(parent ? parent->transform() : nullptr, Roll(2) == 0);
      }
      break;
    case 6:  // a component alone
      if (target) {
        if (Roll(2)) {
          DestroyNow(target->GetComponent<Collider>());
        } else {
          Destroy(target->GetComponent<NavMeshAgent>());
        }
      }
      break;
    case 7:
      if (target)
        if (auto* agent = target->GetComponent<NavMeshAgent>())
          agent->SetDestination({Range(-12, 12), 0, Range(-12, 12)});
      break;
    default:
      Spawn();
      Spawn();
      break;
  }
}

template <typename T>
size_t CountLive(Runtime& runtime) {
  size_t n = 0;
  for (T* c : runtime.FindObjectsOfType<T>())
    if (c->enabled()) ++n;
  return n;
}

// The walk over one exact type sees what a walk over every component sees of it, in order.
template <typename T>
bool TypeWalkMatchesFullWalk(Runtime& runtime) {
  std::vector<T*> expected, walked;
  for (T* c : runtime.FindObjectsOfType<T>(true))
    if (typeid(*c) == typeid(T) && !c->gameObject()->IsDestroying()) expected.push_back(c);
  runtime.ForEachComponentOfType<T>([&](T& c) { walked.push_back(&c); });
  return walked == expected;
}

TEST_F(RuntimeTest, ChurnFromEveryCallbackKeepsLifetimesAndSystemsExact) {
  Ledger ledger;
  GameObject* ground = GameObject::Create("ground");
  ground->transform()->set_position({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->set_size({40, 1, 40});
  ground->AddComponent<NavMeshSource>();
  for (int i = 0; i < 60; ++i) ledger.Spawn();

  PhysicsWorld& physics = runtime.system<PhysicsWorld>();
  NavigationSystem& nav = runtime.system<NavigationSystem>();
  size_t most = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    if (ledger.live.size() < 20) ledger.Spawn();  // keep the churn going
    runtime.Step(frame % 7 == 0 ? 0.05f : kFrame);
    ASSERT_EQ(physics.colliderCount(), CountLive<Collider>(runtime)) << "frame " << frame;
    ASSERT_EQ(nav.sourceCount(), CountLive<NavMeshSource>(runtime)) << "frame " << frame;
    ASSERT_LE(nav.agentsInCrowd(), CountLive<NavMeshAgent>(runtime)) << "frame " << frame;
    ASSERT_TRUE(TypeWalkMatchesFullWalk<NavMeshAgent>(runtime)) << "frame " << frame;
    ASSERT_TRUE(TypeWalkMatchesFullWalk<BoxCollider>(runtime)) << "frame " << frame;
    most = std::max(most, runtime.objectCount());
  }
  EXPECT_GT(ledger.actions, 10000);  // the churn really ran
  EXPECT_GT(most, 60u);

  ledger.quiet = true;
  for (GameObject* root : runtime.RootObjects()) DestroyNow(root);
  runtime.Step(kFrame);
  EXPECT_EQ(runtime.objectCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 0u);
  EXPECT_EQ(nav.sourceCount(), 0u);
  EXPECT_EQ(nav.agentsInCrowd(), 0u);
  ASSERT_NE(ledger.bus.Find(kTick), nullptr);
  EXPECT_TRUE(ledger.bus.Find(kTick)->empty());
  ASSERT_GT(ledger.by_id.size(), 1000u);
  for (const auto& [id, c] : ledger.by_id) {
    SCOPED_TRACE("churner " + std::to_string(id));
    ASSERT_EQ(c.destroy, c.awake);  // once, if it ever woke
    ASSERT_LE(c.awake, 1);
    ASSERT_EQ(c.disable, c.enable);
  }
}

}  // namespace
}  // namespace fg::testing
