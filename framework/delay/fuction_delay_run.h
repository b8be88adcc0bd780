#pragma once
// Per-object delayed and repeating calls. All calls of one object share its single
// FuctionDelayRun and run in order of addition; they advance only while the component runs
// (a hidden object's calls wait) and die with the object, unrun.
#include <functional>
#include <memory>
#include <vector>

#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"

namespace fg {

class OneDelayCall {
 public:
  bool IsRemoved = false;
  // Re-armed after each run instead of finishing.
  bool IsLoopCall = false;

  OneDelayCall(std::function<void()> vcall, float delayTime);

  // Advances the timer (clamped at its period) and runs the call once it is ready. A loop
  // call then restarts from 0, losing the overshoot: it fires at most once per advance.
  void Update(float deltaTime);
  // Runs the callback at once; the timer is left alone.
  void Invoke();

 private:
  CoolTime DelayTime;
  std::function<void()> call;
};

class FuctionDelayRun : public Component {
 public:
  // Remove this component once no calls are left and DestroyTime has run out.
  bool DestroyOnCallDone = true;
  // Seconds left before removal while idle: 3 until the first call, then 5 after the last.
  float DestroyTime = 3.0f;
  // Pending calls in order of addition. Shared so that a call stays alive while it runs,
  // even when its callback empties the list.
  std::vector<std::shared_ptr<OneDelayCall>> delayCalls;

  // The object's component (attached when missing) with the call added; null for no object.
  // Nothing runs before the component's next frame, even with a delay of 0.
  static FuctionDelayRun* DelayCall(GameObject* obj, float delayTime, std::function<void()> vcall);
  static FuctionDelayRun* LoopCall(GameObject* obj, float delayTime, std::function<void()> vcall);
  // Drops every pending call of the object, if it has the component.
  static void ClearDelayCall(GameObject* obj);

  void AddDelayRun(std::function<void()> vcall, float delayTime);
  void AddLoopRun(std::function<void()> vcall, float delayTime);

  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
