#pragma once
// Turns the worker's contacts into calls on what he touches, by the touched object's tag; every
// physics step while he stays in a volume:
//   "stock"  takes goods from a stock box (ItemStockTrigger);
//   "shop"   delivers goods to a shop's drop pad (ShopBuildingTrigger);
//   "gold"   collects a shop's gold stack, then the start money (GoldTrigger, DefaultGoldStack);
//   "area"   pays into its unlock pad while the player holds more than 1 money.
// The other tags of the park ("station", "showui", "gb") and the level-up pads behind "area"
// have no component to call yet, so their contacts are skipped, as are contacts with any other
// tag.
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class playerTrigger : public Component {
 public:
  static constexpr const char* kStockTag = "stock";
  static constexpr const char* kShopTag = "shop";
  static constexpr const char* kGoldTag = "gold";
  static constexpr const char* kAreaTag = "area";

  void OnTriggerStay(Collider& other) override;

 private:
  static void PayIntoPad(GameObject& area);
};

}  // namespace fg
