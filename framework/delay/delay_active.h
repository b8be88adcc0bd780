#pragma once
// After a delay: shows an object, enables a component and/or destroys an object, then
// removes itself (or its whole carrier object, when made by the static setters).
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class DelayActive : public Component {
 public:
  // Seconds left; counts down by frame time.
  float delayTime = 0.2f;
  Ref<GameObject> activeObj;
  Ref<Component> script;
  Ref<GameObject> destroyObj;
  // Remove the whole carrier object at the end, not only this component.
  bool IsNeedDestroyObj = false;

  // Each makes a new carrier object and returns it. setDelayActive hides the object now and
  // shows it after the delay; setDelayEnable does the same with a component's enabled flag.
  static GameObject* setDelayActive(float delayTime, GameObject* vactiveObj);
  static GameObject* setDelayEnable(float delayTime, Component* vscript);
  static GameObject* setDelayDestroy(float delayTime, GameObject* destroyObj);

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  static DelayActive* NewCarrier(float delayTime);
};

}  // namespace fg
