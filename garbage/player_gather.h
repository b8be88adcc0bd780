#pragma once
// The worker's garbage gathering. Pieces he bumps into wait in touch order and are picked up two
// at a time (0.01 s and 0.3 s after the start of each 0.45 s round), the one nearest to him
// first, flying into the bag on his back. At most 10 units may be waiting or flying at once (the
// load starts at 10 and a touch that would take it past 20 is ignored); the bag itself has no
// limit. Standing in a station he unloads instead: the piece that arrived last leaves every
// 0.15 s for the station's bags.
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class Animator;
class GameObject;
class GarbageStationTrigger;

enum class playerState : int32_t { FreeMoving = 0, catchGB = 1 };

// A marker over the bag's floor: the bag flights measure the pile under each one.
class GizmosPoint : public Component {};

class playerGather : public Component {
 public:
  static constexpr int32_t kBaseLoad = 10;
  static constexpr int32_t kMaxLoad = 20;

  static inline Ref<playerGather> instance;

  std::vector<Ref<GameObject>> GBPosList;
  // The pile root: every piece in the bag is its child, in arrival order.
  Ref<GameObject> GBPos;
  std::vector<Ref<GameObject>> GBBagList;
  Ref<Animator> ani;
  playerState state = playerState::FreeMoving;
  // Parent of the pieces on their way to the bag.
  Ref<GameObject> volFlyingRoot;
  bool IsInStation = false;
  CoolTime unloadCD{0.15f};
  CoolTime tipShowCD{0.75f};
  int32_t unloadNum = 0;
  // Touched pieces waiting to be picked up, in touch order.
  std::vector<Ref<GameObject>> touchGBList;
  Ref<GarbageStationTrigger> station;
  CoolTime catchCD{0.45f};

  void TouchGB(GameObject* vgb);
  void EnterStation(GarbageStationTrigger* vstation);
  void ExitStation();
  void FlushBag();
  // 10 + the units waiting and flying.
  int32_t AllGetGBVolNum() const;
  // Pieces in the bag.
  int32_t BagCount() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void PickupStep(float dt);
  void UnloadStep(float dt);
  void PickOne();
  void CheckTips();
  void SetCatchCollider(bool on);
};

}  // namespace fg
