#include <gtest/gtest.h>

#include <cmath>

#include "visitors/visitor_fixture.h"

namespace fg::testing {
namespace {

// Asks its queue for the next served visitor every frame, as a selling shop does while it has
// stock; switched off it stands for a shop without stock.
class ServiceAsker : public Component {
 public:
  Ref<NPCLine> line;
  std::vector<Ref<GameObject>> served;
  std::vector<int> servedFrames;
  int frame = 0;
  void Update() override {
    ++frame;
    if (GameObject* v = line->CheckUpdateNextSell()) {
      served.emplace_back(v);
      servedFrames.push_back(frame);
    }
  }
};

class NPCLineTest : public VisitorTest {
 protected:
  ServiceAsker* Asker(NPCLine* line) {
    auto* asker = GameObject::Create("shop")->AddComponent<ServiceAsker>();
    asker->line = line;
    return asker;
  }
  static std::string State(NpcAI* v) { return v->animator()->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(NPCLineTest, SlotsRunDownTheAnchorsForwardWithAFreshGapEachTime) {
  NPCLine* line = MakeLine({10, 0, 0}, Vector3::right());
  EXPECT_EQ(line->GetPos(0), Vector3(10, 0, 0));
  struct Slot {
    int index;
    float from, to;
  };
  for (Slot s : {Slot{1, 6.5f, 7.0f}, Slot{2, 12.0f, 12.5f}, Slot{9, 50.5f, 51.0f}}) {
    float low = 1e9f, high = -1e9f;
    for (int draw = 0; draw < 200; ++draw) {
      const Vector3 p = line->GetPos(s.index);
      EXPECT_NEAR(p.z, 0.0f, 1e-4f);
      low = std::min(low, p.x - 10.0f);
      high = std::max(high, p.x - 10.0f);
    }
    SCOPED_TRACE(s.index);
    EXPECT_GE(low, s.from);
    EXPECT_LT(high, s.to);
    EXPECT_GT(high - low, 0.3f);  // drawn again on every call
  }
}

TEST_F(NPCLineTest, EmptyQueueHandsOverNobodyAndKeepsItsTimer) {
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::forward());
  StepFrames(1);
  line->sellCD.mLeft = 1.25f;
  EXPECT_EQ(line->CheckUpdateNextSell(), nullptr);
  EXPECT_EQ(line->GetNextSellNPC(), nullptr);
  EXPECT_EQ(line->GetFirstNPC(), nullptr);
  EXPECT_EQ(line->RemoveFirstNPC(), nullptr);
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, 1.25f);
}

// sellTime 5: the first visitor's time counts only on frames on which it stands at the front
// and the shop asks; after a service the others wait 1.5 s before moving up, and the new first
// visitor's order starts where it stands.
TEST_F(NPCLineTest, TimedServiceCountsStandingFramesOnlyAndTheRestMoveUpLater) {
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::forward());
  line->sellTime = 5.0f;
  auto* stand = GameObject::Create("stand")->AddComponent<ShopBuilding>();
  stand->set_enabled(false);
  stand->bType = buildingType::coffee;
  line->shop = stand;
  StepFrames(1);
  EXPECT_FLOAT_EQ(line->sellCD.mMax, 5.0f);

  NpcAI* first = MakeVisitor({0, 0, 20});
  NpcAI* second = MakeVisitor({3, 0, 25});
  line->AddToLine(first);
  line->AddToLine(second);
  EXPECT_EQ(first->line.get(), line);
  ServiceAsker* shop = Asker(line);

  StepFrames(30);  // walking: no order, no time
  EXPECT_FALSE(first->agent->IsMoveEnd());
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, 0.0f);
  EXPECT_EQ(first->currentEmoji(), nullptr);
  for (int i = 0; i < 600 && !first->currentEmoji(); ++i) StepFrames(1);
  // The order starts on its first standing frame, with one frame of service time run.
  EXPECT_TRUE(first->agent->IsMoveEnd());
  EXPECT_TRUE(State(first) == "talk1" || State(first) == "talk2") << State(first);
  ASSERT_TRUE(first->currentEmoji());
  EXPECT_EQ(first->currentEmoji()->name(), "emoji_qp_kafei");
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, kFrame);
  const int orderFrame = shop->frame;
  const Ref<GameObject> order = first->currentEmoji();
  WalkUntilStill({second});
  StepFrames(30);
  EXPECT_EQ(first->currentEmoji(), order.get()) << "the order starts once per service";

  shop->set_enabled(false);  // no stock: nobody asks, the timer stands
  const float ran = line->sellCD.mLeft;
  StepFrames(120);
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, ran);
  shop->set_enabled(true);

  for (int i = 0; i < 400 && shop->served.empty(); ++i) StepFrames(1);
  ASSERT_EQ(shop->served.size(), 1u);
  EXPECT_EQ(shop->served[0].get(), first->gameObject());
  const int standingFrames = shop->servedFrames[0] - orderFrame + 1;  // it was off meanwhile
  EXPECT_NEAR(standingFrames, 300, 1);                                // 5 s of 1/60 s frames
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, 0.0f);
  EXPECT_EQ(line->GetFirstNPC(), second->gameObject());
  EXPECT_EQ(first->line.get(), line);  // the visitor clears it when it moves on

  // The new first visitor stands behind for 1.5 s, ordering and being served where it is.
  const Vector3 waiting = second->transform()->position();
  StepFrames(1);
  EXPECT_TRUE(State(second) == "talk1" || State(second) == "talk2");
  StepFrames(80);
  EXPECT_TRUE(second->transform()->position().Equals(waiting));
  EXPECT_GT(line->sellCD.mLeft, 1.2f);
  StepFrames(15);  // past 1.5 s: it walks to the front and its time pauses on the way
  EXPECT_FALSE(second->agent->IsMoveEnd());
  const float paused = line->sellCD.mLeft;
  StepFrames(5);
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, paused);
  WalkUntilStill({second});
  EXPECT_LT(Flat(second->transform()->position(), line->GetPos(0)), 1.0f);
  EXPECT_EQ(shop->served.size(), 1u);
}

TEST_F(NPCLineTest, LeavingTheMiddleOrAnotherQueueRespacesAtOnce) {
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::forward());
  NPCLine* other = MakeLine({40, 0, 0}, Vector3::forward(), "other");
  line->MaxNum = 2;
  NpcAI* v[3] = {MakeVisitor({0, 0, 1}), MakeVisitor({0, 0, 8}), MakeVisitor({0, 0, 14})};
  for (NpcAI* ai : v) line->AddToLine(ai);
  EXPECT_EQ(line->GetNPCLineCount(), 3);  // a full queue still takes a visitor
  EXPECT_TRUE(line->IsLineMaxed());
  const float third = Flat(v[2]->agent->targetPos, {0, 0, 0});
  EXPECT_GE(third, 12.0f);
  EXPECT_LT(third, 12.5f);
  WalkUntilStill({v[0], v[1], v[2]});

  line->RemoveNPCFromLine(v[1]->gameObject());
  ASSERT_EQ(line->GetNPCLineCount(), 2);
  EXPECT_EQ(v[2]->agent->moveState(), AgentMoveState::moving);
  const float moved = Flat(v[2]->agent->targetPos, {0, 0, 0});
  EXPECT_GE(moved, 6.5f);
  EXPECT_LT(moved, 7.0f);
  EXPECT_EQ(v[0]->agent->moveState(), AgentMoveState::moving);  // even the one at the front
  EXPECT_EQ(v[0]->agent->agent->avoidancePriority(), 30);
  EXPECT_EQ(v[2]->agent->agent->avoidancePriority(), 31);
  line->RemoveNPCFromLine(v[1]->gameObject());  // not queued: nothing happens
  EXPECT_EQ(line->GetNPCLineCount(), 2);

  WalkUntilStill({v[0], v[2]});
  other->AddToLine(v[0]);  // changing queues re-spaces the one left
  EXPECT_EQ(v[0]->line.get(), other);
  EXPECT_EQ(line->GetFirstNPC(), v[2]->gameObject());
  EXPECT_EQ(v[2]->agent->targetPos, line->GetPos(0));
  EXPECT_EQ(v[0]->agent->targetPos, Vector3(40, 0, 0));
}

TEST_F(NPCLineTest, RidesTakeTheFirstVisitorOnceItStands) {
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::forward());
  NpcAI* a = MakeVisitor({0, 0, 15});
  NpcAI* b = MakeVisitor({0, 0, 30});
  line->AddToLine(a);
  line->AddToLine(b);
  StepFrames(1);
  EXPECT_EQ(line->GetNextSellNPC(), nullptr);
  WalkUntilStill({a, b});
  const float timer = line->sellCD.mLeft;
  EXPECT_EQ(line->GetNextSellNPC(), a->gameObject());
  EXPECT_EQ(line->GetFirstNPC(), b->gameObject());
  EXPECT_EQ(b->agent->moveState(), AgentMoveState::stoped);  // no re-spacing
  EXPECT_FLOAT_EQ(line->sellCD.mLeft, timer);
}

TEST_F(NPCLineTest, QueuedVisitorsTurnToFaceUpTheQueue) {
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::right());
  NpcAI* v = MakeVisitor({0, 0, 0});
  line->AddToLine(v);
  StepFrames(200);
  EXPECT_GT(Vector3::Dot(v->transform()->forward(), Vector3::left()), 0.99f);
}

TEST_F(NPCLineTest, QueueWithoutSlotsSaysSoAndCountsAsFull) {
  LogCapture log;
  NPCLine* line = MakeLine({0, 0, 0}, Vector3::forward(), "coffeeLine");
  line->MaxNum = 0;
  StepFrames(2);
  EXPECT_TRUE(log.Contains("NPCLine coffeeLine: field MaxNum is 0")) << log.lines().size();
  EXPECT_TRUE(line->IsLineMaxed());
}

}  // namespace
}  // namespace fg::testing
