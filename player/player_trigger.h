#pragma once
// Turns the worker's contacts into calls on what he touches, by the touched object's tag:
//   "area"  stays in volume: pays into its unlock pad while the player holds more than 1 money.
// The other tags of the park ("stock", "shop", "gold", "station", "showui", "gb") and the
// level-up pads behind "area" have no component to call yet, so their contacts are skipped,
// as are contacts with any other tag.
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class playerTrigger : public Component {
 public:
  static constexpr const char* kAreaTag = "area";

  void OnTriggerStay(Collider& other) override;

 private:
  static void PayIntoPad(GameObject& area);
};

}  // namespace fg
