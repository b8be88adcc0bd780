#pragma once
// Turns the worker's contacts into calls on what he touches, by the touched object's tag; every
// physics step while he stays in a volume:
//   "stock"  takes goods from a stock box (ItemStockTrigger);
//   "shop"   delivers goods to a shop's drop pad (ShopBuildingTrigger);
//   "gold"   collects a shop's gold stack, then the start money (GoldTrigger, DefaultGoldStack);
//   "area"   pays into its unlock pad while the player holds more than 1 money.
// On entering a volume:
//   "station" registers the garbage station with the gatherer, unless he is picking up;
//   "showui"  tells its screen volume (ShowUITrigger);
// on leaving a "station" volume the gatherer stops unloading; a solid contact with a piece of
// garbage ("gb") hands it to the gatherer. Contacts with any other tag are skipped, as are
// tagged objects without the expected component.
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class playerTrigger : public Component {
 public:
  static constexpr const char* kStockTag = "stock";
  static constexpr const char* kShopTag = "shop";
  static constexpr const char* kGoldTag = "gold";
  static constexpr const char* kAreaTag = "area";

  static constexpr const char* kStationTag = "station";
  static constexpr const char* kShowUITag = "showui";
  static constexpr const char* kGarbageTag = "gb";

  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  static void PayIntoPad(GameObject& area);
};

}  // namespace fg
