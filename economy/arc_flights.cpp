#include "economy/arc_flights.h"

#include "economy/bezier_utils.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/shop_building.h"
#include "framework/delay/auto_destroy.h"
#include "framework/events/game_event_str.h"
#include "framework/events/kk_event_dispacher.h"
#include "game_floor/sound_config.h"
#include "player/item_line.h"
#include "player/player_worker.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

FG_REGISTER_COMPONENT(ItemFlyToPlayer);
FG_REGISTER_COMPONENT(ItemFlyToBox);
FG_REGISTER_COMPONENT(ItemFlyToShop);
FG_REGISTER_COMPONENT(ItemFlyToNPCAI);
FG_REGISTER_COMPONENT(GoldFlyToMoneyStack);
FG_REGISTER_COMPONENT(GBFlyToPlayer);
FG_REGISTER_COMPONENT(GBFlyToStation);

void ArcFlight::Start() {
  Prepare();
  if (IsDestroying()) return;
  if (shape_.startDelay) {
    cd.ResetCoolTime(0.01f, 0.0f);
    return;
  }
  startPos = transform()->position();
  flyStartIndex = 0;
  FlushCruve();
  curveBuilt = true;
}

void ArcFlight::FixedUpdate() {
  if (!curveBuilt) {
    if (!cd.IsColdDown()) cd.Update(Time::fixedStepTime());
    if (!cd.IsColdDown()) return;
    // The step on which the delay runs out builds the curve and does not move.
    startPos = transform()->position();
    flyStartIndex = 0;
    FlushCruve();
    curveBuilt = true;
    return;
  }
  if (flyStartIndex < kPoints) UpdateFly();
}

void ArcFlight::UpdateFly() {
  moveSpeed += moveSpeedAdd;
  Transform* t = transform();
  Vector3 aim = BzList[flyStartIndex];
  if ((t->position() - aim).squaredLength() <= 4.0f * moveSpeed * moveSpeed) {
    ++flyStartIndex;
    OnPointReached();
    if (flyStartIndex >= kPoints) {
      Arrive();
      return;
    }
    if (shape_.reaims) FlushCruve();
    aim = BzList[flyStartIndex];
  }
  t->set_position(Vector3::StepToward(t->position(), aim, moveSpeed));
}

void ArcFlight::FlushCruve() {
  const Vector3 end = EndPoint();
  const Vector3 control = Vector3::Lerp(startPos, end, 0.5f) + Vector3::up() * shape_.arcHeight;
  BezierUtils::GetBeizerList(BzList, startPos, control, end, kPoints);
}

void ArcFlight::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsAddWoodNum);
  FG_FIELD(v, moveSpeed);
  FG_FIELD(v, moveSpeedAdd);
  FG_FIELD(v, startPos);
  FG_FIELD(v, flyStartIndex);
}

// --- goods to the player ---------------------------------------------------------------------

Vector3 ItemFlyToPlayer::targetPos() const {
  if (playerWorker* worker = playerWorker::instance.get()) return worker->GetPos(type);
  return transform()->position();
}

void ItemFlyToPlayer::Arrive() {
  SoundConfig::Play(SoundConfig::eat);
  if (playerWorker* worker = playerWorker::instance.get()) worker->AddItem(type, gameObject());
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
  AutoDestroy::SetAutoDestroy(gameObject(), kHoldSeconds);
  if (GameObject* hand = targetNPCHandPos.get()) {
    Transform* t = transform();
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
  Destroy(gameObject());
}

void GoldFlyToMoneyStack::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, goldStack);
  FG_FIELD(v, targetModel);
  FG_FIELD(v, goldPos);
  FG_FIELD(v, goldCount);
}

// --- garbage into the bag --------------------------------------------------------------------

Vector3 GBFlyToPlayer::BagFillPoint(GameObject* bagRoot,
                                    const std::vector<Ref<GameObject>>& points) {
  const int32_t mask = LayerMask::GetMask({kBagLayer});
  bool found = false;
  Vector3 lowest;
  for (const Ref<GameObject>& point : points) {
    if (!point) continue;
    const Vector3 q = point->transform()->position() + Vector3::up() * 2000.0f;
    RayHit hit;
    if (!Physics::SegmentCast(q, q + Vector3::down() * 5000.0f, hit, mask)) continue;
    // A later hit replaces the kept one only when strictly lower.
    if (!found || hit.point.y < lowest.y) lowest = hit.point;
    found = true;
  }
  if (found) return lowest + Vector3::up() * 1.5f;
  if (!bagRoot) return Vector3::zero();
  const float rise = static_cast<float>(bagRoot->transform()->childCount()) * 0.11f;
  return bagRoot->transform()->position() + Vector3::up() * rise;
}

void GBFlyToPlayer::Prepare() {
  GameObject* bag = GBPos.get();
  if (bag) {
    EndPosOBJ = GameObject::Create("GBEndPos", bag->transform()->parent());
    EndPosOBJ->transform()->set_position(BagFillPoint(bag, GBPosList));
  }
  // The physics step must not move the garbage while it flies.
  PhysicsBody* body = GetComponent<PhysicsBody>();
  if (!body) body = gameObject()->AddComponent<PhysicsBody>();
  body->set_constraints(BodyConstraints::FreezeAll);
}

void GBFlyToPlayer::OnPointReached() {
  if (EndPosOBJ) EndPosOBJ->transform()->set_position(BagFillPoint(GBPos.get(), GBPosList));
}

Vector3 GBFlyToPlayer::EndPoint() {
  if (GameObject* end = EndPosOBJ.get()) return end->transform()->position();
  return transform()->position();
}

void GBFlyToPlayer::Arrive() {
  Transform* t = transform();
  t->set_localScale(t->localScale() * 0.8f);
  t->set_position(EndPoint());
  if (GameObject* bag = GBPos.get()) t->SetParent(bag->transform(), true);
  gameObject()->set_tag("Untagged");
  gameObject()->set_layer(kLandedLayer);
  if (MeshCollider* mesh = GetComponentInChildren<MeshCollider>(true)) {
    GameObject* part = mesh->gameObject();
    const Vector3 size = mesh->size();
    auto* box = part->AddComponent<BoxCollider>();
    box->set_size(size * 0.7f);
    Destroy(mesh);
  }
  Destroy(this);
}

void GBFlyToPlayer::OnDestroy() {
  if (EndPosOBJ) Destroy(EndPosOBJ.get());
}

void GBFlyToPlayer::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, GBPos);
  FG_FIELD(v, GBPosList);
}

// --- garbage into the station ----------------------------------------------------------------

void GBFlyToStation::Prepare() {
  if (!targetModel) Destroy(this);
}

Vector3 GBFlyToStation::EndPoint() {
  if (GameObject* target = targetModel.get())
    return target->transform()->position() + Vector3::up() * 1.0f;
  return transform()->position();
}

void GBFlyToStation::Arrive() {
  if (IsAddWoodNum && targetModel)
    kkMessagerHelper::kkSendMessage(targetModel.get(), GameEventStr::AddWoodNum);
  if (onArrive) onArrive();
  Destroy(gameObject());
}

void GBFlyToStation::VisitFields(FieldVisitor& v) {
  ArcFlight::VisitFields(v);
  FG_FIELD(v, targetModel);
}

}  // namespace fg
