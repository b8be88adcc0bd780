#pragma once
// The registry of a level's buildings: every shop in registration order, the ticket booth and
// the warehouse, and the questions asked about all shops together.
#include <vector>

#include "economy/building_type.h"
#include "runtime/scene/component.h"

namespace fg {

class ShopBuilding;
class CangkuBuilding;
class ParkDoorBuilding;

class BuildingManager : public Component {
 public:
  static inline Ref<BuildingManager> instance;

  // Every registered shop but the ticket booth, in registration order.
  std::vector<Ref<ShopBuilding>> shopList;
  Ref<CangkuBuilding> cangku;
  Ref<ShopBuilding> ticketShop;
  // The park gate, set on its first frame; leaving visitors walk to its exit point.
  Ref<ParkDoorBuilding> door;
  // Cleared once the level-up pads have been revealed.
  bool IsNeedCheckShopLevelup = true;

  void AddShoopToManger(ShopBuilding* vshop);
  // The first registered shop of that kind, or null (never the ticket booth).
  ShopBuilding* GetShop(buildingType vType) const;
  // The level-up stage: more than two shops and the warehouse.
  bool IsShopLevel2() const;
  // No shop can take another visitor: a ride with a full gold stack, or a shop whose queues
  // are all full, counts as full; true without shops.
  bool isAllShopLineMax() const;
  // Reveals every shop's and the warehouse's level-up pad once the stage is reached.
  void FlushShopLevelupTriggerVisible();

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
