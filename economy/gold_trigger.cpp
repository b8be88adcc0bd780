/*
 * Runs two kinds of money pile through the same helpers. Pieces are laid as children of an anchor,
 * so an anchor's child count gives the pile's height and the pieces left on it. Collecting takes
 * the top piece of the tallest pile, splits its worth into three flights to the HUD and detaches
 * the piece so that the next count is right. TriggerObject may be called on every physics step of
 * a contact; the cooldowns advanced in FixedUpdate set the pace. A shop's stack has a fixed price
 * per piece, while the start money divides a fixed total over its pieces.
 */
#include "economy/gold_trigger.h"

#include <algorithm>

#include "economy/economy_contacts.h"
#include "economy/money_fly_to_target_ui.h"
#include "economy/shop_building.h"
#include "framework/math/random_helper.h"
#include "framework/templates/template_path_config.h"
#include "hud_audio/gold_point_ui.h"
#include "persistence/game_data_save.h"
#include "persistence/player_data.h"
#include "rides/zhuanpan_game.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

GameObject* LayMoneyPiece(GameObject* anchor) {
  if (!anchor) return nullptr;
  GameObject* piece = TemplatePathConfig::Create(ShopBuilding::kMoneyPath);
  if (!piece) return nullptr;
  Transform* a = anchor->transform();
  // Counted before the new piece is parented, or it would count itself: on a pile of 3 it lands 3
  // × 1.5 = 4.5 units up.
  const float rise = static_cast<float>(a->childCount()) * GoldTrigger::kPieceSpacing;
  piece->transform()->set_position(a->position() + Vector3::up() * rise);
  piece->transform()->SetParent(a, true);
  return piece;
}

GameObject* TallestPile(const std::vector<Ref<GameObject>>& anchors) {
  GameObject* best = nullptr;
  for (const Ref<GameObject>& anchor : anchors)
    if (anchor && (!best || anchor->transform()->childCount() > best->transform()->childCount()))
      best = anchor.get();
  return best;
}

MoneySplit SplitMoney(int32_t price, bool roundUp) {
  // Price 10 rounded up gives 4, 4, 2; price 25 rounded down gives 8, 8, 9.
  const int32_t third = roundUp ? (price + 2) / 3 : price / 3;
  MoneySplit split{};
  int32_t rest = price;
  for (int32_t i = 0; i < 2; ++i) {
    // The cap by rest matters for small prices: 1 rounded up has a third of 1, so the parts must
    // be 1, 0, 0.
    split.part[i] = std::min(third, rest);
    rest -= split.part[i];
  }
  split.part[2] = rest;
  return split;
}

namespace {

// A top piece of a pile, or null for an empty pile.
GameObject* TopPiece(GameObject* anchor) {
  Transform* t = anchor ? anchor->transform() : nullptr;
  if (!t || t->childCount() == 0) return nullptr;
  return t->GetChild(t->childCount() - 1)->gameObject();
}

int32_t PieceCount(const std::vector<Ref<GameObject>>& anchors) {
  int32_t n = 0;
  for (const Ref<GameObject>& anchor : anchors)
    if (anchor) n += anchor->transform()->childCount();
  return n;
}

// The three flights of a collected piece, i × 0.05 s plus up to 0.02 s apart.
template <typename Stack>
void FlySplit(Stack& stack, GameObject* from, const MoneySplit& split) {
  for (int32_t i = 0; i < 3; ++i)
    stack.FlyObject(from, static_cast<float>(i) * 0.05f + RandomHelper::Range(0.0f, 0.02f),
                    split.part[i]);
}

// The direct credit below also serves when StartFly returns null because the icon could not be
// created, so the amount goes down one path only.
void FlyToHud(GameObject* vStartPos, float delayTime, int32_t moneyCount) {
  GoldPointUI* hud = GoldPointUI::instance.get();
  if (hud && hud->moneyImage &&
      MoneyFlyToTargetUI::StartFly(hud->moneyImage.get(), vStartPos, moneyCount, delayTime))
    return;
  // Without a HUD to fly to, the money is credited at once.
  if (PlayerData* data = PlayerData::instance.get()) {
    data->AddGoldPoint(moneyCount);
    data->SaveAllData();
    data->FlushData();
  }
}

}  // namespace

// --- a shop's gold stack ---------------------------------------------------------------------

void GoldTrigger::AddGoldCount(int32_t vAddGold, GameObject* anchor) {
  gold += vAddGold;
  LayMoneyPiece(anchor);
  if (shop) shop->flushEmojiPos();
}

int32_t GoldTrigger::getGoldStackNum() const { return PieceCount(goldPos); }

void GoldTrigger::FlyObject(GameObject* vStartPos, float delayTime, int32_t moneyCount) {
  FlyToHud(vStartPos, delayTime, moneyCount);
}

void GoldTrigger::TriggerObject() {
  if (ShopBuilding* owner = shop.get()) {
    // This quiet time holds back ordinary collecting as well as a new wheel.
    if (!multGameEndCD.IsColdDown()) return;
    if (owner->IsStartMultGoldGame()) {
      // The call repeats while the player stands here, so the wheel kept in multGameWheel stops a
      // second one from being made.
      if (multGameWheel) return;
      // The prize wheel stands with its "root" on multGamePos.
      if (GameObject* wheel = TemplatePathConfig::Create(kWheelPath)) {
        Transform* root = wheel->transform()->Find("root");
        const Vector3 at = owner->multGamePos ? owner->multGamePos->transform()->position()
                                              : transform()->position();
        // Subtracting root's offset puts root itself on the spot: with at.x = 10 and an offset of
        // 2 the wheel goes to 8 and root to 10, provided the wheel is neither rotated nor scaled.
        wheel->transform()->set_position(at - (root ? root->localPosition() : Vector3::zero()));
        multGameWheel = wheel;
        if (auto* game = wheel->GetComponent<zhuanpanGame>()) {
          game->StartGame(this);
        } else {
          Log::Error(std::string(kWheelPath) + ": no zhuanpanGame on the template, the offer ends");
          Destroy(wheel);
          // Ending the offer lets later contacts go on to ordinary collecting.
          owner->set_IsStartMultGoldGame(false);
        }
      } else {
        // No wheel to play (the loader has said why): the offer ends.
        owner->set_IsStartMultGoldGame(false);
      }
      return;
    }
  }
  if (!triggerCD.IsColdDown()) return;
  triggerCD.ResetCoolTime(triggerCD.mMax, 0.0f);
  GameObject* piece = TopPiece(TallestPile(goldPos));
  if (!piece) return;
  // The flights take their start from the piece's position, so they are launched before it is
  // detached and destroyed.
  FlySplit(*this, piece, SplitMoney(oneStackPrice, true));
  // Taken off the pile at once: destruction waits for the end of the frame.
  piece->transform()->SetParent(nullptr, true);
  Destroy(piece);
  gold = std::max(0, gold - oneStackPrice);
}

void GoldTrigger::Awake() { RouteEconomyContacts(); }

void GoldTrigger::Start() {
  // A new stack has had no wheel game yet, so it starts without the quiet time.
  multGameEndCD.EndCoolDown();
  if (!shop) shop = GetComponentInParent<ShopBuilding>();
}

void GoldTrigger::FixedUpdate() {
  const float dt = Time::fixedStepTime();
  triggerCD.Update(dt);
  multGameEndCD.Update(dt);
}

void GoldTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, gold);
  FG_FIELD(v, goldPos);
  FG_FIELD(v, oneStackPrice);
  FG_FIELD(v, shop);
  FG_FIELD(v, multGameWheel);
}

// --- the start money -------------------------------------------------------------------------

void DefaultGoldStack::Awake() {
  RouteEconomyContacts();
  goldPos.clear();
  for (Transform* child : transform()->children()) goldPos.push_back(child->gameObject());
  const int32_t pieces = StackCount * static_cast<int32_t>(goldPos.size());
  // With 7 anchors of 4 pieces, 300 / 28 gives 10 per piece; the guard avoids dividing by zero
  // when there are no anchors.
  oneStackPrice = pieces > 0 ? fullPrice / pieces : fullPrice;
}

void DefaultGoldStack::Start() {
  if (GameDataSave::GetInt(kSavedFlag, 0) != 0) {
    Destroy(gameObject());
    return;
  }
  // Written when laid out, not when collected: a game closed before collecting has lost it.
  GameDataSave::SetInt(kSavedFlag, 1);
  for (int32_t pass = 0; pass < StackCount; ++pass)
    for (const Ref<GameObject>& anchor : goldPos) LayMoneyPiece(anchor.get());
}

void DefaultGoldStack::FixedUpdate() { triggerCD.Update(Time::fixedStepTime()); }

void DefaultGoldStack::TriggerObject() {
  if (IsDestroying() || !triggerCD.IsColdDown()) return;
  triggerCD.ResetCoolTime(triggerCD.mMax, 0.0f);
  GameObject* piece = TopPiece(TallestPile(goldPos));
  if (!piece) {
    Destroy(gameObject());
    return;
  }
  // The piece is still on its pile here, so a count of 1 means it is the last. With 7 anchors, 27
  // pieces pay 270 and the last one 30.
  if (PieceCount(goldPos) != 1) {
    fullPrice -= oneStackPrice;
    FlyMoneyStack(piece, oneStackPrice);
  } else {
    // The last piece carries the rounding remainder.
    const int32_t rest = fullPrice;
    fullPrice = 0;
    FlyMoneyStack(piece, rest);
    Destroy(gameObject());
  }
}

void DefaultGoldStack::FlyMoneyStack(GameObject* flyStartOBJ, int32_t price) {
  FlySplit(*this, flyStartOBJ, SplitMoney(price, false));
  // With a null start the flights have still been launched; only the removal is skipped.
  if (!flyStartOBJ) return;
  flyStartOBJ->transform()->SetParent(nullptr, true);
  Destroy(flyStartOBJ);
}

void DefaultGoldStack::FlyObject(GameObject* vStartPos, float delayTime, int32_t moneyCount) {
  FlyToHud(vStartPos, delayTime, moneyCount);
}

void DefaultGoldStack::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, StackCount);
  FG_FIELD(v, fullPrice);
  FG_FIELD(v, goldPos);
}

}  // namespace fg
