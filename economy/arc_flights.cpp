/*
 * Gives each flight its end point and settles what becomes of the flown object when it lands. A
 * flight looks its target up through a reference and answers with its own position when that
 * target is gone, so EndPoint never needs a live receiver. Arrive looks the receiver up again,
 * because it may have vanished since. Goods pass to the receiver as objects, while money passes
 * only its count.
 */
#include "economy/arc_flights.h"

#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "framework/delay/auto_destroy.h"
#include "framework/events/game_event_str.h"
#include "framework/events/kk_event_dispacher.h"
#include "game_floor/sound_config.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

// --- goods to the player ---------------------------------------------------------------------

Vector3 ItemFlyToPlayer::targetPos() const {
  if (playerWorker* worker = playerWorker::instance.get()) return worker->GetPos(type);
  return transform()->position();
}

void ItemFlyToPlayer::Arrive() {
  SoundConfig::Play(SoundConfig::eat);
  if (playerWorker* worker = playerWorker::instance.get()) worker->AddItem(type, gameObject());
  // Removes the flight component alone; the goods object must outlive it, as the worker has just
  // taken it.
  Destroy(this);
}

void ItemFlyToPlayer::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, type);
}

// --- goods into a stock box ------------------------------------------------------------------

Vector3 ItemFlyToBox::EndPoint() {
  ItemStockTrigger* box = targetBox.get();
  if (box && box->boxPos) return box->boxPos->transform()->position();
  return transform()->position();
}

void ItemFlyToBox::Arrive() {
  ItemStockTrigger* box = targetBox.get();
  // A live box without an items pile is handled like a missing box.
  if (box && box->items) box->items->AddItem(gameObject());
  // A box gone with its level takes nothing: the item goes too.
  else
    Destroy(gameObject());
  Destroy(this);
}

void ItemFlyToBox::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, targetBox);
}

// --- goods into a shop -----------------------------------------------------------------------

Vector3 ItemFlyToShop::EndPoint() {
  if (GameObject* target = targetShopAddItemPos.get())
    return target->transform()->position() + Vector3::up() * 0.8f;
  return transform()->position();
}

void ItemFlyToShop::Arrive() {
  GameObject* target = targetShopAddItemPos.get();
  // The target is an object somewhere below the shop, so the shop is found by climbing its
  // parents; a target outside any shop leads to destroyed goods.
  ShopBuilding* shop = target ? target->GetComponentInParent<ShopBuilding>() : nullptr;
  if (shop)
    shop->AddItem(gameObject());
  else
    Destroy(gameObject());
  Destroy(this);
}

void ItemFlyToShop::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, targetShopAddItemPos);
}

// --- goods into a visitor's hand -------------------------------------------------------------

Vector3 ItemFlyToNPCAI::EndPoint() {
  if (GameObject* hand = targetNPCHandPos.get()) return hand->transform()->position();
  return transform()->position();
}

void ItemFlyToNPCAI::Arrive() {
  // Set before the hand is looked up, so the goods disappear after their 7 s even when the visitor
  // has already gone.
  AutoDestroy::SetAutoDestroy(gameObject(), kHoldSeconds);
  if (GameObject* hand = targetNPCHandPos.get()) {
    Transform* t = transform();
    // Parent first: offset and localRotation are relative to the hand, and set earlier they would
    // apply to the old parent.
    t->SetParent(hand->transform(), true);
    t->set_localPosition(offset);
    t->set_localEulerAngles(localRotation);
  }
  Destroy(this);
}

void ItemFlyToNPCAI::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, targetNPCHandPos);
  FG_FIELD(v, offset);
  FG_FIELD(v, localRotation);
  FG_FIELD(v, type);
}

// --- money onto a gold stack -----------------------------------------------------------------

Vector3 GoldFlyToMoneyStack::EndPoint() {
  if (GameObject* target = targetModel.get())
    return target->transform()->position() + Vector3::up() * 1.0f;
  return transform()->position();
}

void GoldFlyToMoneyStack::Arrive() {
  if (IsAddWoodNum && targetModel)
    kkMessagerHelper::kkSendMessage(targetModel.get(), GameEventStr::AddWoodNum);
  if (GoldTrigger* stack = goldStack.get()) stack->AddGoldCount(goldCount, goldPos.get());
  // The whole object goes, unlike landed goods, since goldCount has already carried its worth to
  // the stack.
  Destroy(gameObject());
}

void GoldFlyToMoneyStack::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, goldStack);
  FG_FIELD(v, targetModel);
  FG_FIELD(v, goldPos);
  FG_FIELD(v, goldCount);
}

}  // namespace fg
