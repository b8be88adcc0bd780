#pragma once
// A player without a screen: plays the park through the pointer only (press, drag, release), as
// a person would with a finger on the phone, and reads the park the way a person sees it
// (PlayerSight). It lets game time pass by stepping the runtime one frame at a time.
//
// Walking follows a route (RoutePlanner) and drags the finger toward the next point of the
// route every frame (PointerWalk).
#include <cstdint>
#include <functional>
#include <vector>

#include "autopilot/finger.h"
#include "autopilot/player_sight.h"
#include "autopilot/route_planner.h"
#include "persistence/building_type.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;
class Runtime;
class Selectable;

class HeadlessPlayer : public PlayerSight {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit HeadlessPlayer(Runtime& runtime) : PlayerSight(runtime), routes_(runtime) {}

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

  // The multiplier the last prize wheel played stopped on (0 before one).
  int32_t lastMultiplier() const { return lastMultiplier_; }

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

  Finger finger_;
  mutable RoutePlanner routes_;
  int32_t lastMultiplier_ = 0;
};

}  // namespace fg
