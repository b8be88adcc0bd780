#include "visitors/npc_animation.h"

#include "framework/math/random_helper.h"
#include "runtime/anim/animator.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

FG_REGISTER_COMPONENT(npcAnimation);

namespace {
constexpr float kNextIdleOdds = 0.55f;
constexpr int32_t kIdleCount = 3;

void SetIdle(const Component& c, int32_t idle) {
  if (Animator* a = c.GetComponentInChildren<Animator>(true)) {
    static const int32_t kIdle = Animator::ParameterId("Idle");
    a->SetInteger(kIdle, idle);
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
  cd.Update(Time::deltaTime());
  if (!cd.IsColdDown()) return;
  cd.mLeft = 0.0f;
  NextIdle();
}

void npcAnimation::NextIdle() {
  if (!RandomHelper::GetRandomBool(kNextIdleOdds)) return;
  idleNum = idleNum >= kIdleCount ? 1 : idleNum + 1;
  SetIdle(*this, idleNum);
}

void npcAnimation::VisitFields(FieldVisitor& v) { FG_FIELD(v, idleNum); }

}  // namespace fg
