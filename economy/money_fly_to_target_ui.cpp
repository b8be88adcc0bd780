/*
 * Flies a collected amount from a point in the world to a HUD element and adds it to the player's
 * money after landing. StartFly projects the world point onto the overlay once and sets the delay
 * before Start reads it. Update waits, fixes direction and distance on its first moving frame,
 * then advances a set step per frame until the distance is used up; the next update credits, saves
 * and removes the icon.
 */
#include "economy/money_fly_to_target_ui.h"

#include "framework/helpers/compment_helper.h"
#include "framework/templates/template_path_config.h"
#include "game_floor/lock_ui_to_target.h"
#include "persistence/player_data.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/camera.h"

namespace fg {

GameObject* MoneyFlyToTargetUI::CanvasRoot() {
  if (!_canvasRoot) _canvasRoot = GameObject::Find("Canvas");
  return _canvasRoot.get();
}

Camera* MoneyFlyToTargetUI::Cam() {
  if (!_cam) _cam = Camera::main();
  return _cam.get();
}

GameObject* MoneyFlyToTargetUI::StartFly(GameObject* vtargetUI, GameObject* startWorldOBJ,
                                         int32_t moneyCount, float delayTime) {
  GameObject* icon = TemplatePathConfig::Create(kIconPath);
  if (!icon) return nullptr;
  if (GameObject* root = CanvasRoot()) icon->transform()->SetParent(root->transform(), false);
  // Without a camera or a start object the icon keeps the place that parenting gave it.
  if (Camera* cam = Cam(); cam && startWorldOBJ)
    icon->transform()->set_position(
        LockUIToTarget::OverlayPoint(*cam, startWorldOBJ->transform()->position()));
  auto* fly = CompmentHelper::GetOrAddCompment<MoneyFlyToTargetUI>(icon);
  fly->moneyCount = moneyCount;
  fly->target = vtargetUI;
  fly->delayFly = delayTime;
  return icon;
}

void MoneyFlyToTargetUI::ResetData() {
  target.Reset();
  IsInited = false;
  flyLength = 0.0f;
  nextFrameDestroy = false;
}

void MoneyFlyToTargetUI::Start() { waitCD.ResetCoolTime(delayFly, 0.0f); }

void MoneyFlyToTargetUI::Update() {
  if (!waitCD.IsColdDown()) {
    waitCD.Update(Time::deltaTime());
    return;
  }
  // Tested before the target is looked at, so a landed amount is credited even if the target has
  // gone since.
  if (nextFrameDestroy) {
    if (PlayerData* data = PlayerData::instance.get()) {
      data->AddGoldPoint(moneyCount);
      data->SaveAllData();
      data->FlushData();
    }
    Destroy(gameObject());
    return;
  }
  GameObject* goal = target.get();
  if (!goal) return;
  Transform* t = transform();
  if (!IsInited) {
    // The direction is fixed from here on.
    const Vector3 to = goal->transform()->position() - t->position();
    movedir = to.normalized();
    flyLength = flyLengthMax = to.magnitude();
    IsInited = true;
  }
  // Moving only the remaining length prevents an overshoot, and returning here keeps a zero
  // distance from reaching the division by flyLengthMax.
  if (flyLength - speed <= 0.0f) {
    t->Translate(movedir * flyLength);
    nextFrameDestroy = true;
    t->set_localScale(Vector3::one());
    return;
  }
  t->Translate(movedir * speed);
  flyLength -= speed;
  // Grows from about 0.6 towards 1: with half the distance left it is 0.6 + 0.4 × 0.5 = 0.8.
  t->set_localScale(Vector3::one() * (0.6f + 0.4f * (1.0f - flyLength / flyLengthMax)));
}

void MoneyFlyToTargetUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, moneyCount);
  FG_FIELD(v, target);
  FG_FIELD(v, delayFly);
}

}  // namespace fg
