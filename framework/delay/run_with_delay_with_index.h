#pragma once
// Calls back with an index after a delay, then removes itself. Several may run side by side
// on one object.
#include <cstdint>
#include <functional>

#include "runtime/scene/component.h"

namespace fg {

class RunWithDelayWithIndex : public Component {
 public:
  using DelayCallback = std::function<void(int32_t)>;

  // Seconds left; counts down by frame time.
  float DelayTime = 0.0f;
  // Passed back to the callback.
  int32_t mIndex = 0;

  // Always attaches a new component.
  static RunWithDelayWithIndex* AddDelayCallBack(GameObject* obj, DelayCallback callback,
                                                 float vDelayTime, int32_t vIndex);
  void SetDelayCallBack(DelayCallback callback, float vDelayTime, int32_t vIndex);

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  DelayCallback _callback;
};

}  // namespace fg
