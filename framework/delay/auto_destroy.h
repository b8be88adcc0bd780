#pragma once
// Removing scene objects after a time. AutoDestroy counts an object's time down; when it has
// run out, the object goes to the AutoDestroyManager's queue (if there is one), which removes
// at most five objects a frame, oldest first, so a burst of expiring effects does not stall
// one frame. Without a manager the object is destroyed at once.
#include <deque>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class AutoDestroy : public Component {
 public:
  // Seconds left.
  float destroyTime = 5.0f;

  // Attaches a new AutoDestroy to the object.
  static AutoDestroy* SetAutoDestroy(GameObject* obj, float vdestroyTime);

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

class AutoDestroyManager : public Component {
 public:
  static constexpr int32_t kRemovalsPerFrame = 5;
  // The newest manager created; null once it is destroyed.
  static Ref<AutoDestroyManager> instance;

  void AddToDestroy(GameObject* obj);

  void Awake() override;
  void Update() override;

 private:
  std::deque<Ref<GameObject>> destroyList;  // oldest first
};

// Every object that carries an AutoDestroy, pruned of the removed ones every 2 seconds, so
// that they can all be removed at once.
class AutoDestroyObjectList : public Component {
 public:
  std::vector<Ref<GameObject>> list;

  // The list, created on a new object when there is none.
  static AutoDestroyObjectList* instance();

  void AddObject(GameObject* obj);
  // Destroys every listed object that still exists and empties the list.
  void ClearAllObjects();

  void Update() override;

 private:
  static Ref<AutoDestroyObjectList> _instance;
  CoolTime cd{2.0f};  // the clean-up period
};

}  // namespace fg
