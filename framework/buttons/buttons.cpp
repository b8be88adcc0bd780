#include "framework/buttons/animated_button.h"
#include "framework/buttons/object_button.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"

namespace fg {

void AnimatedButton::OnPointerClick() {
  // A click during the dip starts it again from the size at rest, not the dipped size.
  if (!pressing_) rest_scale_ = transform()->localScale();
  pressing_ = true;
  elapsed_ = 0.0f;
  transform()->set_localScale(rest_scale_ * pressScale);
  onClick.Invoke();
}

void AnimatedButton::Update() {
  if (!pressing_) return;
  elapsed_ += Time::unscaledFrameTime();  // buttons answer while the game is paused too
  if (elapsed_ >= pressTime) {
    Settle();
    return;
  }
  const float k = math::Lerp(pressScale, 1.0f, elapsed_ / pressTime);
  transform()->set_localScale(rest_scale_ * k);
}

void AnimatedButton::OnDisable() {
  Settle();
  Selectable::OnDisable();
}

void AnimatedButton::Settle() {
  if (!pressing_) return;
  pressing_ = false;
  transform()->set_localScale(rest_scale_);
}

void AnimatedButton::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  FG_FIELD(v, pressScale);
  FG_FIELD(v, pressTime);
}

}  // namespace fg
