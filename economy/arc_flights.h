#pragma once
// The economy's arc flights (game_floor/arc_flight.h): goods to the player, into a stock box,
// into a shop and into a visitor's hand, and money onto a gold stack.
#include <cstdint>

#include "game_floor/arc_flight.h"
#include "persistence/building_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameObject;
class GoldTrigger;
class ItemStockTrigger;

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

}  // namespace fg
