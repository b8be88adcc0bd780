#pragma once
// Every transfer in the park flies on a high arc: goods to the player, into a stock box, into a
// shop and into a visitor's hand; money onto a gold stack; garbage into the bag and into the
// station. The seven flights share one algorithm (ArcFlight) and differ in where they aim, how
// high the arc rises, how fast they start, whether they re-aim at each point and what they do on
// arrival. Flights advance once per physics step.
//
// The flight: after an optional start delay, startPos is fixed and a 20-point arc is sampled from
// it to the end point, its control point `arcHeight` above the midpoint. Every physics step the
// step length grows by moveSpeedAdd; once the object is within 2 × step of the aimed point the
// next point is aimed at (re-aiming members rebuild the rest of the arc toward a moving end
// first), one point per step at most, and the 20th reached is the arrival. The object moves by
// at most one step toward the aimed point, never past it.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/timers/cool_time.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class GoldTrigger;
class ItemStockTrigger;

class ArcFlight : public Component {
 public:
  static constexpr int32_t kPoints = 20;

  // Start delay; members without one build their curve on the first frame.
  CoolTime cd{1.2f};
  // Sends "GE_AddWoodNum" to the target on arrival (money and station flights).
  bool IsAddWoodNum = false;
  // World units per physics step, and its growth per step.
  float moveSpeed = 0.35f;
  float moveSpeedAdd = 0.05f;
  Vector3 startPos;
  std::array<Vector3, kPoints> BzList{};
  // The point aimed at; kPoints once arrived.
  int32_t flyStartIndex = 0;

  bool IsFlying() const { return curveBuilt && flyStartIndex < kPoints; }

  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  struct Shape {
    bool startDelay;
    float arcHeight;
    bool reaims;
  };
  explicit ArcFlight(Shape shape, float startSpeed) : shape_(shape) { moveSpeed = startSpeed; }

  // Where the flight ends at this moment.
  virtual Vector3 EndPoint() = 0;
  // Runs once when the 20th point is reached.
  virtual void Arrive() = 0;
  // A member's own first-frame work, before the curve of an undelayed flight is built.
  virtual void Prepare() {}
  // Called at each point reached, before the arrival test (the bag flight re-measures the bag).
  virtual void OnPointReached() {}
  void FlushCruve();

 private:
  void UpdateFly();

  Shape shape_;
  bool curveBuilt = false;
};

// Goods from a stock box onto the player's carried stack of their kind.
class ItemFlyToPlayer final : public ArcFlight {
 public:
  buildingType type = buildingType::ticket;
  ItemFlyToPlayer() : ArcFlight({true, 15.0f, true}, 0.35f) {}
  Vector3 targetPos() const;
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override { return targetPos(); }
  void Arrive() override;
};

// Goods from the warehouse worker's hands onto a stock box's pile.
class ItemFlyToBox final : public ArcFlight {
 public:
  Ref<ItemStockTrigger> targetBox;
  ItemFlyToBox() : ArcFlight({true, 15.0f, true}, 0.35f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
};

// Goods from the player's stack into a shop; they aim 0.8 above the shop's count label.
class ItemFlyToShop final : public ArcFlight {
 public:
  Ref<GameObject> targetShopAddItemPos;
  ItemFlyToShop() : ArcFlight({true, 15.0f, true}, 0.35f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
};

// Sold goods from a stand into the visitor's hand, where they stay 7 s.
class ItemFlyToNPCAI final : public ArcFlight {
 public:
  static constexpr float kHoldSeconds = 7.0f;
  Ref<GameObject> targetNPCHandPos;
  // The goods' pose in the hand.
  Vector3 offset;
  Vector3 localRotation;
  buildingType type = buildingType::ticket;
  ItemFlyToNPCAI() : ArcFlight({true, 2.0f, true}, 0.35f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
};

// A money piece from a visitor (or the prize wheel) onto a pile of a gold stack.
class GoldFlyToMoneyStack final : public ArcFlight {
 public:
  Ref<GoldTrigger> goldStack;
  Ref<GameObject> targetModel;
  Ref<GameObject> goldPos;
  // Money this piece is worth.
  int32_t goldCount = 1;
  GoldFlyToMoneyStack() : ArcFlight({false, 25.0f, false}, 0.55f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
};

// Garbage from the ground into the player's bag. It lands on the lowest part of the pile in the
// bag: for each bag point a line is cast straight down against the layer "bagGB" and the lowest
// hit + 1.5 up is the end; with no hit, the bag root raised 0.11 per object under it.
class GBFlyToPlayer final : public ArcFlight {
 public:
  static constexpr const char* kBagLayer = "bagGB";
  // Layer of garbage that has landed in the bag.
  static constexpr int32_t kLandedLayer = 9;
  // The bag root and the points the bag is measured at; the garbage gatherer sets them.
  Ref<GameObject> GBPos;
  std::vector<Ref<GameObject>> GBPosList;
  GBFlyToPlayer() : ArcFlight({true, 15.0f, true}, 0.35f) {}
  // The bag-fill point for a bag root and its points (the end marker goes there).
  static Vector3 BagFillPoint(GameObject* bagRoot, const std::vector<Ref<GameObject>>& points);
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
  void Prepare() override;
  void OnPointReached() override;
  void OnDestroy() override;

 private:
  Ref<GameObject> EndPosOBJ;
};

// Garbage from the bag into the garbage station, 1 above the station point. The station's
// arrival work (counting the bag, the level-end check) is handed in by the garbage station.
class GBFlyToStation final : public ArcFlight {
 public:
  // The fixed landing point; without one the flight cancels itself and the garbage stays.
  Ref<GameObject> targetModel;
  std::function<void()> onArrive;
  GBFlyToStation() : ArcFlight({false, 25.0f, false}, 0.55f) {}
  void VisitFields(FieldVisitor& v) override;

 protected:
  Vector3 EndPoint() override;
  void Arrive() override;
  void Prepare() override;
};

}  // namespace fg
