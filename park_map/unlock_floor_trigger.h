#pragma once
// The pay-to-open pad of a closed building cell.
//
// While the player stands on it, money leaves the purse in steps of 15 % of the price (every
// 0.1 s, at least 1, never more than the player has) and flies from the HUD money counter to
// the pad; the label counts down as the money lands, and when the landed money covers the
// price the pad opens its cell and goes. Pads show only at the edge of the open park, moved so
// that their connection point for the open side sits on the shared cell edge.
#include <cstdint>
#include <memory>

#include "framework/math/dir_rotation.h"
#include "framework/timers/cool_time.h"
#include "game_floor/money_pad.h"
#include "park_map/grid_data.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;
class TextLabel;
class shopGameData;

enum class unlockFloorType : int32_t { single = 0, nextLevel = 1 };

// The name of a pad's connection point for a side ("up" z+1, "down" z-1, "left" x-1,
// "right" x+1); empty for none.
std::string_view ConnectPointName(Dir4 dir);

class UnlockFloorTrigger : public Component, public MoneyPad {
 public:
  Ref<TextLabel> destText;   // caption
  Ref<TextLabel> priceText;  // money still to land
  Ref<TextLabel> destText2;  // caption of the next-level variant
  int32_t Price = 0;
  int32_t payedPrice = 0;  // taken from the player and sent toward the pad
  int32_t payedMoney = 0;  // landed on the pad
  unlockFloorType type = unlockFloorType::single;
  std::shared_ptr<GridData> unlockData;  // the cell this pad opens
  Ref<GameObject> quyuRoot;
  // Holds "up", "down", "left" and "right": the points to put on the edge toward that side.
  Ref<GameObject> connectPos;
  Ref<GameObject> moneyFlyPos;  // where the money flies to
  CoolTime moneyFlyCD{0.1f};
  std::shared_ptr<const shopGameData> data;  // tuning of the cell's building kind
  bool IsTriggered = false;
  Ref<GameObject> root;  // the pivot that places the pad, reused by every placement

  // One payment step (the player's contact handling calls it every physics step on the pad).
  void FlyPriceMoney() override;
  // Money has landed.
  void PayMonney(int32_t money) override;
  // Opens the cell, once.
  void TriggerObject();
  // Re-places or hides the pad.
  void flushUnlockedMap() { CheckMovePosToNearFloor(); }
  void CheckMovePosToNearFloor();
  // The first open side of the pad's cell, trying down, left, right, up.
  Dir4 GetOpenDir() const;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
