/*
 * Holds one callback with its index, counts down in Update and fires once before removing the
 * component. AddDelayCallBack gives each call a component of its own, so calls on one object do
 * not disturb each other, while SetDelayCallBack on an existing component replaces its pending
 * callback, time and index.
 */
#include "framework/delay/run_with_delay_with_index.h"

#include <utility>

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

RunWithDelayWithIndex* RunWithDelayWithIndex::AddDelayCallBack(GameObject* obj,
                                                               DelayCallback callback,
                                                               float vDelayTime, int32_t vIndex) {
  if (!obj) return nullptr;
  auto* run = obj->AddComponent<RunWithDelayWithIndex>();
  run->SetDelayCallBack(std::move(callback), vDelayTime, vIndex);
  return run;
}

void RunWithDelayWithIndex::SetDelayCallBack(DelayCallback callback, float vDelayTime,
                                             int32_t vIndex) {
  _callback = std::move(callback);
  DelayTime = vDelayTime;
  mIndex = vIndex;
}

void RunWithDelayWithIndex::Update() {
  DelayTime -= Time::deltaTime();
  if (DelayTime > 0.0f) return;
  // Moved to a local so that the running function stays alive even if it sets a new callback on
  // this component.
  DelayCallback callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(mIndex);
  Destroy(this);
}

void RunWithDelayWithIndex::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, DelayTime);
  FG_FIELD(v, mIndex);
}

}  // namespace fg
