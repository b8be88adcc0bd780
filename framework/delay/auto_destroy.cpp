/*
 * Timed removal of scene objects by three cooperating components. An AutoDestroy enters its object
 * in the shared list on Start and, once its time is out, hands it to the queue that the manager
 * drains in its own Update. List and queue are independent: clearing the list also destroys
 * objects whose time has not run out, and their handles still waiting in the queue are then
 * skipped.
 */
#include "framework/delay/auto_destroy.h"

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

Ref<AutoDestroyManager> AutoDestroyManager::instance;
Ref<AutoDestroyObjectList> AutoDestroyObjectList::_instance;

namespace {
// An object already marked for destruction counts as gone, although its handle may still be set.
bool Exists(const Ref<GameObject>& ref) { return ref && !ref->IsDestroying(); }
}  // namespace

AutoDestroy* AutoDestroy::SetAutoDestroy(GameObject* obj, float vdestroyTime) {
  if (!obj) return nullptr;
  auto* destroy = obj->AddComponent<AutoDestroy>();
  destroy->destroyTime = vdestroyTime;
  return destroy;
}

void AutoDestroy::Start() { AutoDestroyObjectList::instance()->AddObject(gameObject()); }

void AutoDestroy::Update() {
  // A time of 0 or less is not counted down further; the object expires in the first Update.
  if (destroyTime > 0.0f) destroyTime -= Time::deltaTime();
  if (destroyTime > 0.0f) return;
  // Handed in again every frame until the manager gets to it; repeats cost it nothing.
  if (AutoDestroyManager* manager = AutoDestroyManager::instance.get()) {
    manager->AddToDestroy(gameObject());
  } else {
    Destroy(gameObject());
  }
}

void AutoDestroy::VisitFields(FieldVisitor& v) { FG_FIELD(v, destroyTime); }

void AutoDestroyManager::Awake() { instance = this; }

void AutoDestroyManager::AddToDestroy(GameObject* obj) { destroyList.emplace_back(obj); }

void AutoDestroyManager::Update() {
  int32_t removed = 0;
  // With 2 dead handles ahead of 7 live objects, one frame pops 2 + 5 entries and leaves 2 for the
  // next.
  while (!destroyList.empty() && removed < kRemovalsPerFrame) {
    Ref<GameObject> next = destroyList.front();
    destroyList.pop_front();
    if (!Exists(next)) continue;  // gone already: does not count
    Destroy(next.get());
    ++removed;
  }
}

AutoDestroyObjectList* AutoDestroyObjectList::instance() {
  // A list that is itself being destroyed counts as missing, so new entries go to a fresh one.
  if (!_instance || _instance->IsDestroying())
    _instance = GameObject::Create("AutoDestroyObjectList")->AddComponent<AutoDestroyObjectList>();
  return _instance.get();
}

void AutoDestroyObjectList::AddObject(GameObject* obj) { list.emplace_back(obj); }

void AutoDestroyObjectList::ClearAllObjects() {
  for (const Ref<GameObject>& ref : list)
    if (Exists(ref)) Destroy(ref.get());
  list.clear();
}

void AutoDestroyObjectList::Update() {
  cd.Update(Time::deltaTime());
  if (!cd.IsColdDown()) return;
  cd.mLeft = 0.0f;
  std::erase_if(list, [](const Ref<GameObject>& ref) { return !Exists(ref); });
}

}  // namespace fg
