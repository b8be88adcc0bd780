#pragma once
// Turns the worker's contacts into calls on what he touches, by the touched object's tag,
// through the routes the subsystems set (game_floor/worker_contacts.h): the economy's "stock",
// "shop" and "gold" and the garbage's "station", "showui" and "gb". It routes "area" itself:
// every physics step while he stays on a pad he pays into it (unlock pads and level-up pads,
// game_floor/money_pad.h) while the player holds more than 1 money. Contacts with any other
// tag are skipped, as are tagged objects without the expected component.
#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class playerTrigger : public Component {
 public:
  static constexpr const char* kAreaTag = "area";

  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(Collision& collision) override;

 private:
  static void PayIntoPad(GameObject& area);
};

}  // namespace fg
