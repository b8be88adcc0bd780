/*
 * Moves garbage from the ground into the bag and from the bag to the station. TouchGB queues
 * touched pieces; outside a station Update runs the pickup step, whose delayed calls start the
 * flights, and inside one it runs the unload step, which takes the last child of the bag on a
 * timer. A piece passes from touchGBList to volFlyingRoot to GBPos, and the first two count
 * against the load limit.
 */
#include "garbage/player_gather.h"

#include <limits>
#include <string>

#include "framework/delay/fuction_delay_run.h"
#include "garbage/garbage_contacts.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/gb_flights.h"
#include "garbage/green_tips_ui.h"
#include "park_map/grid_map_manager.h"
#include "persistence/player_data.h"
#include "runtime/anim/animator.h"
#include "runtime/core/log.h"
#include "runtime/physics/collider.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// A null object, or one without a GarbageItem, counts as one unit.
int32_t UnitsOf(GameObject* piece) {
  GarbageItem* item = piece ? piece->GetComponent<GarbageItem>() : nullptr;
  return item ? item->GetGridNum() : 1;
}

}  // namespace

void playerGather::Awake() { RouteGarbageContacts(); }

void playerGather::Start() {
  GridMapManager* map = GridMapManager::instance.get();
  volFlyingRoot = GameObject::Create("volFlyingRoot", map ? map->transform() : nullptr);
  ani = gameObject()->GetComponentInChildren<Animator>(true);
  instance = this;
  catchCD.EndCoolDown();
  FlushBag();
  if (!GBPos)
    Log::Warning("garbage gatherer on '" + gameObject()->name() +
                 "' has no bag (GBPos, or a GizmosPoint under its first bag model): garbage it "
                 "picks up cannot be unloaded");
}

void playerGather::FlushBag() {
  if (!PlayerData::instance) return;
  for (const Ref<GameObject>& bag : GBBagList)
    if (bag) bag->SetActive(false);
  if (GBBagList.empty() || !GBBagList.front()) return;
  // The search passes true to include inactive objects, since the bag models were deactivated just
  // above.
  std::vector<GizmosPoint*> markers = GBBagList.front()->GetComponentsInChildren<GizmosPoint>(true);
  if (markers.empty()) return;
  GameObject* first = markers.front()->gameObject();
  if (GBPos.get() != first) {
    if (GameObject* old = GBPos.get()) {
      // When the bag root changes, its pieces move along so that they can still be unloaded.
      // Taking child 0 each time empties the old root and keeps the order, so the top piece stays
      // on top.
      Transform* from = old->transform();
      while (from->childCount() > 0) from->GetChild(0)->SetParent(first->transform(), true);
    }
    GBPos = first;
  }
  GBPosList.clear();
  for (GizmosPoint* marker : markers) GBPosList.emplace_back(marker->gameObject());
}

// Sums the base load, the waiting pieces and those in flight; pieces that have landed in the bag
// are not counted. Two x2 pieces waiting and one x4 flying give kBaseLoad + 8.
int32_t playerGather::AllGetGBVolNum() const {
  int32_t load = kBaseLoad;
  for (const Ref<GameObject>& piece : touchGBList)
    if (piece) load += UnitsOf(piece.get());
  if (GameObject* flying = volFlyingRoot.get()) {
    Transform* t = flying->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) load += UnitsOf(t->GetChild(i)->gameObject());
  }
  return load;
}

int32_t playerGather::BagCount() const { return GBPos ? GBPos->transform()->childCount() : 0; }

void playerGather::TouchGB(GameObject* vgb) {
  if (!vgb) return;
  // Reaching kMaxLoad exactly is allowed. A refused piece keeps its tag, so a later contact can
  // offer it again.
  if (AllGetGBVolNum() + UnitsOf(vgb) > kMaxLoad) return;
  // Without its tag the piece is no longer routed here, which keeps it from being queued twice.
  vgb->set_tag("Untagged");
  touchGBList.emplace_back(vgb);
  // Inside a station the piece is only queued; ExitStation switches to picking up if anything is
  // waiting.
  if (!IsInStation) {
    state = playerState::catchGB;
    SetCatchCollider(true);
  }
}

void playerGather::EnterStation(GarbageStationTrigger* vstation) {
  station = vstation;
  IsInStation = true;
}

void playerGather::ExitStation() {
  station.Reset();
  IsInStation = false;
  const bool waiting = !touchGBList.empty();
  state = waiting ? playerState::catchGB : playerState::FreeMoving;
  SetCatchCollider(waiting);
}

void playerGather::SetCatchCollider(bool on) {
  if (BoxCollider* box = gameObject()->GetComponentInChildren<BoxCollider>(true)) box->set_enabled(on);
}

void playerGather::Update() {
  const float dt = Time::deltaTime();
  // The tip is due once, in the frame in which this cooldown ends. Each unload restarts it, so the
  // sum appears only after unloading has paused for the whole cooldown.
  if (!tipShowCD.IsColdDown()) {
    tipShowCD.Update(dt);
    if (tipShowCD.IsColdDown()) CheckTips();
  }
  if (IsInStation)
    UnloadStep(dt);
  else
    PickupStep(dt);
}

void playerGather::CheckTips() {
  if (unloadNum <= 0) return;
  if (GreenTipsUI* tip = GreenTipsUI::instance.get()) tip->ShowTips(unloadNum);
  unloadNum = 0;
}

void playerGather::PickupStep(float dt) {
  if (state != playerState::catchGB) {
    if (!touchGBList.empty()) {
      state = playerState::catchGB;
      SetCatchCollider(true);
    }
    return;
  }
  if (!catchCD.CheckUpdate(dt)) return;
  if (!touchGBList.empty()) {
    catchCD.IntoCoolDown(0.0f);
    if (Animator* a = ani.get()) a->Play("pickup", 0, 0.0f);
    Ref<playerGather> self(this);
    // One animation takes up to two pieces; each call chooses again from what is queued at that
    // time, and the second does nothing if the queue has run empty.
    for (float delay : {0.01f, 0.3f})
      FuctionDelayRun::DelayCall(gameObject(), delay, [self] {
        if (self) self->PickOne();
      });
    return;
  }
  // Reached when the cooldown has ended and nothing is waiting, which closes the picking-up state.
  state = playerState::FreeMoving;
  catchCD.EndCoolDown();
  SetCatchCollider(false);
}

void playerGather::PickOne() {
  // Waiting pieces may have been destroyed in the meantime; purging them first is what allows the
  // loop below to dereference every entry.
  std::erase_if(touchGBList, [](const Ref<GameObject>& piece) { return !piece; });
  if (touchGBList.empty()) return;
  const Vector3 at = transform()->position();
  size_t best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < touchGBList.size(); ++i) {
    // Squared lengths give the same order as distances without a root. On a tie the piece queued
    // earlier wins.
    const float d = (touchGBList[i]->transform()->position() - at).squaredLength();
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  GameObject* piece = touchGBList[best].get();
  touchGBList.erase(touchGBList.begin() + static_cast<std::ptrdiff_t>(best));
  // Under the flying root the piece still counts in AllGetGBVolNum although it has just left the
  // queue.
  if (GameObject* flying = volFlyingRoot.get()) piece->transform()->SetParent(flying->transform(), true);
  auto* flight = piece->AddComponent<GBFlyToPlayer>();
  flight->GBPos = GBPos;
  flight->GBPosList = GBPosList;
}

void playerGather::UnloadStep(float dt) {
  if (!unloadCD.IsColdDown()) unloadCD.Update(dt);
  if (!unloadCD.IsColdDown()) return;
  // Restarted before the bag is checked, so an empty bag or a missing station point is tried again
  // once per cooldown, not in every frame.
  unloadCD.IntoCoolDown(0.0f);
  GameObject* bag = GBPos.get();
  if (!bag || bag->transform()->childCount() == 0) return;
  // Landed pieces are added as last children, so the pile empties from the most recent one down.
  Transform* top = bag->transform()->GetChild(bag->transform()->childCount() - 1);
  GameObject* piece = top->gameObject();
  if (!piece->GetComponent<GBFlyToStation>()) {
    GarbageStationTrigger* target = station.get();
    GameObject* point = target ? target->StationPoint() : nullptr;
    // Without a station point the piece stays in the bag.
    if (!point) return;
    GridMapManager* map = GridMapManager::instance.get();
    Transform* root = map ? map->transform() : nullptr;
    GameObject* marker = GameObject::Create("GBStationPos", root);
    marker->transform()->set_position(point->transform()->position() + Vector3::up() * 5.0f);
    // Off the pile at once, so the next unload takes the piece below.
    top->SetParent(root, true);
    auto* flight = piece->AddComponent<GBFlyToStation>();
    flight->targetModel = marker;
    // The station or the marker may be gone when the piece lands, so the callback tests both; the
    // end check is scheduled either way.
    Ref<GarbageStationTrigger> to(target);
    Ref<GameObject> end(marker);
    flight->onArrive = [to, end] {
      if (to) to->AddGBCount();
      if (end) Destroy(end.get());
      // The piece still exists at this moment and is destroyed after the callback, so an immediate
      // check would still count it.
      GarbageItemManager::instance()->DelayCheckGameEnd();
    };
  }
  if (GarbageItem* item = piece->GetComponent<GarbageItem>()) unloadNum += item->GetGreenPoint();
  tipShowCD.IntoCoolDown(0.0f);
}

void playerGather::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, GBPosList);
  FG_FIELD(v, GBPos);
  FG_FIELD(v, GBBagList);
  FG_FIELD(v, ani);
  FG_FIELD(v, state);
  FG_FIELD(v, volFlyingRoot);
  FG_FIELD(v, IsInStation);
  FG_FIELD(v, unloadNum);
  FG_FIELD(v, touchGBList);
  FG_FIELD(v, station);
}

}  // namespace fg
