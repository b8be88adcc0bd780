/*
 * Keeps a list of timed callbacks on an object and advances them all from one Update. The static
 * entry points find or attach the runner and append a OneDelayCall; Update steps through the list,
 * lets each entry fire itself and erases those that have marked themselves removed. An empty list
 * starts an idle countdown that ends with the runner's removal.
 */
#include "framework/delay/fuction_delay_run.h"

#include <utility>

#include "framework/helpers/compment_helper.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

OneDelayCall::OneDelayCall(std::function<void()> vcall, float delayTime)
    : DelayTime(delayTime), call(std::move(vcall)) {}

void OneDelayCall::Update(float deltaTime) {
  if (IsRemoved) return;
  DelayTime.Update(deltaTime);
  if (!DelayTime.IsColdDown()) return;
  if (IsLoopCall) {
    if (call) call();
    // With a period of 1.0 and frames of 0.4 the call fires on the third frame, at 1.2, and next
    // at 2.4 rather than 2.0.
    DelayTime.mLeft = 0.0f;
  } else {
    // Marked and emptied before the callback runs, so that an Invoke or Update reaching this call
    // from inside it cannot run it twice. The local copy keeps the function alive meanwhile.
    IsRemoved = true;
    std::function<void()> once = std::move(call);
    call = nullptr;
    if (once) once();
  }
}

void OneDelayCall::Invoke() {
  if (call) call();
}

FuctionDelayRun* FuctionDelayRun::DelayCall(GameObject* obj, float delayTime,
                                            std::function<void()> vcall) {
  if (!obj) return nullptr;
  FuctionDelayRun* runner = CompmentHelper::GetOrAddCompment<FuctionDelayRun>(obj);
  runner->AddDelayRun(std::move(vcall), delayTime);
  return runner;
}

FuctionDelayRun* FuctionDelayRun::LoopCall(GameObject* obj, float delayTime,
                                           std::function<void()> vcall) {
  if (!obj) return nullptr;
  FuctionDelayRun* runner = CompmentHelper::GetOrAddCompment<FuctionDelayRun>(obj);
  runner->AddLoopRun(std::move(vcall), delayTime);
  return runner;
}

void FuctionDelayRun::ClearDelayCall(GameObject* obj) {
  if (!obj) return;
  if (auto* runner = obj->GetComponent<FuctionDelayRun>()) runner->delayCalls.clear();
}

void FuctionDelayRun::AddDelayRun(std::function<void()> vcall, float delayTime) {
  delayCalls.push_back(std::make_shared<OneDelayCall>(std::move(vcall), delayTime));
}

void FuctionDelayRun::AddLoopRun(std::function<void()> vcall, float delayTime) {
  auto call = std::make_shared<OneDelayCall>(std::move(vcall), delayTime);
  call->IsLoopCall = true;
  delayCalls.push_back(std::move(call));
}

void FuctionDelayRun::Update() {
  // Frame time is already scaled; the calls are scaled once more.
  const float dt = Time::deltaTime() * Time::timeScale();
  if (DestroyOnCallDone && delayCalls.empty()) {
    // The idle time uses the doubly scaled step too: at time scale 0.5 a real frame of 0.02 s
    // takes off 0.005, so 3 idle seconds last 12 real ones.
    DestroyTime -= dt;
    if (DestroyTime <= 0.0f) Destroy(this);
    return;
  }
  DestroyTime = 5.0f;
  // The length is read anew on every step: a call added by a callback is advanced in this
  // same walk, and a callback that empties the list ends it.
  for (size_t i = 0; i < delayCalls.size();) {
    std::shared_ptr<OneDelayCall> call = delayCalls[i];
    call->Update(dt);
    // The index is checked again because the callback may have shortened the list. Erasing moves
    // the next call into slot i, so i advances only when nothing was erased.
    if (i < delayCalls.size() && delayCalls[i]->IsRemoved) {
      delayCalls.erase(delayCalls.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

void FuctionDelayRun::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, DestroyOnCallDone);
  FG_FIELD(v, DestroyTime);
}

}  // namespace fg
