/*
 * Plays one prize spin, from the button press to the last paid piece. FixedUpdate turns the disc
 * by the speed that zhuanpanSpeed works out, and later pays out; Update notices that the profile
 * has stopped and turns the disc's angle into a multiplier. The state field gates each step, so a
 * press or a tick in the wrong phase does nothing. goldStackNum changes meaning on the way: first
 * the pieces the stack held, then the pieces still owed. Awake must come before StartGame, which
 * relies on the fault text found there.
 */
#include "rides/zhuanpan_game.h"

#include <cmath>

#include "economy/gold_trigger.h"
#include "economy/shop_building.h"
#include "framework/helpers/compment_helper.h"
#include "framework/math/random_helper.h"
#include "runtime/anim/animator.h"
#include "runtime/core/log.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/canvas.h"

namespace fg {

// --- the speed profile -----------------------------------------------------------------------

void zhuanpanSpeed::StartMove() {
  maxSpeedRunTime.ResetCoolTime(RandomHelper::Range(maxSpeedTimeMin, maxSpeedTimeMax), 0.0f);
  stopTime.ResetCoolTime(RandomHelper::Range(stopSpeedTimeMin, stopSpeedTimeMax), 0.0f);
  state = zhuanpanSpeedState::startMove;
  speedNow = 0.0f;
}

// Each state hands over on the step that reaches its limit, and the next state acts from the
// following step. With the default values, spinning up takes 67 steps (66 × 0.3 = 19.8, and the
// 67th is clamped to 20), and slowing from 20 to 1 takes 64.
void zhuanpanSpeed::UpdateSpeed(float /*delataTime*/) {
  const float step = Time::fixedStepTime();
  switch (state) {
    case zhuanpanSpeedState::startMove:
      speedNow += upSpeed;
      if (speedNow >= speedMax) {
        speedNow = speedMax;
        state = zhuanpanSpeedState::maxSpeedMoving;
      }
      break;
    case zhuanpanSpeedState::maxSpeedMoving:
      if (maxSpeedRunTime.CheckUpdate(step)) state = zhuanpanSpeedState::stopMoving;
      break;
    case zhuanpanSpeedState::stopMoving:
      speedNow -= downSpeed;
      if (speedNow <= speedMin) {
        speedNow = speedMin;
        state = zhuanpanSpeedState::minSpeedMoving;
      }
      break;
    case zhuanpanSpeedState::minSpeedMoving:
      // The creeping speed holds until the drawn time is over. From 1.0 the speed then goes 0.7,
      // 0.4, 0.1, −0.2, and the fourth step ends the spin.
      if (!stopTime.IsColdDown()) {
        stopTime.Update(step);
        break;
      }
      // Not clamped at 0: the last step may turn back a little.
      speedNow -= downSpeed;
      if (speedNow <= 0.0f) state = zhuanpanSpeedState::stop;
      break;
    case zhuanpanSpeedState::stop:
      break;
  }
}

// --- the wheel -------------------------------------------------------------------------------

std::string zhuanpanGame::CheckContent() const {
  if (beilvList.empty()) return "beilvList: the segment table is empty";
  for (size_t i = 0; i < beilvList.size(); ++i) {
    if (beilvList[i].one > 360)
      return "beilvList[" + std::to_string(i) + "]: upper bound " +
             std::to_string(beilvList[i].one) + " is above 360 degrees";
    // Equal bounds are refused too: the lookups take the first match, so the second of two equal
    // segments could never be chosen.
    if (i > 0 && beilvList[i].one <= beilvList[i - 1].one)
      return "beilvList[" + std::to_string(i) + "]: upper bound " +
             std::to_string(beilvList[i].one) + " does not follow " +
             std::to_string(beilvList[i - 1].one) + " (the table must be sorted)";
  }
  if (!zhuanpan) return "zhuanpan: no disc";
  if (!clickGo) return "clickGo: no button";
  return {};
}

void zhuanpanGame::Awake() {
  // Kept for StartGame, which ends the offer instead of playing when this is not empty.
  faultText = CheckContent();
  if (!faultText.empty())
    Log::Error("prize wheel " + gameObject()->name() + ": " + faultText + ", the wheel stays off");
  if (cam) cam->SetActive(false);
  // The button's overlay goes to the top of the scene, where its positions are screen points.
  if (clickGo)
    if (Canvas* c = clickGo->GetComponentInParent<Canvas>(); c && c->gameObject() != gameObject()) {
      overlay = c->gameObject();
      // From here on the overlay is no longer below the wheel and would outlive it, which is why
      // OnDestroy destroys it separately.
      overlay->transform()->SetParent(nullptr, false);
    }
}

void zhuanpanGame::Start() {
  if (zhuanpan) zhuanpan->transform()->set_localEulerAngles(Vector3::zero());
  if (clickGo) CompmentHelper::SetButtonCall(clickGo.get(), [this] { ClickRotateStart(); });
}

void zhuanpanGame::StartGame(GoldTrigger* vgoldTR) {
  goldTR = vgoldTR;
  // Without a stack the count is 0, so the spin still runs but owes nothing.
  goldStackNum = vgoldTR ? vgoldTR->getGoldStackNum() : 0;
  StartGame();
}

void zhuanpanGame::StartGame() {
  if (!faultText.empty()) {
    // Nothing to play: the offer ends at once and the stack collects as usual.
    EndOffer();
    Destroy(gameObject());
    return;
  }
  state = zhuanpanGameState::waitClick;
  flyMoneyCD.IntoCoolDown(0.0f);
  if (cam) cam->SetActive(true);
  if (GameObject* hud = GameObject::Find("Canvas")) {
    // Remembered because the HUD is shown again through this reference, by FixedUpdate at the end
    // or by OnDestroy if the wheel goes earlier.
    hideCanvas = hud;
    hud->SetActive(false);
  }
}

void zhuanpanGame::ClickRotateStart() {
  if (state != zhuanpanGameState::waitClick) return;
  speed.StartMove();
  state = zhuanpanGameState::waitMoveEnd;
  if (go)
    if (Animator* a = go->GetComponent<Animator>()) a->set_enabled(false);
}

int32_t zhuanpanGame::GetLightIndex(float vAnglel) const {
  // Bounds are inclusive: with bounds 90, 180 and 360, an angle of 90 gives index 0 and 91 gives
  // index 1.
  for (size_t i = 0; i < beilvList.size(); ++i)
    if (static_cast<float>(beilvList[i].one) >= vAnglel) return static_cast<int32_t>(i);
  return 0;
}

int32_t zhuanpanGame::GetBeiLv(float vAnglel) const {
  for (const TwoInt& segment : beilvList)
    if (static_cast<float>(segment.one) >= vAnglel) return segment.two;
  // Reached when the angle lies above the last bound; a multiplier of 1 then pays nothing.
  return 1;
}

void zhuanpanGame::SetLightON(GameObject* vLight, bool IsOn) {
  MeshRenderer* renderer = vLight ? vLight->GetComponentInChildren<MeshRenderer>(true) : nullptr;
  if (!renderer) return;
  const char* path = IsOn ? kLightOn : kLightOff;
  // Only a material that loads is used; a missing one keeps the light as it is.
  if (Resources::Load(path)) renderer->material = path;
}

float zhuanpanGame::DiscAngle() const {
  if (!zhuanpan) return 0.0f;
  float a = std::fmod(zhuanpan->transform()->localEulerAngles().z, 360.0f);
  // fmod keeps the sign of its argument, so −30 comes out as −30 and becomes 330 here.
  if (a < 0.0f) a += 360.0f;
  return a;
}

void zhuanpanGame::FlushLightOn() {
  // Floored just as in Update, so that the light and the pay-out pick the same segment: 90.7
  // counts as 90 and still belongs to a bound of 90.
  const int32_t i = GetLightIndex(std::floor(DiscAngle()));
  // Materials are swapped only when the segment changes, not on every step.
  if (i == preLightOnIndex) return;
  Transform* lights = lightRoot ? lightRoot->transform() : nullptr;
  auto light = [lights](int32_t n) -> GameObject* {
    return lights && n >= 0 && n < lights->childCount() ? lights->GetChild(n)->gameObject()
                                                        : nullptr;
  };
  if (preLightOnIndex >= 0) SetLightON(light(preLightOnIndex), false);
  SetLightON(light(i), true);
  preLightOnIndex = i;
}

// Shared by the normal end and by a wheel that cannot play. Both must clear the shop's game flag
// and start the stack's rest.
void zhuanpanGame::EndOffer() {
  if (cam) cam->SetActive(false);
  if (GoldTrigger* stack = goldTR.get()) {
    if (ShopBuilding* shop = stack->shop.get()) shop->set_IsStartMultGoldGame(false);
    stack->multGameEndCD.IntoCoolDown(0.0f);
  }
}

void zhuanpanGame::FixedUpdate() {
  switch (state) {
    case zhuanpanGameState::waitMoveEnd:
      speed.UpdateSpeed(Time::fixedStepTime());
      zhuanpan->transform()->Rotate(Vector3(0.0f, 0.0f, -speed.speedNow));
      // Runs after the turn, so the light matches the angle the disc has just reached.
      FlushLightOn();
      break;
    case zhuanpanGameState::waitFlyMoneyEnd:
      if (!flyMoneyCD.CheckUpdate(kFixedTick)) break;
      flyMoneyCD.IntoCoolDown(0.0f);
      if (goldStackNum > 0) {
        // Counted down even if the stack or its shop has gone, so the game still reaches its end.
        --goldStackNum;
        if (GoldTrigger* stack = goldTR.get())
          if (ShopBuilding* shop = stack->shop.get()) shop->FlyMoney(flyMonneyPos.get());
      } else {
        state = zhuanpanGameState::waitDestroy;
        EndOffer();
        DestroyDelayTime.IntoCoolDown(0.0f);
      }
      break;
    case zhuanpanGameState::waitDestroy:
      if (!DestroyDelayTime.CheckUpdate(kFixedTick)) break;
      state = zhuanpanGameState::gameComplite;
      if (GameObject* hud = hideCanvas.get()) hud->SetActive(true);
      Destroy(gameObject());
      break;
    case zhuanpanGameState::waitClick:
    case zhuanpanGameState::gameComplite:
      break;
  }
}

void zhuanpanGame::Update() {
  if (state != zhuanpanGameState::waitMoveEnd || speed.state != zhuanpanSpeedState::stop) return;
  // With 5 pieces and a multiplier of 3, the stack is owed 5 × 2 = 10 more, since its own pieces
  // make up the remaining share.
  const int32_t m = GetBeiLv(std::floor(DiscAngle()));
  lastMultiplier = m;
  // A multiplier of 1 or less pays nothing.
  goldStackNum = m > 1 ? goldStackNum * (m - 1) : 0;
  state = zhuanpanGameState::waitFlyMoneyEnd;
  if (cam) cam->SetActive(false);
}

// Also covers a wheel removed in mid-game, when the HUD would otherwise stay hidden.
void zhuanpanGame::OnDestroy() {
  if (GameObject* hud = hideCanvas.get())
    if (!hud->activeFlag()) hud->SetActive(true);
  if (overlay) Destroy(overlay.get());
}

void zhuanpanGame::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, beilvList);
  FG_FIELD(v, go);
  FG_FIELD(v, zhuanpan);
  FG_FIELD(v, lightRoot);
  FG_FIELD(v, flyMonneyPos);
  FG_FIELD(v, cam);
  FG_FIELD(v, clickGo);
  FG_FIELD(v, state);
  FG_FIELD(v, goldStackNum);
  FG_FIELD(v, goldTR);
  FG_FIELD(v, preLightOnIndex);
}

}  // namespace fg
