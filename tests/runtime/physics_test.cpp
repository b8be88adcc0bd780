#include <cmath>
#include <cstring>
#include <random>

#include "runtime_fixture.h"

namespace fg::testing {
namespace {

// Writes "<id>:<event>:<other object>" for every contact its object hears.
struct ContactLog : Component {
  ContactLog(std::string id, std::vector<std::string>* log) : id_(std::move(id)), log_(log) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }
  void OnCollisionEnter(Collision& c) override {
    log_->push_back(id_ + ":hit:" + c.gameObject->name() + "/" + c.gameObject->tag());
  }

 private:
  void Note(const char* what, Collider& other) {
    log_->push_back(id_ + ":" + what + ":" + other.gameObject()->name());
  }
  std::string id_;
  std::vector<std::string>* log_;
};

class PhysicsTest : public RuntimeTest {
 protected:
  // One frame that holds exactly one physics step.
  void PhysicsStep() { runtime.Step(0.02f); }

  GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, int32_t layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(pos);
    go->set_layer(layer);
    go->AddComponent<BoxCollider>()->set_size(size);
    return go;
  }
  // A trigger volume with a log, and a moving box (kinematic body) with a log, apart.
  void VolumeAndMover() {
    volume = Box("volume", {0, 0, 0}, {2, 2, 2});
    volume->GetComponent<Collider>()->set_isTrigger(true);
    volume->AddComponent<ContactLog>("V", &journal);
    mover = Box("mover", {10, 0, 0}, {1, 1, 1});
    mover->AddComponent<PhysicsBody>()->isKinematic = true;
    mover->AddComponent<ContactLog>("M", &journal);
  }
  GameObject* volume = nullptr;
  GameObject* mover = nullptr;
  PhysicsWorld& world() { return runtime.system<PhysicsWorld>(); }
};

using Journal = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerReportsEnterStayAndExitInTheirSteps) {
  VolumeAndMover();
  PhysicsStep();
  EXPECT_TRUE(journal.empty());

  mover->transform()->set_position({0.5f, 0, 0});
  EXPECT_TRUE(journal.empty());  // nothing until the physics step
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:enter:mover", "M:enter:volume", "V:stay:mover", "M:stay:volume"}));
  journal.clear();
  PhysicsStep();
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:stay:mover", "M:stay:volume", "V:stay:mover", "M:stay:volume"}));
  journal.clear();

  mover->transform()->set_position({1.6f, 0, 0});  // the boxes are 0.1 apart
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:exit:mover", "M:exit:volume"}));
  journal.clear();
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, LeavingTheWorldInsideAVolumeEndsTheOverlap) {
  VolumeAndMover();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  journal.clear();

  // A disabled collider leaves at once; its object's other components still hear of it.
  mover->GetComponent<Collider>()->set_enabled(false);
  EXPECT_EQ(journal, (Journal{"V:exit:mover", "M:exit:volume"}));
  journal.clear();
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
  mover->GetComponent<Collider>()->set_enabled(true);
  PhysicsStep();
  EXPECT_EQ(journal.front(), "V:enter:mover");
  journal.clear();

  // A deactivated volume: only the mover hears, its own object is asleep.
  volume->SetActive(false);
  EXPECT_EQ(journal, (Journal{"M:exit:volume"}));
  volume->SetActive(true);
  PhysicsStep();
  journal.clear();

  // Destroyed from a frame update: out by the end of that frame, heard once.
  mover->GetComponent<ContactLog>()->set_enabled(false);
  Destroy(mover);
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:exit:mover"}));
  journal.clear();
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(world().colliderCount(), 1u);
}

// A collider in several pairs: each partner that leaves ends its own pair only, and the
// collider leaving last ends what is left, each exit heard once, in pair order.
TEST_F(PhysicsTest, LeavingEndsOnlyThePairsStillOpen) {
  GameObject* hub = Box("hub", {0, 0, 0}, {4, 2, 2});
  hub->GetComponent<Collider>()->set_isTrigger(true);
  hub->AddComponent<ContactLog>("H", &journal);
  GameObject* left = Box("left", {-1, 0, 0}, {1, 1, 1});
  left->AddComponent<PhysicsBody>()->isKinematic = true;
  GameObject* right = Box("right", {1, 0, 0}, {1, 1, 1});
  right->AddComponent<PhysicsBody>()->isKinematic = true;
  GameObject* far = Box("far", {20, 0, 0}, {1, 1, 1});
  far->AddComponent<PhysicsBody>()->isKinematic = true;
  PhysicsStep();
  journal.clear();

  DestroyNow(left);
  EXPECT_EQ(journal, (Journal{"H:exit:left"}));
  journal.clear();
  DestroyNow(far);  // in no pair: nothing to end
  EXPECT_TRUE(journal.empty());
  hub->GetComponent<Collider>()->set_enabled(false);
  EXPECT_EQ(journal, (Journal{"H:exit:right"}));
  journal.clear();
  hub->GetComponent<Collider>()->set_enabled(true);
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"H:enter:right", "H:stay:right"}));
}

TEST_F(PhysicsTest, DestroyedBeforeTheStepLeavesInThatStep) {
  VolumeAndMover();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  journal.clear();
  struct DestroyOnFixed : Component {
    Ref<GameObject> target;
    void FixedUpdate() override { Destroy(target); }
  };
  GameObject::Create("killer")->AddComponent<DestroyOnFixed>()->target = mover;
  runtime.Step(0.001f);  // Start of the new component
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:exit:mover"}));
}

TEST_F(PhysicsTest, SolidContactsReportTheirBeginOnceAndNeedABody) {
  GameObject* garbage = Box("garbage", {0, 0, 0}, {1, 1, 1});
  garbage->set_tag("gb");
  garbage->AddComponent<ContactLog>("G", &journal);
  GameObject* rock = Box("rock", {0.5f, 0, 0}, {1, 1, 1});  // two bodiless solids overlap
  rock->AddComponent<ContactLog>("R", &journal);
  PhysicsStep();
  EXPECT_TRUE(journal.empty());

  GameObject* worker = Box("worker", {5, 0, 0}, {1, 1, 1});
  worker->set_tag("Player");
  worker->AddComponent<PhysicsBody>()->isKinematic = true;
  worker->AddComponent<ContactLog>("W", &journal);
  PhysicsStep();
  worker->transform()->set_position({-0.6f, 0, 0});
  PhysicsStep();
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"G:hit:worker/Player", "W:hit:garbage/gb"}));
}

TEST_F(PhysicsTest, CollidersOfOneBodyNeverPair) {
  GameObject* root = Box("root", {0, 0, 0}, {1, 1, 1});
  root->AddComponent<PhysicsBody>()->isKinematic = true;
  root->AddComponent<ContactLog>("R", &journal);
  GameObject* child = Box("child", {0.2f, 0, 0}, {1, 1, 1});
  child->transform()->SetParent(root->transform());
  child->GetComponent<Collider>()->set_isTrigger(true);
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, RaysRespectLayerMasksAndLengths) {
  const int32_t floor = LayerMask::NameToLayer("floor");
  const int32_t wall = LayerMask::NameToLayer("wall");
  Box("floor", {0, -0.5f, 0}, {10, 1, 10}, floor);
  Box("wall", {0, 2, 0}, {1, 1, 1}, wall);
  const int32_t floorMask = LayerMask::GetMask({"floor"});
  const int32_t both = LayerMask::GetMask({"floor", "wall"});

  struct Case {
    Vector3 origin;
    float length;
    int32_t mask;
    const char* expect;  // name of the hit object, "" for none
    float distance;
  };
  const Case cases[] = {
      {{0, 5, 0}, 100, floorMask, "floor", 5},  // through the wall, which is not in the mask
      {{0, 5, 0}, 100, both, "wall", 2.5f},
      {{0, 5, 0}, 100, Physics::AllLayers, "wall", 2.5f},
      {{0, 5, 0}, 4.99f, floorMask, "", 0},  // one hundredth short
      {{0, 5, 0}, 5.0f, floorMask, "floor", 5},
      {{0, 5, 0}, 100, LayerMask::GetMask({"tree"}), "", 0},
      {{0, -0.5f, 0}, 100, floorMask, "", 0},  // starts inside the floor
      {{20, 5, 0}, 100, floorMask, "", 0},     // beside it
  };
  for (const Case& c : cases) {
    RayHit hit;
    const bool got = Physics::Raycast(c.origin, Vector3::down(), hit, c.length, c.mask);
    SCOPED_TRACE(c.origin.ToString() + " length " + std::to_string(c.length));
    EXPECT_EQ(got, *c.expect != '\0');
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
    EXPECT_FLOAT_EQ(hit.distance, c.distance);
    EXPECT_FLOAT_EQ(hit.point.y, c.origin.y - c.distance);
    EXPECT_EQ(hit.normal, Vector3::up());
  }

  const auto all = Physics::RaycastEvery({0, 5, 0}, Vector3::down(), 100, both);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider->gameObject()->name(), "wall");
  EXPECT_EQ(all[1].collider->gameObject()->name(), "floor");

  RayHit hit;
  EXPECT_TRUE(Physics::SegmentCast({3, 1, 0}, {3, -1, 0}, hit, floorMask));
  EXPECT_FLOAT_EQ(hit.point.y, 0.0f);
  EXPECT_FALSE(Physics::SegmentCast({3, 3, 0}, {3, 0.5f, 0}, floorMask));
}

// Rays straight down find their colliders through an index of each mask's boxes; walking the
// broadphase instead must give the same answers, bit for bit, while colliders move, turn, grow,
// change layer, switch off, come and go between the rays.
TEST_F(PhysicsTest, VerticalRaysAnswerAsTheBroadphaseWalkDoes) {
  std::mt19937 rng(20270102);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const int32_t layers[] = {0, LayerMask::NameToLayer("floor"), LayerMask::NameToLayer("wall")};
  std::vector<GameObject*> things;
  auto make = [&] {
    GameObject* go = GameObject::Create("c" + std::to_string(things.size()));
    go->set_layer(layers[rng() % 3]);
    go->transform()->set_position({uniform(-20, 20), uniform(-2, 4), uniform(-20, 20)});
    go->transform()->set_eulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
    switch (rng() % 3) {
      case 0: {
        // A few boxes as wide as the park make the index's cells coarser.
        const float most = rng() % 4 == 0 ? 40.0f : 8.0f;
        go->AddComponent<BoxCollider>()->set_size({uniform(0.5f, most), 1, uniform(0.5f, most)});
        break;
      }
      case 1: go->AddComponent<SphereCollider>()->set_radius(uniform(0.3f, 3)); break;
      default: {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->set_radius(uniform(0.2f, 1));
        c->set_height(uniform(1, 6));
        c->set_direction(static_cast<int32_t>(rng() % 3));
      }
    }
    things.push_back(go);
  };
  for (int i = 0; i < 60; ++i) make();
  // More masks than are indexed: rays of the last one always walk the broadphase.
  const int32_t masks[] = {LayerMask::GetMask({"floor"}), LayerMask::GetMask({"wall"}),
                           LayerMask::GetMask({"floor", "wall"}), Physics::AllLayers,
                           LayerMask::GetMask({"Default", "wall"})};
  auto same = [](const RayHit& a, const RayHit& b) {
    return a.collider == b.collider && std::memcmp(&a.point, &b.point, sizeof(Vector3)) == 0 &&
           std::memcmp(&a.normal, &b.normal, sizeof(Vector3)) == 0 &&
           std::memcmp(&a.distance, &b.distance, sizeof(float)) == 0;
  };
  int hits = 0;
  for (int round = 0; round < 48; ++round) {
    // Each round a few changes of one kind the index must notice.
    for (int k = 0; k < 3; ++k) {
      GameObject* go = things[rng() % things.size()];
      if (!go) continue;
      switch (round % 6) {
        case 0: go->transform()->set_position({uniform(-20, 20), uniform(-2, 4), uniform(-20, 20)}); break;
        case 1: go->transform()->set_eulerAngles({0, uniform(0, 360), uniform(0, 90)}); break;
        case 2: go->transform()->set_localScale({uniform(0.5f, 2), 1, uniform(0.5f, 2)}); break;
        case 3: go->set_layer(layers[rng() % 3]); break;
        case 4: go->SetActive(!go->activeFlag()); break;
        default:
          DestroyNow(go);
          std::replace(things.begin(), things.end(), go, static_cast<GameObject*>(nullptr));
          make();
      }
    }
    if (round % 3 == 0) PhysicsStep();
    for (int r = 0; r < 50; ++r) {
      // Some rays start on a box's edge or centre, where a grid cell's boundary may fall.
      Vector3 from{uniform(-25, 25), uniform(-1, 12), uniform(-25, 25)};
      if (GameObject* go = things[rng() % things.size()]; go && r % 2 == 0)
        from = {go->transform()->position().x, 10, go->transform()->position().z};
      const int32_t mask = masks[rng() % 5];
      const float length = r % 5 == 0 ? uniform(1, 12) : 100.0f;
      const Vector3 dir = r % 7 == 0 ? Vector3::up() : Vector3::down();
      SCOPED_TRACE(from.ToString() + " mask " + std::to_string(mask));
      RayHit indexed, walked;
      world().set_indexesVerticalRays(true);
      const bool got = world().Raycast(from, dir, length, mask, &indexed);
      const auto all = world().RaycastEvery(from, dir, length, mask);
      world().set_indexesVerticalRays(false);
      ASSERT_EQ(got, world().Raycast(from, dir, length, mask, &walked));
      const auto all_walked = world().RaycastEvery(from, dir, length, mask);
      if (got) {
        ++hits;
        EXPECT_TRUE(same(indexed, walked));
      }
      ASSERT_EQ(all.size(), all_walked.size());
      for (size_t i = 0; i < all.size(); ++i) EXPECT_TRUE(same(all[i], all_walked[i]));
    }
  }
  EXPECT_GT(hits, 200);  // the rays meet something often enough to tell
}

TEST_F(PhysicsTest, RaysFindSpheresAndCapsulesOnTheirSurface) {
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->set_position({0, 0, 0});
  ball->AddComponent<SphereCollider>()->set_radius(1.0f);
  ball->transform()->set_localScale({2, 1, 1});  // the largest axis scales the radius
  GameObject* pill = GameObject::Create("pill");
  pill->transform()->set_position({10, 0, 0});
  auto* capsule = pill->AddComponent<CapsuleCollider>();
  capsule->set_radius(0.5f);
  capsule->set_height(4.0f);
  capsule->set_direction(2);  // along z: ends at z = ±2

  struct Case {
    Vector3 origin, dir;
    const char* expect;
    float distance;
  };
  const Case cases[] = {
      {{0, 10, 0}, Vector3::down(), "ball", 8},
      {{1.9f, 10, 0}, Vector3::down(), "ball", 10 - std::sqrt(4 - 1.9f * 1.9f)},
      {{10, 10, 1.5f}, Vector3::down(), "pill", 9.5f},  // on the side
      {{10, 10, 1.9f}, Vector3::down(), "pill", 9.7f},  // on the cap, 0.4 past its centre
      {{10, 10, 2.6f}, Vector3::down(), "", 0},
      {{10, 0, 10}, Vector3::back(), "pill", 8},
      {{10, 0, 0}, Vector3::up(), "", 0},  // inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin.ToString());
    RayHit hit;
    const bool got = Physics::Raycast(c.origin, c.dir, hit);
    EXPECT_EQ(got, *c.expect != '\0');
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expect);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  }
}

TEST_F(PhysicsTest, CollidersFollowTheirTransformsAtOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
  box->transform()->SetParent(parent->transform());
  auto down_at = [](float x, float z) {
    RayHit hit;
    return Physics::Raycast({x, 10, z}, Vector3::down(), hit) ? hit.point.y : -99.0f;
  };
  EXPECT_FLOAT_EQ(down_at(0, 0), 0.5f);
  parent->transform()->set_position({5, 1, 0});
  EXPECT_FLOAT_EQ(down_at(0, 0), -99.0f);
  EXPECT_FLOAT_EQ(down_at(5, 0), 1.5f);
  parent->transform()->set_localScale({1, 4, 1});
  EXPECT_FLOAT_EQ(down_at(5, 0), 3.0f);
  parent->transform()->set_eulerAngles({90, 0, 0});  // the tall box now lies along z
  EXPECT_FLOAT_EQ(down_at(5, 1.9f), 1.5f);
  box->GetComponent<BoxCollider>()->set_center({0, 0, 1});  // local z is now world down
  EXPECT_FLOAT_EQ(down_at(5, 1.9f), 0.5f);

  box->SetActive(false);
  EXPECT_FLOAT_EQ(down_at(5, 0), -99.0f);
  box->SetActive(true);
  EXPECT_FLOAT_EQ(down_at(5, 0), 0.5f);
  DestroyNow(box);
  EXPECT_FLOAT_EQ(down_at(5, 0), -99.0f);
  EXPECT_EQ(world().colliderCount(), 0u);
}

// Reading a collider's fields (a dump, the state hash) leaves it alone in the world; a clone,
// which writes them, still gets its shape through the setters.
TEST_F(PhysicsTest, ReadingAColliderDoesNotReshapeItButCopyingDoes) {
  GameObject* box = Box("box", {0, 0, 0}, {1, 1, 1});
  box->GetComponent<BoxCollider>()->set_center({0, 1, 0});
  auto queued = [&] {
    size_t n = 0;
    runtime.DrainMovedTransforms([&](Transform&) { ++n; });
    return n;
  };
  queued();
  EXPECT_NE(Dump(*box).find("center"), std::string::npos);
  EXPECT_EQ(queued(), 0u);
  box->GetComponent<BoxCollider>()->set_size({1, 2, 1});
  EXPECT_EQ(queued(), 1u);

  GameObject* copy = Instantiate(*box);
  copy->transform()->set_position({5, 0, 0});
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({5, 10, 0}, Vector3::down(), hit));
  EXPECT_FLOAT_EQ(hit.point.y, 2.0f);
}

// Likewise a body: a read keeps the velocity it was given, even on a frozen axis; a copy gets
// the mass and constraints through the setters.
TEST_F(PhysicsTest, ReadingABodyKeepsItsVelocityAndCopyingSetsItsConstraints) {
  GameObject* go = Box("body", {0, 0, 0}, {1, 1, 1});
  auto* body = go->AddComponent<PhysicsBody>();
  body->set_mass(3.0f);
  body->set_constraints(BodyConstraints::FreezePositionX | BodyConstraints::FreezeRotationY);
  body->set_velocity({1, 0, 2});
  body->set_angularVelocity({0, 4, 0});
  EXPECT_NE(Dump(*go).find("constraints"), std::string::npos);
  EXPECT_EQ(body->velocity(), Vector3(1, 0, 2));
  EXPECT_EQ(body->angularVelocity(), Vector3(0, 4, 0));

  auto* copy = Instantiate(*go)->GetComponent<PhysicsBody>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->mass(), 3.0f);
  EXPECT_EQ(copy->constraints(), body->constraints());
}

TEST_F(PhysicsTest, CollidersMadeInOneFrameMeetWhereTheyStandAtTheStep) {
  // Made at the origin inside the volume, as a template's objects are, and moved out or switched
  // off before the step: only the one left inside is reported, and only once.
  VolumeAndMover();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 5; ++i) {
    boxes.push_back(Box("b" + std::to_string(i), {0, 0, 0}, {1, 1, 1}));
    boxes.back()->AddComponent<PhysicsBody>()->isKinematic = true;
  }
  boxes[0]->transform()->set_position({20, 0, 0});
  boxes[1]->SetActive(false);
  boxes[4]->SetActive(false);
  boxes[3]->transform()->set_position({30, 0, 0});
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:enter:b2", "V:stay:b2"}));
  auto hit_at = [](float x) {
    RayHit hit;
    return Physics::Raycast({x, 10, 0}, Vector3::down(), hit) ? hit.collider->gameObject()->name()
                                                              : std::string();
  };
  EXPECT_EQ(hit_at(20), "b0");
  EXPECT_EQ(hit_at(30), "b3");
  EXPECT_EQ(world().colliderCount(), 5u);  // the volume, the mover and three boxes
}

TEST_F(PhysicsTest, OverlapsFindCollidersInTheMask) {
  const int32_t floor = LayerMask::NameToLayer("floor");
  Box("floor", {0, -0.5f, 0}, {10, 1, 10}, floor);
  Box("crate", {3, 0.5f, 0}, {1, 1, 1});
  const int32_t floorMask = LayerMask::GetMask({"floor"});
  auto names = [](const std::vector<Collider*>& list) {
    std::vector<std::string> out;
    for (Collider* c : list) out.push_back(c->gameObject()->name());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names(Physics::OverlapSphere({3, 1.2f, 0}, 0.5f)), (Names{"crate"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3, 0.1f, 0}, 0.5f)), (Names{"floor", "crate"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3, 0.1f, 0}, 0.5f, floorMask)), (Names{"floor"}));
  EXPECT_EQ(names(Physics::OverlapSphere({3, 2.1f, 0}, 0.5f)), (Names{}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 1, 0}, {0.5f, 0.5f, 0.5f})), (Names{}));
  EXPECT_EQ(names(Physics::OverlapBox({0, 1, 0}, {3, 0.5f, 0.5f})), (Names{"crate"}));
  EXPECT_EQ(names(Physics::OverlapCapsule({0, 0.05f, 0}, {0, 3, 0}, 0.1f)), (Names{"floor"}));
  EXPECT_TRUE(Physics::CheckCapsule({0, 0.05f, 0}, {0, 3, 0}, 0.1f, floorMask));
  EXPECT_FALSE(Physics::CheckCapsule({0, 0.15f, 0}, {0, 3, 0}, 0.1f, floorMask));
}

TEST_F(PhysicsTest, ColliderCastFindsTheNearestOtherCollider) {
  GameObject* puck = Box("puck", {0, 0, 0}, {1, 1, 1});
  Box("near", {5, 0, 0}, {1, 1, 1});
  Box("far", {9, 0, 0}, {1, 1, 1});
  Box("off", {5, 5, 0}, {1, 1, 1});
  const auto hits = world().ColliderCast(*puck->GetComponent<Collider>(), Vector3::right(), 100,
                                         Physics::AllLayers, 16);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject()->name(), "near");
  EXPECT_NEAR(hits[0].point.x, 4.5f, 0.05f);
  EXPECT_NEAR(hits[0].distance, 4.0f, 0.05f);
  EXPECT_EQ(hits[1].collider->gameObject()->name(), "far");

  // The mask picks what the cast sees.
  const int32_t wall = LayerMask::NameToLayer("wall");
  GameObject::Find("near")->set_layer(wall);
  const auto past_wall = world().ColliderCast(*puck->GetComponent<Collider>(), Vector3::right(),
                                              100, ~LayerMask::GetMask({"wall"}), 16);
  ASSERT_EQ(past_wall.size(), 1u);
  EXPECT_EQ(past_wall[0].collider->gameObject()->name(), "far");
  EXPECT_TRUE(world()
                  .ColliderCast(*puck->GetComponent<Collider>(), Vector3::right(), 100,
                                LayerMask::GetMask({"tree"}), 16)
                  .empty());
}

// Two colliders hit at the same distance: the one that entered the world first wins.
TEST_F(PhysicsTest, RayTieGoesToTheColliderThatEnteredTheWorldFirst) {
  for (bool reentered : {false, true}) {
    SCOPED_TRACE(reentered ? "first one re-entered" : "as made");
    GameObject* first = Box("first", {0, 0, 0}, {1, 1, 1});
    GameObject* second = Box("second", {0, 0, 0}, {1, 1, 1});
    if (reentered) {  // leaves and comes back: now the later of the two
      first->GetComponent<Collider>()->set_enabled(false);
      first->GetComponent<Collider>()->set_enabled(true);
    }
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), reentered ? "second" : "first");
    const auto all = Physics::RaycastEvery({0, 5, 0}, Vector3::down(), 10, Physics::AllLayers);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, hit.collider);
    DestroyNow(first);
    DestroyNow(second);
  }
}

// A pair keeps the kind it began with while it lasts; the new kind counts from its next
// beginning.
TEST_F(PhysicsTest, PairKeepsItsKindUntilItEnds) {
  VolumeAndMover();
  Collider* volume_collider = volume->GetComponent<Collider>();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  journal.clear();
  volume_collider->set_isTrigger(false);  // trigger to solid mid-overlap
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:stay:mover", "M:stay:volume"}));
  journal.clear();
  mover->transform()->set_position({10, 0, 0});
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:exit:mover", "M:exit:volume"}));
  journal.clear();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:hit:mover/Untagged", "M:hit:volume/Untagged"}));
  journal.clear();
  volume_collider->set_isTrigger(true);  // solid to trigger mid-overlap: no volume news yet
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
  mover->transform()->set_position({10, 0, 0});
  PhysicsStep();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:enter:mover", "M:enter:volume", "V:stay:mover", "M:stay:volume"}));
}

// A receiver that takes one side out of the world stops the enter and stay news still queued
// for that pair; the exits go out.
TEST_F(PhysicsTest, NewsOfAPairWhoseSideLeftTheWorldIsDropped) {
  struct Disabler : Component {
    Ref<Collider> target;
    void OnTriggerEnter(Collider&) override {
      if (target) target->set_enabled(false);
    }
  };
  VolumeAndMover();
  volume->AddComponent<Disabler>()->target = mover->GetComponent<Collider>();
  mover->transform()->set_position({0, 0, 0});
  PhysicsStep();
  EXPECT_EQ(journal, (Journal{"V:enter:mover", "V:exit:mover", "M:exit:volume"}));
  journal.clear();
  PhysicsStep();
  EXPECT_TRUE(journal.empty());
}

// Pairs between colliders that nobody hears are left out, so which components hear matters.
TEST_F(PhysicsTest, ComponentsHearContactsWhenTheyHaveAContactHook) {
  struct Quiet : Component {
    void Update() override {}
  };
  struct Derived : ContactLog {
    using ContactLog::ContactLog;
  };
  GameObject* go = GameObject::Create("go");
  EXPECT_FALSE(go->AddComponent<BoxCollider>()->hearsContacts());
  EXPECT_FALSE(go->AddComponent<PhysicsBody>()->hearsContacts());
  EXPECT_FALSE(go->AddComponent<Quiet>()->hearsContacts());
  EXPECT_TRUE(go->AddComponent<ContactLog>("C", &journal)->hearsContacts());
  EXPECT_TRUE(go->AddComponent<Derived>("D", &journal)->hearsContacts());
  // By name, as templates make them; one built elsewhere may hear, so it counts.
  EXPECT_FALSE(ComponentRegistry::Find("SphereCollider")->create()->hearsContacts());
  EXPECT_TRUE(go->AddComponent(std::make_unique<Quiet>())->hearsContacts());
}

// A contact that began while nobody on either side listened goes on for a listener added later:
// it hears the stay and the exit, never an enter for an overlap older than itself. The listener
// sits on the pad's own object or on the walker's body object (the collider on a child).
TEST_F(PhysicsTest, AListenerAddedMidContactHearsItGoOnNotBegin) {
  struct Case {
    bool trigger;
    bool on_walker;
    Journal added, left, back;
  };
  const Case cases[] = {
      {true, false, {"L:stay:feet"}, {"L:exit:feet"}, {"L:enter:feet", "L:stay:feet"}},
      {true, true, {"L:stay:pad"}, {"L:exit:pad"}, {"L:enter:pad", "L:stay:pad"}},
      {false, false, {}, {}, {"L:hit:feet/Untagged"}},
      {false, true, {}, {}, {"L:hit:pad/Untagged"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trigger ? "trigger" : "solid") + (c.on_walker ? ", walker" : ", pad"));
    GameObject* pad = Box("pad", {0, 0, 0}, {2, 2, 2});
    pad->GetComponent<Collider>()->set_isTrigger(c.trigger);
    GameObject* walker = GameObject::Create("walker");
    walker->AddComponent<PhysicsBody>()->isKinematic = true;
    Box("feet", {0.5f, 0, 0}, {1, 1, 1})->transform()->SetParent(walker->transform());
    PhysicsStep();
    PhysicsStep();
    (c.on_walker ? walker : pad)->AddComponent<ContactLog>("L", &journal);
    PhysicsStep();
    EXPECT_EQ(journal, c.added);
    journal.clear();
    walker->transform()->set_position({10, 0, 0});
    PhysicsStep();
    EXPECT_EQ(journal, c.left);
    journal.clear();
    walker->transform()->set_position({0, 0, 0});
    PhysicsStep();
    EXPECT_EQ(journal, c.back);
    DestroyNow(pad);
    DestroyNow(walker);
    journal.clear();
  }
}

TEST_F(PhysicsTest, BodiesMoveByForcesAndKeepFrozenAxes) {
  GameObject* go = Box("body", {0, 0, 0}, {1, 1, 1});
  auto* body = go->AddComponent<PhysicsBody>();
  body->useGravity = false;
  body->set_mass(2.0f);
  body->AddForce({100, 0, 0});  // 50 units/s² for one step of 0.02 s
  PhysicsStep();
  EXPECT_FLOAT_EQ(body->velocity().x, 1.0f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0.02f);
  PhysicsStep();  // no force now: keeps its velocity
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0.04f);

  body->set_constraints(BodyConstraints::FreezePositionX);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  body->useGravity = true;
  body->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  PhysicsStep();
  EXPECT_FLOAT_EQ(go->transform()->position().x, 0.04f);
  EXPECT_NEAR(go->transform()->position().y, -9.81f * 0.02f * 0.02f, 1e-6f);
  EXPECT_FLOAT_EQ(go->transform()->position().z, 0.02f);
  EXPECT_GT(go->transform()->eulerAngles().y, 0.0f);

  body->set_constraints(BodyConstraints::FreezeAll);
  EXPECT_EQ(body->angularVelocity(), Vector3::zero());
  const Vector3 held = go->transform()->position();
  PhysicsStep();
  EXPECT_EQ(go->transform()->position(), held);

  body->isKinematic = true;
  body->set_constraints(BodyConstraints::None);
  body->AddForce({0, 100, 0});
  PhysicsStep();
  EXPECT_EQ(go->transform()->position(), held);
}

TEST_F(PhysicsTest, LayerTableNamesTheGameLayers) {
  EXPECT_EQ(LayerMask::LayerToName(9), "bagGB");
  for (const char* name : {"floor", "wall", "tree", "gb", "bagGB"}) {
    const int32_t layer = LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
    EXPECT_EQ(LayerMask::GetMask({name}), 1 << layer);
  }
  EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
  EXPECT_EQ(LayerMask::GetMask({"floor", "nothing"}), LayerMask::GetMask({"floor"}));
}

}  // namespace
}  // namespace fg::testing
