#pragma once
// The registry of a level's buildings: every shop in registration order, the ticket booth and
// the warehouse, and the questions asked about all shops together. It also offers the
// multiplier game (the prize wheel) on one goods stand at a time: the first offer may come on the
// registry's second frame, each later one a full interval (drawn once, 180 to 300 s) after the
// previous game ended, and always on a stand whose gold stack holds some gold and is not full.
#include <vector>

#include "framework/timers/cool_time.h"
#include "persistence/building_type.h"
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
  // Interval between multiplier games; its period is drawn on the first frame.
  CoolTime multGameCD{60.0f};
  // The stand of the current or last offer.
  Ref<ShopBuilding> multGameShop;
  // Range of the interval, in seconds.
  static constexpr float kMultGameMin = 180.0f;
  static constexpr float kMultGameMax = 300.0f;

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

  // Draws the interval and ends it, so that the first offer may come at once.
  void MultGameIntoCD();
  // Offers the game on a random stand that can hold it; none: the timer stays run out.
  void GenMultShopGame();
  // An offer is open or its wheel is running.
  bool IsMultGameOpen() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
