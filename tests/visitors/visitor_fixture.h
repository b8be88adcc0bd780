#pragma once
// Walking ground, visitor bodies and bubbles in a temporary content folder, and visitors made
// the way the gate makes them.
#include <string>

#include "runtime/resources/resource_fixture.h"

namespace fg::testing {

// A body with the visitor's states and a right-hand bone, and a bubble with its "root".
constexpr const char* kTestBody = R"({"objects": [{"name": "body",
  "components": [{"type": "Animator"}],
  "children": [{"name": "Hips", "transform": {"position": [0, 1, 0]},
                "children": [{"name": "RightHand", "transform": {"position": [1, 0.5, 0]}}]}]}]})";
constexpr const char* kTestBubble = R"({"objects": [{"name": "bubble",
  "children": [{"name": "root", "transform": {"position": [0, -1, 0]}}]}]})";

class VisitorTest : public ResourceTest {
 protected:
  VisitorTest() {
    RandomHelper::SetSeed(21);
    WriteContent("Test/body.json", kTestBody);
    for (const char* name : {"emoji01", "emoji02", "emoji03", "qp_kafei", "qp_xiong", "qp_qiqiu"})
      WriteContent(std::string("Game/prefabs/emoji/") + name + ".json", kTestBubble);
    GameObject* config = GameObject::Create("config");
    config->AddComponent<GameDataConfig>()->NPCMoveTimeOut = 10.0f;
    config->AddComponent<FileConfig>()->npcs = {"Test/body"};
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->set_size({200, 1, 200});
    ground->AddComponent<NavMeshSource>();
    StepFrames(1);  // the mesh is built at the end of the first frame
  }

  // A visitor standing at `at`; with `thinking` false its own mind stays off, so the test
  // alone moves it between queues.
  NpcAI* MakeVisitor(Vector3 at, bool thinking = false) {
    GameObject* go = GameObject::Create("visitor");
    go->transform()->set_position(at);
    go->AddComponent<NavMeshAgent>();
    NpcAI* ai = go->AddComponent<NpcAI>();
    if (!thinking) ai->set_enabled(false);
    ai->agent->Warp(at);
    return ai;
  }
  // A queue anchor at `at` whose queue runs along `down`.
  NPCLine* MakeLine(Vector3 at, Vector3 down, const std::string& name = "anchor") {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    go->transform()->set_forward(down);
    return go->AddComponent<NPCLine>();
  }
  // The registry with a gate whose exit point is at `exit` (the gate itself makes nobody).
  BuildingManager* MakeRegistry(Vector3 exit = {-80, 0, -80}) {
    GameObject* level = GameObject::Create("level");
    auto* registry = level->AddComponent<BuildingManager>();
    GameObject* gate = GameObject::Create("gate", level->transform());
    auto* door = gate->AddComponent<ParkDoorBuilding>();
    door->set_enabled(false);
    GameObject* out = GameObject::Create("exit", gate->transform());
    out->transform()->set_position(exit);
    door->npcOutToParkPos = out;
    registry->door = door;
    return registry;
  }
  // A registered shop of that kind whose queues stand at `at`, 10 units apart across, each
  // taking `maxNum` visitors. Its own first frame does not run: the test serves its queues.
  ShopBuilding* MakeShop(BuildingManager* registry, buildingType kind, Vector3 at, int queues = 1,
                         int maxNum = 10) {
    GameObject* go = GameObject::Create(ToString(kind), registry->transform());
    auto* shop = go->AddComponent<ShopBuilding>();
    shop->set_enabled(false);
    shop->bType = kind;
    GameObject* pile = GameObject::Create("pile", go->transform());
    pile->transform()->set_position(at + Vector3(-10, 0, 0));
    shop->goldPosOBJ.emplace_back(pile);
    for (int q = 0; q < queues; ++q) {
      NPCLine* line = MakeLine(at + Vector3(10.0f * q, 0, 0), Vector3::back(), "queue");
      line->transform()->SetParent(go->transform(), true);
      line->MaxNum = maxNum;
      line->shop = shop;
      shop->paiduiOBJ.emplace_back(line->gameObject());
      shop->npcLineList.emplace_back(line);
    }
    registry->AddShoopToManger(shop);
    return shop;
  }
  // Fills each queue of the shop with visitors that stay put.
  void Fill(ShopBuilding* shop) {
    for (const Ref<NPCLine>& line : shop->npcLineList)
      while (!line->IsLineMaxed()) line->AddToLine(MakeVisitor(line->transform()->position()));
  }
  static float Flat(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
  }
  // Steps until every visitor has stopped walking (at most `limit` frames).
  void WalkUntilStill(std::initializer_list<NpcAI*> visitors, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      bool still = true;
      for (NpcAI* v : visitors) still = still && v->agent->IsMoveEnd();
      if (still) return;
      StepFrames(1);
    }
    FAIL() << "visitors still walking after " << limit << " frames";
  }
};

}  // namespace fg::testing
