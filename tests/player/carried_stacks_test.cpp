/*
 * Checks the stacks of goods a worker carries: where each item sits, which template it comes from,
 * and how the worker chooses among its bear, coffee and balloon stacks. The first tests use an
 * ItemLine on a bare anchor, some with prefab files written by StackTemplateTest. WorkerTest then
 * builds a worker with a body and two hands, and steps one frame so that the worker can turn its
 * three anchors into stacks. Changes that depend on a per-frame update, such as arm layer weights
 * and stacks following a hand, are checked after another step.
 */
#include <set>

#include "runtime/resources/resource_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

TEST_F(RuntimeTest, StacksPlaceItemsAtTheKindsSpacingWithASmallTurn) {
  struct Case {
    buildingType type;
    float spacing;
    float maxTurn;  // degrees about y, exclusive; 0: no turn
  };
  for (Case c : {Case{buildingType::coffee, 0.6f, 3}, Case{buildingType::bear, 0.5f, 12},
                 Case{buildingType::baloon, 1.3f, 300}, Case{buildingType::ticket, 1.0f, 0}}) {
    SCOPED_TRACE(ToString(c.type));
    GameObject* anchor = GameObject::Create("anchor");
    anchor->transform()->set_position({2, 1, 3});
    auto* line = anchor->AddComponent<ItemLine>();
    line->type = c.type;
    line->maxNum = 3;
    ExpectNear(line->GetFlyToPos(), {2, 1, 3});  // empty: the anchor itself
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(line->IsItemLineMax());
      GameObject* item = GameObject::Create("item");
      item->transform()->set_position({-40, 7, 9});
      line->AddItem(item);
      EXPECT_EQ(item->transform()->parent(), anchor->transform());
      // Item i sits i spacings above the anchor; coffee gives 0, 0.6 and 1.2.
      ExpectNear(item->transform()->localPosition(), {0, c.spacing * i, 0});
      const Vector3 euler = item->transform()->localEulerAngles();
      EXPECT_NEAR(euler.x, 0, 1e-3f);
      EXPECT_NEAR(euler.z, 0, 1e-3f);
      // Angles read back within 0 to 360, so a turn of -1 would show as 359 and fail the coffee
      // bound of 3.
      if (c.maxTurn == 0)
        EXPECT_NEAR(euler.y, 0, 1e-3f);
      else
        EXPECT_LT(euler.y, c.maxTurn);
    }
    // Three items reach maxNum. For coffee the next landing height is 1 + 3 * 0.6 = 2.8 in world
    // space, since the anchor stands at y = 1.
    EXPECT_TRUE(line->IsItemLineMax());
    // The next item lands one spacing above the third.
    ExpectNear(line->GetFlyToPos(), {2, 1 + 3 * c.spacing, 3});
  }
}

// Writes one-object prefabs for coffee and two bears, plus a balloon bundle. Each single item has
// a mesh child raised by 2 and turned by 45 degrees, so a test can see whether a kind keeps that
// pose or clears it.
class StackTemplateTest : public ResourceTest {
 protected:
  StackTemplateTest() {
    for (const char* name : {"kafei", "xiong1", "xiong2"})
      WriteContent(std::string("Game/prefabs/ziyuan/") + name + ".json",
                   std::string(R"({"objects": [{"name": ")") + name +
                       R"(", "children": [{"name": "mesh", "transform": {"position": [0, 2, 0],
                       "rotation": [0, 45, 0]}}]}]})");
    // Balloons come in a bundle of colours; one is picked.
    WriteContent("Game/prefabs/ziyuan/qiqiu.json", R"({"objects": [{"name": "qiqiu",
      "components": [{"type": "ItemGroup", "fields": {"itemList": ["qiqiu/red", "qiqiu/blue"]}}],
      "children": [{"name": "red"}, {"name": "blue"}]}]})");
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    runtime.ForEachObject([&](GameObject& go) { n += go.name() == name; });
    return n;
  }
};

TEST_F(StackTemplateTest, AddCountMakesItemsFromTheKindsTemplate) {
  // A fixed seed makes the twelve picks repeatable; the test needs both bear templates to turn up
  // among them.
  RandomHelper::SetSeed(7);
  auto* bears = GameObject::Create("bears")->AddComponent<ItemLine>();
  bears->type = buildingType::bear;
  bears->AddCount(12);
  ASSERT_EQ(bears->itemList.size(), 12u);
  std::set<std::string> names;
  for (const Ref<GameObject>& item : bears->itemList) names.insert(item->name());
  EXPECT_EQ(names, (std::set<std::string>{"xiong1", "xiong2"}));

  // A bundle is added whole; kinds without goods make nothing.
  auto* balloons = GameObject::Create("balloons")->AddComponent<ItemLine>();
  balloons->type = buildingType::baloon;
  balloons->AddCount(1);
  ASSERT_EQ(balloons->itemList.size(), 1u);
  EXPECT_EQ(balloons->itemList[0]->name(), "qiqiu");
  auto* none = GameObject::Create("none")->AddComponent<ItemLine>();
  none->AddCount(2);
  EXPECT_TRUE(none->itemList.empty());
}

}  // namespace
}  // namespace fg::testing

namespace fg::testing {
namespace {

// A worker whose model holds the bear anchor on its body and the other two in its hands.
class WorkerTest : public RuntimeTest {
 protected:
  WorkerTest() {
    worker = GameObject::Create("worker");
    worker->transform()->set_position({10, 0, 10});
    model = GameObject::Create("model", worker->transform());
    animator = model->AddComponent<Animator>();
    body = GameObject::Create("body", model->transform());
    body->transform()->set_localPosition({0, 1, 0.5f});
    for (const char* name : {"handL", "handR"}) {
      GameObject* hand = GameObject::Create(name, model->transform());
      hand->transform()->set_localPosition({name[4] == 'L' ? -0.5f : 0.5f, 1.2f, 0.4f});
      // Tilted so that a stack which still took its rotation from the hand would fail the upright
      // checks.
      hand->transform()->set_localEulerAngles({30, 0, 10});
      hands.push_back(hand);
    }
    GameObject* bear = GameObject::Create("bearPos", body->transform());
    GameObject* coffee = GameObject::Create("coffeePos", hands[0]->transform());
    GameObject* balloon = GameObject::Create("balloonPos", hands[1]->transform());
    coffee->transform()->set_localPosition({0, 0.2f, 0.1f});
    worker_ = worker->AddComponent<playerWorker>();
    // Order matters: bear, coffee, balloon match the kinds and caps expected by index. The list is
    // filled after the worker is added, and the step below lets the set-up read it.
    worker_->ItemListPos = {bear, coffee, balloon};
    anchors = {bear, coffee, balloon};
    StepFrames(1);
  }
  GameObject* worker;
  GameObject* model;
  GameObject* body;
  Animator* animator;
  std::vector<GameObject*> hands;
  std::vector<GameObject*> anchors;
  playerWorker* worker_;
};

TEST_F(WorkerTest, SetUpGivesThreeStacksAndUprightHandStacksThatFollowTheHands) {
  EXPECT_EQ(playerWorker::instance.get(), worker_);
  ASSERT_NE(worker_->move.get(), nullptr);
  // The fixture adds no playerGatherMove, so it has to come from the worker's set-up, linked in
  // both directions.
  EXPECT_EQ(worker_->move.get(), worker->GetComponent<playerGatherMove>());
  EXPECT_EQ(worker_->move->player.get(), worker_);

  ASSERT_EQ(worker_->itemLine.size(), 3u);
  const buildingType kinds[] = {buildingType::bear, buildingType::coffee, buildingType::baloon};
  const int32_t caps[] = {15, 5, 3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(worker_->itemLine[i].get(), anchors[i]->GetComponent<ItemLine>());
    EXPECT_EQ(worker_->itemLine[i]->type, kinds[i]);
    EXPECT_EQ(worker_->itemLine[i]->maxNum, caps[i]);
  }

  // Hand stacks move under the body to stay upright, and a target left under the hand marks the
  // place to follow. Anchors 1 and 2 pair with hands 0 and 1.
  for (size_t i : {1u, 2u}) {
    Transform* anchor = anchors[i]->transform();
    EXPECT_EQ(anchor->parent(), body->transform());
    EXPECT_EQ(anchor->localRotation(), Quaternion::identity());
    auto* lock = anchors[i]->GetComponent<LockPos>();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->target);
    EXPECT_EQ(lock->target->transform()->parent(), hands[i - 1]->transform());
    EXPECT_EQ(lock->offset, Vector3::zero());
  }
  const Vector3 coffeeStart = anchors[1]->transform()->position();
  ExpectNear(anchors[1]->GetComponent<LockPos>()->target->transform()->position(), coffeeStart);

  // The hand swings: the stack follows it, and stays upright.
  hands[0]->transform()->set_localPosition({-0.5f, 1.6f, 0.8f});
  StepFrames(1);
  // The hand rose from 1.2 to 1.6 and moved forward from 0.4 to 0.8; with worker and model
  // unrotated that is (0, 0.4, 0.4) in world space.
  ExpectNear(anchors[1]->transform()->position(), coffeeStart + Vector3(0, 0.4f, 0.4f));
  EXPECT_EQ(anchors[1]->transform()->localRotation(), Quaternion::identity());
}

TEST_F(WorkerTest, CarriedCoffeeAndBalloonsLiftTheArmLayers) {
  ItemLine* coffee = worker_->GetItemLine(buildingType::coffee);
  ItemLine* balloons = worker_->GetItemLine(buildingType::baloon);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);

  worker_->AddItem(buildingType::coffee, GameObject::Create("cup"));
  // Weights are refreshed by the frame, so adding an item needs a step before it shows.
  StepFrames(1);
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);

  coffee->itemList.clear();
  worker_->AddItem(buildingType::baloon, GameObject::Create("balloon"));
  StepFrames(1);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(2), 0.7f);

  balloons->itemList.clear();
  worker_->AddItem(buildingType::bear, GameObject::Create("bear"));
  StepFrames(1);
  EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
}

TEST_F(WorkerTest, KindsHeDoesNotCarryFallBack) {
  ItemLine* bears = worker_->GetItemLine(buildingType::bear);
  EXPECT_EQ(worker_->GetItemLine(buildingType::ticket), bears);
  EXPECT_EQ(worker_->GetItemLine(buildingType::muma), bears);
  EXPECT_NE(worker_->GetItemLine(buildingType::coffee), bears);

  ExpectNear(worker_->GetPos(buildingType::ticket), worker->transform()->position());
  ExpectNear(worker_->GetPos(buildingType::baloon), anchors[2]->transform()->position());
  worker_->AddItem(buildingType::bear, GameObject::Create("bear"));
  // One bear is stacked, so the position lies one bear spacing of 0.5 above the anchor.
  ExpectNear(worker_->GetPos(buildingType::bear),
             anchors[0]->transform()->position() + Vector3(0, 0.5f, 0));

  GameObject* ticket = GameObject::Create("ticket");
  // AddItem does not share the lookup's fallback: the ticket stays unparented and the bear stack
  // keeps its one item.
  worker_->AddItem(buildingType::ticket, ticket);
  EXPECT_EQ(ticket->transform()->parent(), nullptr);
  EXPECT_EQ(bears->itemList.size(), 1u);
}

}  // namespace
}  // namespace fg::testing

namespace fg::testing {
namespace {

TEST_F(StackTemplateTest, LooseGoodsTakeOneItemOfABundleAndTheKindsPose) {
  GameObject* level = GameObject::Create("Level");
  // Loose goods are parented to this static root, so it is set before any are made.
  LevelInfoConfig::levelRoot = level->transform();

  GameObject* balloon = ItemLine::CreateOneItem(buildingType::baloon);
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->name() == "red" || balloon->name() == "blue") << balloon->name();
  // Moved out of its bundle, so it does not go when the bundle is destroyed.
  EXPECT_EQ(balloon->transform()->parent(), level->transform());
  EXPECT_EQ(balloon->transform()->localRotation(), Quaternion::identity());
  StepFrames(1);  // the bundle is gone, the chosen balloon stays
  EXPECT_EQ(CountNamed("qiqiu"), 0);
  EXPECT_FALSE(balloon->IsDestroying());

  GameObject* bear = ItemLine::CreateOneItem(buildingType::bear);
  ASSERT_NE(bear, nullptr);
  const Vector3 euler = bear->transform()->localEulerAngles();
  EXPECT_NEAR(euler.y, 250.0f, 1e-3f);  // -110
  Transform* mesh = bear->transform()->GetChild(0);
  // The mesh offset of 2 and turn of 45 from the template are cleared for bears, while coffee
  // keeps the offset below.
  EXPECT_EQ(mesh->localPosition(), Vector3::zero());
  EXPECT_EQ(mesh->localRotation(), Quaternion::identity());

  GameObject* cup = ItemLine::CreateOneItem(buildingType::coffee);
  ASSERT_NE(cup, nullptr);
  EXPECT_NEAR(cup->transform()->localEulerAngles().x, 340.0f, 1e-3f);  // -20
  EXPECT_EQ(cup->transform()->GetChild(0)->localPosition(), Vector3(0, 2, 0));

  EXPECT_EQ(ItemLine::CreateOneItem(buildingType::ticket), nullptr);
}

}  // namespace
}  // namespace fg::testing
