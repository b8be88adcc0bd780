/*
 * Supplies the end points and landings of two flights whose motion comes from ArcFlight. Into the
 * bag, a marker object holds the end point and is measured again at each OnPointReached, and the
 * landed piece becomes a smaller child of the bag. Into the station, the end follows a given
 * target, and landing runs the handed-in callback before the piece is destroyed.
 */
#include "garbage/gb_flights.h"

#include "framework/events/game_event_str.h"
#include "framework/events/kk_event_dispacher.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/physics/physics.h"
#include "runtime/physics/physics_body.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

// --- garbage into the bag --------------------------------------------------------------------

Vector3 GBFlyToPlayer::BagFillPoint(GameObject* bagRoot,
                                    const std::vector<Ref<GameObject>>& points) {
  const int32_t mask = LayerMask::GetMask({kBagLayer});
  bool found = false;
  Vector3 lowest;
  for (const Ref<GameObject>& point : points) {
    if (!point) continue;
    // The cast starts 2000 above the point and runs 5000 down, so it reaches 3000 below it.
    const Vector3 q = point->transform()->position() + Vector3::up() * 2000.0f;
    RayHit hit;
    if (!Physics::SegmentCast(q, q + Vector3::down() * 5000.0f, hit, mask)) continue;
    // A later hit replaces the kept one only when strictly lower.
    if (!found || hit.point.y < lowest.y) lowest = hit.point;
    found = true;
  }
  // Hits at heights 1.2 and 0.8 give an end at 0.8 + 1.5 = 2.3.
  if (found) return lowest + Vector3::up() * 1.5f;
  if (!bagRoot) return Vector3::zero();
  const float rise = static_cast<float>(bagRoot->transform()->childCount()) * 0.11f;
  return bagRoot->transform()->position() + Vector3::up() * rise;
}

void GBFlyToPlayer::Prepare() {
  GameObject* bag = GBPos.get();
  if (bag) {
    // The marker is a sibling of the bag, not a child: the bag's child count sets the fallback
    // height and tells the gatherer what there is to unload.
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
    // The size is read before the mesh collider is destroyed; the box takes 70 percent of it, so a
    // side of 2 becomes 1.4.
    const Vector3 size = mesh->size();
    auto* box = part->AddComponent<BoxCollider>();
    box->set_size(size * 0.7f);
    Destroy(mesh);
  }
  // Only the flight component goes and the piece stays in the bag; OnDestroy then removes the end
  // marker.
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
  // The gatherer puts its target 5 above the station point, so such a flight ends 6 above that
  // point in all.
  if (GameObject* target = targetModel.get())
    return target->transform()->position() + Vector3::up() * 1.0f;
  return transform()->position();
}

void GBFlyToStation::Arrive() {
  // The message has to go out before onArrive, because the gatherer's callback destroys the
  // target.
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
