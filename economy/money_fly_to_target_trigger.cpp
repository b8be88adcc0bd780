/*
 * Flies a money icon over the canvas to a pad and pays the pad on arrival. StartFlyToUnlockTrigger
 * creates the icon and sets its amount, target and delay; Start copies the delay into the timer,
 * so it has to be set by then. Update waits out the delay, steps towards the pad's screen point,
 * and leaves crediting and removal to the update after the landing.
 */
#include "economy/money_fly_to_target_trigger.h"

#include "framework/helpers/compment_helper.h"
#include "framework/templates/template_path_config.h"
#include "game_floor/lock_ui_to_target.h"
#include "game_floor/money_pad.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/camera.h"

namespace fg {

GameObject* MoneyFlyToTargetTrigger::CanvasRoot() {
  if (!_canvasRoot) _canvasRoot = GameObject::Find("Canvas");
  return _canvasRoot.get();
}

Camera* MoneyFlyToTargetTrigger::Cam() {
  if (!_cam) _cam = Camera::main();
  return _cam.get();
}

GameObject* MoneyFlyToTargetTrigger::StartFlyToUnlockTrigger(GameObject* vGoldUI,
                                                             GameObject* targetTriggerOBJ,
                                                             int32_t moneyCount, float delayTime) {
  GameObject* icon = TemplatePathConfig::Create(kIconPath);
  if (!icon) return nullptr;
  if (GameObject* root = CanvasRoot()) icon->transform()->SetParent(root->transform(), false);
  // Placed after parenting, since the change of parent may shift the icon.
  if (vGoldUI) icon->transform()->set_position(vGoldUI->transform()->position());
  auto* fly = CompmentHelper::GetOrAddCompment<MoneyFlyToTargetTrigger>(icon);
  fly->moneyCount = moneyCount;
  fly->target = targetTriggerOBJ;
  fly->delayFly = delayTime;
  return icon;
}

void MoneyFlyToTargetTrigger::ResetData() {
  target.Reset();
  IsInited = false;
  nextFrameDestroy = false;
}

void MoneyFlyToTargetTrigger::Start() { waitCD.ResetCoolTime(delayFly, 0.0f); }

void MoneyFlyToTargetTrigger::Update() {
  if (!waitCD.IsColdDown()) {
    waitCD.Update(Time::deltaTime());
    return;
  }
  GameObject* pad = target.get();
  // An icon whose pad went away (the level was rebuilt under it) would otherwise hang on the
  // canvas for good, so it goes too, crediting nothing.
  if (nextFrameDestroy || !pad) {
    if (nextFrameDestroy && pad) Credit(*pad);
    Destroy(gameObject());
    return;
  }
  Camera* cam = Cam();
  // Without a camera the icon stays where it is and tries again next frame.
  if (!cam) return;
  IsInited = true;
  // Taken anew every frame: the pad moves on the screen while the camera follows the player.
  const Vector3 goal = LockUIToTarget::OverlayPoint(*cam, pad->transform()->position());
  Transform* t = transform();
  // Comparing squares spares a square root. An icon 50 pixels from a still pad moves 20, 20, then
  // snaps over the last 10.
  if ((goal - t->position()).squaredLength() <= speed * speed) {
    t->set_position(goal);
    nextFrameDestroy = true;
  } else {
    t->set_position(Vector3::StepToward(t->position(), goal, speed));
  }
}

void MoneyFlyToTargetTrigger::Credit(GameObject& pad) {
  // Searched upwards because the target is a point that may sit below the pad; if no MoneyPad is
  // found, nothing is paid.
  if (MoneyPad* paid = pad.GetComponentInParent<MoneyPad>()) paid->PayMonney(moneyCount);
}

void MoneyFlyToTargetTrigger::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, moneyCount);
  FG_FIELD(v, target);
  FG_FIELD(v, delayFly);
}

}  // namespace fg
