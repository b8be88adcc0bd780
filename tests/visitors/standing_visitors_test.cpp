// A park where nobody is served: once the visitors stand in their queues, the frame leaves them
// alone. Counted through the runtime's work probe: no transform of theirs is written and none
// of their components is called, except a body's idle timer on the frame its period ends.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "visitors/visitor_fixture.h"

namespace fg::testing {
namespace {

// The fixture's body with the idle variation of the shipped ones.
constexpr const char* kIdleBody = R"({"objects": [{"name": "body",
  "components": [{"type": "Animator"}, {"type": "npcAnimation"}],
  "children": [{"name": "Hips", "transform": {"position": [0, 1, 0]},
                "children": [{"name": "RightHand", "transform": {"position": [1, 0.5, 0]}}]}]}]})";

class StandingVisitorsTest : public VisitorTest {
 protected:
  StandingVisitorsTest() {
    WriteContent("Test/idle_body.json", kIdleBody);
    FileConfig::instance->npcs = {"Test/idle_body"};
  }

  // Everything of the visitors' trees.
  static void Collect(const Transform* t, std::set<const Object*>& into) {
    into.insert(t);
    for (const auto& c : t->gameObject()->components()) into.insert(c.get());
    for (const Transform* child : t->children()) Collect(child, into);
  }
};

TEST_F(StandingVisitorsTest, QueuedVisitorsCostNoWorkOnceTheyStand) {
  BuildingManager* registry = MakeRegistry();
  ShopBuilding* shop = MakeShop(registry, buildingType::coffee, {20, 0, 20}, 2, 4);
  std::vector<NpcAI*> visitors;
  for (int i = 0; i < 8; ++i) visitors.push_back(MakeVisitor({-20.0f + 2.0f * i, 0, -20}, true));
  StepFrames(1);  // their first frame puts each in a queue
  for (NpcAI* v : visitors) ASSERT_NE(v->line.get(), nullptr);
  WalkUntilStill({visitors[0], visitors[1], visitors[2], visitors[3], visitors[4], visitors[5],
                  visitors[6], visitors[7]});
  StepFrames(300);  // they turn to face up their queues, and the idle timers start over

  std::set<const Object*> theirs;
  for (NpcAI* v : visitors) Collect(v->transform(), theirs);
  std::vector<const Transform*> written;
  std::map<std::string, int> calls;  // by component type
  std::map<const Component*, int> idleCalls;
  runtime.set_workProbe(
      {[&](const Transform& t) {
         if (theirs.count(&t)) written.push_back(&t);
       },
       [&](const Component& c) {
         if (!theirs.count(&c)) return;
         ++calls[typeid(c).name()];
         if (dynamic_cast<const npcAnimation*>(&c)) ++idleCalls[&c];
       }});
  constexpr int kFrames = 1200;  // 20 s: four idle periods of 5 s
  StepFrames(kFrames);
  runtime.set_workProbe({});

  EXPECT_TRUE(written.empty()) << written.size() << " writes, the first to "
                               << written.front()->gameObject()->name();
  for (const auto& [type, n] : calls)
    if (type != typeid(npcAnimation).name()) ADD_FAILURE() << n << " calls of " << type;
  for (const auto& [timer, n] : idleCalls) EXPECT_LE(n, kFrames / 300 + 1);
  // Still queued, still facing up their queues, and the queue still serves them.
  for (NpcAI* v : visitors) {
    ASSERT_NE(v->line.get(), nullptr);
    EXPECT_FALSE(v->animator()->GetBool("moving"));
    const Vector3 up = -v->line->transform()->forward();
    EXPECT_GT(Vector3::Dot(v->transform()->forward(), up), 0.99f);
  }
  NPCLine* first = shop->npcLineList[0].get();
  GameObject* served = nullptr;
  for (int i = 0; i < 600 && !served; ++i) {
    served = first->CheckUpdateNextSell();
    StepFrames(1);
  }
  ASSERT_NE(served, nullptr);
  served->GetComponent<NpcAI>()->MoveToNext();
  StepFrames(5);
  // The one sent on walks again: its agent and mind are called, its transform moves.
  EXPECT_TRUE(served->GetComponent<NpcAI>()->animator()->GetBool("moving"));
}

}  // namespace
}  // namespace fg::testing
