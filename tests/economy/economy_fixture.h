#pragma once
// Goods, money and bubble templates in a temporary content folder, tuning and progress on an
// in-memory save, and stands, stacks and a worker built the way the park builds them.
#include <string>
#include <vector>

#include "support/scoped_store.h"
#include "visitors/visitor_fixture.h"

namespace fg::testing {

class EconomyTest : public VisitorTest {
 protected:
  EconomyTest() {
    for (const char* path :
         {"Game/prefabs/prefabs/Money01", "Game/prefabs/ziyuan/kafei", "Game/prefabs/ziyuan/xiong1",
          "Game/prefabs/ziyuan/xiong2", "Game/prefabs/ziyuan/qiqiu"}) {
      const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
      WriteContent(std::string(path) + ".json", R"({"objects": [{"name": ")" + name + R"("}]})");
    }
    WriteContent("roadCube/level/GoldTrigger.json", R"({"objects": [{"name": "GoldTrigger",
      "tag": "gold", "components": [{"type": "GoldTrigger"}]}]})");
    WriteContent("Game/prefabs/emoji/qipao01.json", R"({"objects": [{"name": "qipao01",
      "children": [{"name": "root"}, {"name": "count", "components": [{"type": "TextMesh"}]}]}]})");
    WriteContent("Game/prefabs/emoji/qp_zhuanpan.json", R"({"objects": [{"name": "qp_zhuanpan",
      "children": [{"name": "root", "transform": {"position": [0, -1, 0]}}]}]})");
    WriteContent("prefabs/UI/loadingUI.json", R"({"objects": [{"name": "loadingUI",
      "children": [{"name": "ring", "components": [{"type": "Image"}]}]}]})");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::Create("LoadingUI", canvas->transform());
    // Stands: capacity 10 + 2 per level, 2 s service, 10 money per collected piece.
    GameDataConfig* tuning = GameDataConfig::instance.get();
    for (buildingType kind : {buildingType::ticket, buildingType::coffee, buildingType::bear,
                              buildingType::baloon, buildingType::muma, buildingType::cangKu}) {
      shopGameData row;
      row.type = kind;
      row.itemCount = 0;
      row.buyTime = 2.0f;
      tuning->shopDataDic[kind] = std::make_shared<shopGameData>(row);
    }
    player = GameObject::Create("progress")->AddComponent<PlayerData>();
    registry = MakeRegistry();
  }

  // A goods stand (or any shop) with three pile anchors, `queues` queues along x, a count bubble
  // and a drop pad; its first frame has run.
  ShopBuilding* MakeStand(buildingType kind, int queues = 1, Vector3 at = {0, 0, 0}) {
    GameObject* go = GameObject::Create(ToString(kind), registry->transform());
    go->transform()->set_position(at);
    go->SetActive(false);  // the fields are set before the shop wakes
    auto* shop = go->AddComponent<ShopBuilding>();
    shop->bType = kind;
    for (int i = 0; i < 3; ++i) {
      GameObject* pile = GameObject::Create("gold" + std::to_string(i), go->transform());
      pile->transform()->set_position(at + Vector3(-10, 0, 2.0f * i));
      shop->goldPosOBJ.emplace_back(pile);
    }
    for (int q = 0; q < queues; ++q) {
      GameObject* anchor = GameObject::Create("queue", go->transform());
      anchor->transform()->set_position(at + Vector3(10.0f * q, 0, -5));
      anchor->transform()->set_forward(Vector3::back());
      shop->paiduiOBJ.emplace_back(anchor);
    }
    GameObject* ring = GameObject::Create("loadingPos", go->transform());
    ring->transform()->set_position(at + Vector3(0, 15, -8));
    shop->loadingPos = ring;
    GameObject* count = GameObject::Create("countPos", go->transform());
    count->transform()->set_position(at + Vector3(0, 20, 0));
    shop->countPos = count;
    GameObject* pad = GameObject::Create("dropPad", go->transform());
    pad->transform()->set_position(at + Vector3(15, 0, 0));
    GameObject* drop = GameObject::Create("itemPos", pad->transform());
    drop->transform()->set_position(at + Vector3(15, 3, 0));
    pad->AddComponent<ShopBuildingTrigger>()->shopAddItemPos = drop;
    go->SetActive(true);
    StepFrames(1);
    return shop;
  }

  // The park worker with his three stacks, standing at `at`.
  playerWorker* MakeWorker(Vector3 at = {30, 0, 0}) {
    GameObject* go = GameObject::Create("worker");
    go->transform()->set_position(at);
    go->SetActive(false);
    auto* worker = go->AddComponent<playerWorker>();
    for (const char* name : {"bearPos", "coffeePos", "balloonPos"}) {
      GameObject* anchor = GameObject::Create(name, go->transform());
      anchor->transform()->set_position(at + Vector3(0, 5, 1));
      worker->ItemListPos.emplace_back(anchor);
    }
    go->SetActive(true);
    StepFrames(1);
    return worker;
  }

  // Steps physics steps (one per frame of 0.02 s).
  void StepPhysics(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(0.02f);
  }

  ScopedPreferenceStore save;
  PlayerData* player = nullptr;
  BuildingManager* registry = nullptr;
};

}  // namespace fg::testing
