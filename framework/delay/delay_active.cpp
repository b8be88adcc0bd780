/*
 * One countdown that ends by acting on whichever of its three targets are set. The static setters
 * each build a carrier object, fill in one target and return the carrier; destroying that carrier
 * early cancels the pending action.
 */
#include "framework/delay/delay_active.h"

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

DelayActive* DelayActive::NewCarrier(float delayTime) {
  auto* delay = GameObject::Create("DelayActive")->AddComponent<DelayActive>();
  delay->delayTime = delayTime;
  delay->IsNeedDestroyObj = true;
  return delay;
}

GameObject* DelayActive::setDelayActive(float delayTime, GameObject* vactiveObj) {
  DelayActive* delay = NewCarrier(delayTime);
  delay->activeObj = vactiveObj;
  // The countdown has to sit on a separate carrier: a component on the hidden object itself would
  // not be updated and could not show it again.
  if (vactiveObj) vactiveObj->SetActive(false);
  return delay->gameObject();
}

GameObject* DelayActive::setDelayEnable(float delayTime, Component* vscript) {
  DelayActive* delay = NewCarrier(delayTime);
  delay->script = vscript;
  if (vscript) vscript->set_enabled(false);
  return delay->gameObject();
}

GameObject* DelayActive::setDelayDestroy(float delayTime, GameObject* destroyObj) {
  DelayActive* delay = NewCarrier(delayTime);
  delay->destroyObj = destroyObj;
  return delay->gameObject();
}

void DelayActive::Update() {
  delayTime -= Time::deltaTime();
  if (delayTime > 0.0f) return;
  // Targets are held by handle, so one that was destroyed during the delay reads null and is
  // skipped.
  if (GameObject* go = activeObj.get()) go->SetActive(true);
  if (Component* c = script.get()) c->set_enabled(true);
  if (GameObject* go = destroyObj.get()) Destroy(go);
  activeObj.Reset();
  destroyObj.Reset();
  if (IsNeedDestroyObj) {
    Destroy(gameObject());
  } else {
    Destroy(this);
  }
}

void DelayActive::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, delayTime);
  FG_FIELD(v, activeObj);
  FG_FIELD(v, script);
  FG_FIELD(v, destroyObj);
  FG_FIELD(v, IsNeedDestroyObj);
}

}  // namespace fg
