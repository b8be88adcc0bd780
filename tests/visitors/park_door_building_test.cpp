#include <gtest/gtest.h>

#include <vector>

#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

constexpr const char* kWalkingVisitor = R"({"objects": [{"name": "NPC_AI",
  "components": [{"type": "NavMeshAgent"}, {"type": "AgentMove"}]}]})";
constexpr const char* kAgentless = R"({"objects": [{"name": "NPC_AI",
  "components": [{"type": "AgentMove"}]}]})";
constexpr const char* kProbe = R"({"objects": [{"name": "NPC_AITest",
  "components": [{"type": "NavMeshAgent", "enabled": false}]}]})";

// A gate on a square of walkable ground, counting the visitors it makes frame by frame.
class ParkDoorTest : public ResourceTest {
 protected:
  void SetUp() override {
    RandomHelper::SetSeed(7);
    WriteContent("Prefab/NPC_AITest.json", kProbe);
    auto* config = GameObject::Create("config")->AddComponent<GameDataConfig>();
    config->NPCCreateTime = 2.0f;
    config->NPCCreatCount = TwoInt{2, 2};
    registry = GameObject::Create("level")->AddComponent<BuildingManager>();
  }
  void Ground() {
    GameObject* g = GameObject::Create("ground");
    g->transform()->set_position({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->set_size({60, 1, 60});
    g->AddComponent<NavMeshSource>();
  }
  ParkDoorBuilding* Gate() {
    GameObject* go = GameObject::Create("gate", registry->transform());
    GameObject* born = GameObject::Create("born", go->transform());
    born->transform()->set_position({-10, 0, 5});
    GameObject* exit = GameObject::Create("exit", go->transform());
    exit->transform()->set_position({10, 0, 5});
    auto* gate = go->AddComponent<ParkDoorBuilding>();
    gate->npcBornPos = born;
    gate->npcOutToParkPos = exit;
    return gate;
  }
  int Visitors() const {
    int n = 0;
    for (Transform* child : registry->transform()->children())
      if (child->gameObject()->name() == "NPC_AI" && !child->gameObject()->IsDestroying()) ++n;
    return n;
  }
  // Frame times (from the gate's first frame) at which visitors appeared, one entry each.
  std::vector<float> RunFor(float seconds) {
    std::vector<float> born;
    int seen = Visitors();
    for (int frame = 1; frame * kFrame <= seconds + 1e-4f; ++frame) {
      StepFrames(1);
      for (int now = Visitors(); seen < now; ++seen) born.push_back(frame * kFrame);
    }
    return born;
  }
  BuildingManager* registry = nullptr;
};

TEST_F(ParkDoorTest, WavesOfTwoComeFromTheTimerAndTheDelayedFirstWave) {
  WriteContent("Prefab/NPC_AI.json", kWalkingVisitor);
  Ground();
  ParkDoorBuilding* gate = Gate();
  const std::vector<float> born = RunFor(9.3f);
  EXPECT_EQ(registry->door.get(), gate);
  ASSERT_TRUE(gate->probeAgent());
  EXPECT_FALSE(gate->probeAgent()->enabled());
  EXPECT_FLOAT_EQ(gate->bornCD().mMax, 2.0f);

  // The timer's wave at 2 s, the delayed one at 3 s restarting the timer, then every 2 s. The
  // first frame counts as time 0; a delayed call runs on the frame after it comes due.
  const float waves[] = {2.0f, 3.0f, 5.0f, 7.0f, 9.0f};
  ASSERT_EQ(born.size(), 9u) << "by 9.3 s the wave at 9 s has made only its first visitor";
  for (size_t i = 0; i < born.size(); ++i) {
    const float expected = waves[i / 2] + (i % 2 == 1 ? 0.5f : 0.0f);
    SCOPED_TRACE(i);
    EXPECT_GE(born[i], expected);
    EXPECT_LE(born[i], expected + 0.2f + 2 * kFrame);
  }
  // Visitors stand on the floor under the spawn point.
  for (Transform* child : registry->transform()->children())
    if (child->gameObject()->name() == "NPC_AI") {
      EXPECT_NEAR(child->position().x, -10.0f, 1e-3f);
      EXPECT_NEAR(child->position().z, 5.0f, 1e-3f);
    }
}

TEST_F(ParkDoorTest, VisitorsDueBeforeTheMeshExistsAreDropped) {
  WriteContent("Prefab/NPC_AI.json", kWalkingVisitor);
  ParkDoorBuilding* gate = Gate();
  EXPECT_TRUE(RunFor(2.25f).empty());  // the first visitor of the wave at 2 s finds no mesh
  EXPECT_FALSE(gate->isNavMeshReady());
  Ground();  // built at the end of this frame
  const std::vector<float> born = RunFor(0.5f);
  ASSERT_EQ(born.size(), 1u);  // the second of the wave, due at 2.5 s
  EXPECT_TRUE(gate->isNavMeshReady());
  EXPECT_TRUE(gate->lastHit().hit);
}

TEST_F(ParkDoorTest, TemplateWithoutAnAgentIsReportedOnceAndLetsNobodyIn) {
  WriteContent("Prefab/NPC_AI.json", kAgentless);
  Ground();
  LogCapture log;
  Gate();
  RunFor(6.0f);
  StepFrames(1);
  EXPECT_EQ(Visitors(), 0);
  int reports = 0;
  for (const LogLine& line : log.lines())
    if (line.text.find("Prefab/NPC_AI: the visitor template has no NavMeshAgent (AgentMove field "
                       "agent)") != std::string::npos)
      ++reports;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace fg::testing
