#pragma once
// The level-up pad of a building and the figure standing by it. While the park worker stands on
// the pad it takes money in portions of 15 % of the price (one every 0.1 s, never more than the
// player has nor than is still due), each flying from the HUD money counter to the pad; when the
// money that has landed covers the price the building levels up and the pad asks the next,
// higher price, or shows "Max" and switches itself off for good. After the game starts and after
// each level-up the pad takes nothing for 2 s.
//
// Shops and the warehouse find their pad and figure among their children and show them once
// the level-up stage is reached.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/timers/cool_time.h"
#include "game_floor/money_pad.h"
#include "runtime/core/ref.h"
#include "runtime/scene/game_object.h"

namespace fg {

class GameBuilding;
class TextLabel;
class shopGameData;

class shopLevelUPTrigger : public Component, public MoneyPad {
 public:
  static constexpr const char* kMaxText = "Max";
  static constexpr const char* kCaption = "Unlock Area";
  // Entries of the level-rate table, and the growth from one entry to the next.
  static constexpr int32_t kRateCount = 10;
  static constexpr float kRateGrowth = 1.3f;
  // A portion is this share of the price.
  static constexpr float kPortionRate = 0.15f;

  Ref<GameBuilding> shop;
  std::shared_ptr<const shopGameData> data;
  Ref<TextLabel> destText;   // caption, optional
  Ref<TextLabel> priceText;  // money still to land, optional
  // Price of the current level-up.
  int32_t Price = 0;
  // Where the money portions fly to; the pad itself when unset.
  Ref<GameObject> moneyFlyPos;
  // No payment until it has run: 2 s after the start and after each level-up.
  CoolTime levelUPCD{2.0f};
  CoolTime moneyFlyCD{0.1f};

  // 1.0, 1.3, 1.69 … in single precision, 10 entries.
  static const std::vector<float>& levelRates();
  // 1 below level 2, else entry level − 1, the last entry above level 10.
  static float GetlevelRate(int32_t level);
  // The rate of `level` times the base price, rounded to the nearest integer, halves to even.
  static int32_t PriceFor(int32_t level, int32_t levelUPPrice);

  // One payment step; the contact handler calls it every physics step while the worker stands
  // on the pad with more than 1 money.
  void FlyPriceMoney() override;
  // A portion has landed.
  void PayMonney(int32_t money) override;
  // The level-up.
  void TriggerObject();

  int32_t payed() const { return payedPrice; }
  int32_t landed() const { return payedMoney; }
  // The building is at its top level: the pad shows "Max" and takes nothing.
  bool isMaxed() const { return maxed; }

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowMax();
  void ShowRemaining();

  int32_t payedPrice = 0;  // taken from the player for this level-up
  int32_t payedMoney = 0;  // landed on the pad for this level-up
  bool maxed = false;
};

// Marks the figure standing by a level-up pad.
class LevelUPNPC : public Component {};

// Finds a building's pad and figure among its children (inactive ones too) and switches them;
// shown ones get a scale shake. Shared by shops and the warehouse.
struct LevelUpPadSwitch {
  Ref<shopLevelUPTrigger> pad;
  Ref<GameObject> figure;
  bool lookedUp = false;
  void Set(Component& building, bool visActive);
};

}  // namespace fg
