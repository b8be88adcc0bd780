/*
 * Turns deliveries into visible rubbish bags. Awake flattens the bag rows into one list, hides the
 * bags and resets the index; AddGBCount then counts a piece, brings out another bag when one is
 * due and shakes the latest bag and its row. nextShowBagIndex doubles as the number of bags
 * brought out so far, from which GetShowingBag and StationPoint find the row the next pieces fly
 * to.
 */
#include "garbage/garbage_station_trigger.h"

#include <algorithm>
#include <string>

#include "garbage/garbage_contacts.h"
#include "runtime/core/log.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/tween/tween.h"

namespace fg {

namespace {

void ShowBag(GameObject* bag, bool on) {
  if (MeshRenderer* mesh = bag ? bag->GetComponentInChildren<MeshRenderer>(true) : nullptr)
    mesh->set_enabled(on);
}

}  // namespace

void GarbageStationTrigger::Awake() {
  RouteGarbageContacts();
  bagPosList.clear();
  for (const Ref<GameObject>& root : bagRootList) {
    if (!root) continue;
    Transform* t = root->transform();
    // Child 0 carries the landing point and is not a bag, so a row with four children adds three
    // bags.
    for (int32_t i = 1; i < t->childCount(); ++i)
      bagPosList.emplace_back(t->GetChild(i)->gameObject());
  }
  const std::string name = "garbage station '" + gameObject()->name() + "'";
  if (bagPosList.empty())
    Log::Warning(name + " has no bag rows (bagRootList): unloaded garbage stays in the bag");
  // The pieces fly to the first child of a row's first child.
  for (const Ref<GameObject>& root : bagRootList) {
    Transform* t = root ? root->transform() : nullptr;
    if (t && t->childCount() > 1 && t->GetChild(0)->childCount() == 0)
      Log::Warning(name + ": bag row '" + root->name() +
                   "' has no landing point (a child of its first child): garbage unloaded while "
                   "its bags show stays in the bag");
  }
  for (const Ref<GameObject>& bag : bagPosList) ShowBag(bag.get(), false);
  nextShowBagIndex = 0;
}

void GarbageStationTrigger::ShowNextBag() {
  if (nextShowBagIndex >= static_cast<int32_t>(bagPosList.size())) return;
  ShowBag(bagPosList[static_cast<size_t>(nextShowBagIndex)].get(), true);
  ++nextShowBagIndex;
}

GameObject* GarbageStationTrigger::GetShowingBag() const {
  if (bagPosList.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(bagPosList.size()) - 1;
  // With three bags, an index of 0 gives -1, clamped to 0, and an index of 3 gives 2, so there is
  // a landing row even before the first delivery.
  const int32_t index = std::clamp(nextShowBagIndex - 1, 0, last);
  return bagPosList[static_cast<size_t>(index)].get();
}

GameObject* GarbageStationTrigger::StationPoint() const {
  GameObject* bag = GetShowingBag();
  Transform* row = bag ? bag->transform()->parent() : nullptr;
  if (!row || row->childCount() == 0) return nullptr;
  Transform* first = row->GetChild(0);
  if (first->childCount() == 0) return nullptr;
  return first->GetChild(0)->gameObject();
}

void GarbageStationTrigger::AddGBCount() {
  const int32_t before = stationGBCount++;
  // The second test uses the raised count: pieces 1, 10, 20 and 30 bring out bags, so the second
  // bag comes nine pieces after the first.
  if (before == 0 || stationGBCount % 10 == 0) ShowNextBag();
  // Guards the lookup below: the index is still 0 when the station has no bags.
  if (nextShowBagIndex == 0) return;
  GameObject* bag = bagPosList[static_cast<size_t>(nextShowBagIndex - 1)].get();
  if (!bag) return;
  // A shake left over from the previous delivery is completed first, so quick deliveries do not
  // pile up shakes on one transform.
  Tween::Complete(bag->transform());
  Tween::ShakeRotation(bag->transform(), 0.5f, 10.0f, 10, 90.0f, true);
  if (Transform* row = bag->transform()->parent()) {
    Tween::Complete(row);
    Tween::ShakeScale(row, 0.3f, 0.2f, 10, 90.0f, true);
  }
}

void GarbageStationTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, bagRootList);
  FG_FIELD(v, bagPosList);
  FG_FIELD(v, nextShowBagIndex);
  FG_FIELD(v, stationGBCount);
}

}  // namespace fg
