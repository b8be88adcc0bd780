#pragma once
// A shop's gold stack: each sale lays one money piece on one of its piles; the player standing on
// it sends piece after piece, tallest pile first, flying to the HUD money counter. While the
// registry offers the multiplier game on the shop, standing on it opens the prize wheel instead.
#include <cstdint>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;
class ShopBuilding;

// Where a new piece lands on a pile: 1.5 units above the previous one, under the anchor.
GameObject* LayMoneyPiece(GameObject* anchor);
// The anchor with the most pieces, the earliest on a tie; null for no anchors.
GameObject* TallestPile(const std::vector<Ref<GameObject>>& anchors);
// The three flights of one collected piece: the first two carry min(third, rest), the last all
// that remains; `roundUp` picks how the third is rounded.
struct MoneySplit {
  int32_t part[3];
};
MoneySplit SplitMoney(int32_t price, bool roundUp);

class GoldTrigger : public Component {
 public:
  static constexpr const char* kWheelPath = "Game/prefabs/game/zhuanpan";
  // Units between the pieces of a pile.
  static constexpr float kPieceSpacing = 1.5f;

  // Money on the stack: + each arriving piece's worth, − oneStackPrice per collected piece.
  int32_t gold = 0;
  // The pile anchors (the shop's goldPosOBJ); a pile's pieces are the anchor's children.
  std::vector<Ref<GameObject>> goldPos;
  // Money paid out per collected piece.
  int32_t oneStackPrice = 10;
  CoolTime triggerCD{0.04f};
  // Quiet time after a multiplier game.
  CoolTime multGameEndCD{2.0f};
  Ref<ShopBuilding> shop;
  Ref<GameObject> multGameWheel;

  // An arrived money flight: gold += vAddGold and one piece on that anchor.
  void AddGoldCount(int32_t vAddGold, GameObject* goldPos);
  // Every physics step while the player stands on the stack.
  void TriggerObject();
  // Pieces on all piles.
  int32_t getGoldStackNum() const;
  // One money flight to the HUD counter, starting after delayTime seconds.
  void FlyObject(GameObject* vStartPos, float delayTime, int32_t moneyCount);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;
};

// The one-time start money: StackCount pieces on each child anchor, laid on the very first start
// only (saved flag "isNeedDefaultGold"), paying exactly fullPrice in total when collected.
class DefaultGoldStack : public Component {
 public:
  static constexpr const char* kSavedFlag = "isNeedDefaultGold";

  int32_t StackCount = 4;
  int32_t fullPrice = 300;
  // The anchors: the object's children in child order, taken when created.
  std::vector<Ref<GameObject>> goldPos;
  CoolTime triggerCD{0.02f};

  void TriggerObject();
  // Pays `price` in three flights from the piece, then destroys it.
  void FlyMoneyStack(GameObject* flyStartOBJ, int32_t price);
  void FlyObject(GameObject* vStartPos, float delayTime, int32_t moneyCount);
  int32_t pricePerPiece() const { return oneStackPrice; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  int32_t oneStackPrice = 0;
};

}  // namespace fg
