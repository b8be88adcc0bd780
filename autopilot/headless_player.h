#pragma once
// A player without a screen: plays the park through the pointer only (press, drag, release), as
// a person would with a finger on the phone, and reads the park the way a person sees it: where
// things stand, what the worker carries, what the HUD counter and the count bubbles say. It lets
// game time pass by stepping the runtime one frame at a time.
//
// Walking plans a route over a 5-unit grid of the places the worker can stand (floor under
// foot, no wall close by), measured afresh when the park has changed, and drags the finger
// toward the next point of the route every frame (PointerWalk).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autopilot/finger.h"
#include "persistence/building_type.h"
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameBuilding;
class GameObject;
class NextButtonUI;
class Runtime;
class Selectable;
class ShopBuilding;
class UnlockFloorTrigger;
class shopLevelUPTrigger;

class HeadlessPlayer {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Spacing of the route grid, and the clearance kept from walls (world units).
  static constexpr float kRouteStep = 5.0f;
  static constexpr float kWallClearance = 3.0f;
  // How fast the worker walks before the warehouse's level-ups speed him up (world units a
  // second, as a player sees him go).
  static constexpr float kWalkPace = 15.0f;
  // How near a level-up pad's centre he walks: well inside its plate.
  static constexpr float kPadReach = 4.0f;

  explicit HeadlessPlayer(Runtime& runtime) : runtime_(runtime) {}

  // Lets game time pass with the finger as it is.
  void Frames(int32_t n);
  void Seconds(float s);

  // Walks to within `reach` of `goal` on the floor plane (or until `arrived` holds) and lifts
  // the finger. False when no route exists or he did not get there in `maxSeconds`.
  bool WalkTo(Vector3 goal, float reach = 2.0f, float maxSeconds = 90.0f,
              const std::function<bool()>& arrived = {});
  // Walks to within `reach` of `place` and waits there, finger lifted, until `done` holds.
  // False on time-out.
  bool StandOn(GameObject* place, const std::function<bool()>& done, float maxSeconds = 60.0f,
               float reach = 1.5f);

  // --- what the player sees ---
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
  // The multiplier the last prize wheel played stopped on (0 before one).
  int32_t lastMultiplier() const { return lastMultiplier_; }

  // Garbage lying in the park (not yet touched), nearest to the worker first. Like every view
  // here, it reads the park without changing anything in it.
  std::vector<GameObject*> Garbage() const;
  // Pieces still in the level: lying about, in the bag or in the air.
  int32_t GarbageLeft() const;
  // Pieces on the worker's back.
  int32_t BagCount() const;
  GameObject* Station() const;
  // The next-level button while it shows, or null.
  NextButtonUI* NextButton() const;

  // --- what the player does ---
  // Walks into every piece of garbage lying about until his bag holds them all.
  bool GatherGarbage(float maxSeconds = 300.0f);
  // Stands in the garbage station until his bag is empty.
  bool UnloadGarbage(float maxSeconds = 60.0f);
  // Taps an overlay button: the finger goes down and up again over the middle of its hit area
  // (a walking finger is lifted first). False when the button shows nowhere on the screen.
  bool Tap(Selectable& button);
  // Waits for the next-level button to become pressable and taps it.
  bool PressNextLevel(float maxSeconds = 10.0f);
  // Walks over the start money until it is all collected.
  bool CollectStartMoney();
  // Stands at the pad until its building is open (or the money is gone).
  bool OpenBuilding(buildingType kind, float maxSeconds = 60.0f);
  // Stands at the stock box until he carries `count` goods of its kind.
  bool FetchGoods(buildingType kind, int32_t count, float maxSeconds = 90.0f);
  // Stands on the stand's drop pad until his goods of its kind are delivered or it is full.
  bool Deliver(buildingType kind, float maxSeconds = 30.0f);
  // Stands on the shop's gold stack until no money piece is left on it. A stack that offers
  // the prize wheel is played first (PlayPrizeWheel), then collected.
  bool CollectGold(buildingType kind, float maxSeconds = 30.0f);
  // Steps onto the offered stand's gold stack, taps the wheel's button and waits until the
  // wheel has paid out and gone and the stack's quiet time is over.
  bool PlayPrizeWheel(float maxSeconds = 60.0f);
  // Stands on the building's level-up pad until it has gone up `levels` levels (or the money
  // is gone), then steps off.
  bool LevelUp(buildingType kind, int32_t levels = 1, float maxSeconds = 90.0f);

  // Route points from the worker to `goal` (the goal last); empty when there is none.
  std::vector<Vector3> PlanRoute(Vector3 goal) const;

 private:
  // Walks 15 units off a pad, back the way he came if it is open, else along an axis.
  void StepOff(GameObject* place, Vector3 cameFrom);

  struct RouteCache;

  Runtime& runtime_;
  Finger finger_;
  mutable std::shared_ptr<RouteCache> routes_;
  int32_t lastMultiplier_ = 0;
};

}  // namespace fg
