#pragma once
// What a player sees of the park, read without changing anything in it: where things stand,
// what the worker carries, what the HUD counter, the count bubbles and the price labels say,
// which pads and buttons show.
#include <cstdint>
#include <utility>
#include <vector>

#include "persistence/building_type.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameBuilding;
class GameObject;
class NextButtonUI;
class Runtime;
class ShopBuilding;
class UnlockFloorTrigger;
class shopLevelUPTrigger;

class PlayerSight {
 public:
  // How fast the worker walks before the warehouse's level-ups speed him up (world units a
  // second, as a player sees him go).
  static constexpr float kWalkPace = 15.0f;
  // How near a level-up pad's centre he walks to stand on it: well inside its plate.
  static constexpr float kPadReach = 4.0f;

  explicit PlayerSight(Runtime& runtime) : runtime_(runtime) {}

  Vector3 WorkerPosition() const;
  // The HUD money counter.
  int32_t Money() const;
  // Goods of a kind in the worker's arms.
  int32_t Carried(buildingType kind) const;
  // A stand's count bubble, "n/m" read as {n, m}; {0, 0} without a bubble.
  std::pair<int32_t, int32_t> Bubble(buildingType kind) const;
  // The open shop of a kind, the stock box of a kind, the start money pile (null when gone).
  ShopBuilding* Shop(buildingType kind) const;
  GameObject* StockBox(buildingType kind) const;
  GameObject* StartMoney() const;
  // The visible pad that opens a building of that kind, or null; every visible pad.
  UnlockFloorTrigger* UnlockPad(buildingType kind) const;
  std::vector<UnlockFloorTrigger*> UnlockPads() const;
  // The money a pad still asks, as its label shows it.
  static int32_t Price(const UnlockFloorTrigger& pad);
  static int32_t Price(const shopLevelUPTrigger& pad);
  // The open building of a kind (a shop or the warehouse), and its visible level-up pad.
  GameBuilding* Building(buildingType kind) const;
  shopLevelUPTrigger* LevelUpPad(buildingType kind) const;
  // The stand whose gold stack offers the prize wheel, or null.
  ShopBuilding* OfferedStand() const;
  // The spin button of a prize wheel on the screen, or null.
  GameObject* SpinButton() const;

  // Garbage lying in the park (not yet touched), nearest to the worker first.
  std::vector<GameObject*> Garbage() const;
  // Pieces still in the level: lying about, in the bag or in the air.
  int32_t GarbageLeft() const;
  // Pieces on the worker's back.
  int32_t BagCount() const;
  GameObject* Station() const;
  // The next-level button while it shows, or null.
  NextButtonUI* NextButton() const;

 protected:
  Runtime& runtime_;
};

}  // namespace fg
