#pragma once
// Rides built the way the park builds them, on the economy fixture's ground: a carousel with a
// ring of seats and a Ferris wheel with its cabins, each a shop of its kind with one queue.
#include <cmath>
#include <string>
#include <vector>

#include "economy/economy_fixture.h"

namespace fg::testing {

class RideTest : public EconomyTest {
 protected:
  // The tuning row of a ride: `capacity` at level 1, `perLevel` more per level.
  void TuneRide(buildingType kind, int32_t capacity, int32_t perLevel) {
    shopGameData row;
    row.type = kind;
    row.itemCount = capacity;
    row.itemCountMax = capacity;
    row.levelUPCount = perLevel;
    GameDataConfig::instance->shopDataDic[kind] = std::make_shared<shopGameData>(row);
  }

  // A carousel at the origin whose platform carries `seats` seats on a ring of radius 8.
  MumaPlay* MakeCarousel(int32_t capacity, int seats) {
    TuneRide(buildingType::muma, capacity, 1);
    carousel = MakeStand(buildingType::muma, 1, {0, 0, -20});
    GameObject* platform = GameObject::Create("platform", carousel->transform());
    for (int i = 0; i < seats; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(seats);
      GameObject* seat = GameObject::Create("seat" + std::to_string(i), platform->transform());
      seat->transform()->set_position({8.0f * std::sin(a), 0, 8.0f * std::cos(a)});
      GameObject* point = GameObject::Create("point", seat->transform());
      point->transform()->set_localPosition({0, 1, 0});
      point->transform()->set_forward({std::cos(a), 0, -std::sin(a)});
      seat->AddComponent<MumaSeat>();
    }
    auto* play = platform->AddComponent<MumaPlay>();
    StepFrames(1);
    return play;
  }

  // A Ferris wheel whose axle stands 12 above the ground at z = 20, with `cabins` cabins on a
  // rim of radius 10 (door, body, seat point), the bottom point under the bottom door and the
  // boarding point beside it.
  motianlunPlay* MakeFerrisWheel(int32_t capacity, int cabins) {
    TuneRide(buildingType::motianlun, capacity, 0);
    wheelShop = MakeStand(buildingType::motianlun, 1, {20, 0, 0});
    GameObject* wheel = GameObject::Create("wheel", wheelShop->transform());
    wheel->SetActive(false);
    wheel->transform()->set_position({0, 12, 20});
    for (int i = 0; i < cabins; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(cabins);
      GameObject* cabin = GameObject::Create("cabin" + std::to_string(i), wheel->transform());
      cabin->transform()->set_localPosition({10.0f * std::sin(a), -10.0f * std::cos(a), 0});
      GameObject::Create("door", cabin->transform())->transform()->set_localPosition({0, -1, -2});
      GameObject::Create("body", cabin->transform());
      GameObject::Create("seat", cabin->transform())->transform()->set_localPosition({0, -1, 0});
      cabin->AddComponent<motianlunSeat>();
    }
    GameObject* down = GameObject::Create("downPos", wheelShop->transform());
    down->transform()->set_position({0, 1, 18});
    GameObject* up = GameObject::Create("upPos", wheelShop->transform());
    up->transform()->set_position({5, 0, 12});
    auto* play = wheel->AddComponent<motianlunPlay>();
    play->DownPos = down;
    play->UpPos = up;
    wheel->SetActive(true);
    StepFrames(1);
    return play;
  }

  // `n` visitors queued at the ride, standing at its queue's front already.
  std::vector<NpcAI*> Queue(ShopBuilding* ride, int n) {
    std::vector<NpcAI*> visitors;
    NPCLine* line = ride->npcLineList[0].get();
    for (int i = 0; i < n; ++i) {
      NpcAI* v = MakeVisitor(line->transform()->position() + Vector3(0, 0, -1.0f * i));
      line->AddToLine(v);
      visitors.push_back(v);
    }
    return visitors;
  }

  ShopBuilding* carousel = nullptr;
  ShopBuilding* wheelShop = nullptr;
};

}  // namespace fg::testing
