/*
 * Works out where selectables lie on the screen and turns pointer input into clicks. Enabling a
 * selectable adds it to its runtime's SelectableClicks and disabling removes it; before each
 * update that system remembers what a press hit and clicks it if the release hits the same one.
 */
#include "runtime/ui/selectable.h"

#include "runtime/input/input.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/camera.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/selectable_clicks.h"

namespace fg {

bool Selectable::ScreenRect(Rect& out) const {
  Vector3 point = transform()->position();
  if (!Canvas::Of(*gameObject())) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    point = cam->WorldToScreen(point);
    // At or behind the camera plane the projected x and y mean nothing, so there is no hit area.
    if (point.z <= 0.0f) return false;
  }
  const Vector3 scale = transform()->worldScale();
  // Absolute scales keep a mirrored object's rectangle from getting a negative size.
  out = Rect::FromCentre({point.x, point.y},
                         {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)});
  return true;
}

void Selectable::OnEnable() { gameObject()->runtime()->system<SelectableClicks>().Add(this); }

void Selectable::OnDisable() { gameObject()->runtime()->system<SelectableClicks>().Remove(this); }

void Selectable::VisitFields(FieldVisitor& v) {
  Visit(v, "interactable", interactable_);
  FG_FIELD(v, size);
}

void SelectableClicks::Remove(Selectable* s) {
  std::erase_if(enabled_, [s](const Ref<Selectable>& r) { return !r || r.get() == s; });
}

Selectable* SelectableClicks::HitAt(Vector2 screenPos) const {
  // Backwards, so the one enabled last is found first. One that is not interactable still blocks
  // those beneath it.
  for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it) {
    Selectable* s = it->get();
    Rect rect;
    if (s && s->live() && s->ScreenRect(rect) && rect.Contains(screenPos)) return s;
  }
  return nullptr;
}

void SelectableClicks::BeforeUpdate(float /*dt*/) {
  Pointer* pointer = runtime_.FindSystem<Pointer>();
  if (!pointer) return;
  // Handled before the release, so a press and release within one frame still click. A press on
  // nothing clears the remembered target.
  if (pointer->pressedThisFrame()) pressed_ = HitAt(pointer->pressPosition());
  if (pointer->releasedThisFrame()) {
    Selectable* target = pressed_.get();
    pressed_.Reset();
    if (target && HitAt(pointer->position()) == target) target->Click();
  }
}

}  // namespace fg
