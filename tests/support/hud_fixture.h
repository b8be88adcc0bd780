#pragma once
// A runtime with a fresh save, tuning rows and the player's progress, a main camera at the
// origin looking along +z, and the HUD canvas with its money counter.
#include "runtime/runtime_fixture.h"
#include "support/scoped_store.h"

namespace fg::testing {

class HudTest : public RuntimeTest {
 protected:
  static constexpr Vector3 kCounterPos{900, 1800, 0};

  HudTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    camera = cam->AddComponent<Camera>();

    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* counter = GameObject::Create("GoldPoint", canvas->transform());
    moneyImage = GameObject::Create("moneyImage", counter->transform());
    moneyImage->transform()->set_position(kCounterPos);
    moneyImage->AddComponent<Image>();
    moneyText = GameObject::Create("text", counter->transform())->AddComponent<Text>();
    goldUI = counter->AddComponent<GoldPointUI>();
    goldUI->moneyImage = moneyImage;
    goldUI->text = moneyText;
  }
  ~HudTest() override { EventDispacher::GetInstance().Clear(); }

  // Tuning rows for every kind, then the progress holder reading `gold` from the save.
  PlayerData* LoadProgress(int32_t gold) {
    store->SetInt("GoldPoint", gold);
    {
      AwakeBatch batch;
      auto* config = GameObject::Create("Config")->AddComponent<GameDataConfig>();
      for (int32_t k = 0; k <= 6; ++k) {
        shopGameData row;
        row.type = static_cast<buildingType>(k);
        config->shopDatas.push_back(row);
      }
    }
    progress = GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    return progress;
  }

  ScopedPreferenceStore store;
  PlayerData* progress = nullptr;
  Camera* camera;
  GameObject* canvas;
  GameObject* moneyImage;
  Text* moneyText;
  GoldPointUI* goldUI;
};

}  // namespace fg::testing
