#include "visitors/npc_animation.h"

#include <algorithm>

#include "framework/math/random_helper.h"
#include "runtime/anim/animator.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {
constexpr float kNextIdleOdds = 0.55f;
constexpr int32_t kIdleCount = 3;

void SetIdle(const Component& c, int32_t idle) {
  if (Animator* a = c.GetComponentInChildren<Animator>(true)) {
    static const int32_t kIdle = Animator::ParameterId("Idle");
    a->SetInt(kIdle, idle);
  }
}
}  // namespace

void npcAnimation::Start() {
  idleNum = RandomHelper::RangeInt(1, kIdleCount);
  SetIdle(*this, idleNum);
  cd.mLeft = 0.0f;
  NextIdle();
}

void npcAnimation::Update() {
  CatchUp();
  cd.Update(Time::deltaTime());
  if (cd.IsColdDown()) {
    cd.mLeft = 0.0f;
    NextIdle();
  }
  Rest();
}

void npcAnimation::OnDisable() {
  // Not called while off: the timer stands still.
  CatchUp();
  WakeHooks();
}

void npcAnimation::Rest() {
  // Sleeps until the frame whose step will end the period, as each awake frame would have
  // counted it (a change of the frame's length wakes it earlier).
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;  // time stands still: stay up to see it move again
  int64_t frames = 0;
  for (float left = cd.mLeft; left < cd.mMax; left = std::min(left + dt, cd.mMax)) ++frames;
  if (frames <= 1) return;
  rest_from_ = Runtime::Current()->framesUpdated() + 1;
  rest_dt_ = dt;
  SleepHooks(frames, true);
}

void npcAnimation::CatchUp() {
  if (rest_from_ < 0) return;
  for (int64_t f = Runtime::Current()->framesUpdated() - rest_from_; f > 0; --f) cd.Update(rest_dt_);
  rest_from_ = -1;
}

void npcAnimation::NextIdle() {
  if (!RandomHelper::GetRandomBool(kNextIdleOdds)) return;
  idleNum = idleNum >= kIdleCount ? 1 : idleNum + 1;
  SetIdle(*this, idleNum);
}

void npcAnimation::VisitFields(FieldVisitor& v) { FG_FIELD(v, idleNum); }

}  // namespace fg
