#pragma once
// Something the pointer can click: a hit rectangle of `size` pixels centred on the object's
// screen point (its position on the overlay, or the main camera's projection of it for an
// object of the 3D world), scaled by the object's scale.
//
// A click is a press and a release both inside the same selectable, which must be interactable
// at the release. Where several overlap, the one enabled last wins.
#include "runtime/core/rect.h"
#include "runtime/scene/component.h"

namespace fg {

class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void set_interactable(bool value) { interactable_ = value; }
  // Interactable, enabled and active.
  bool IsInteractable() const { return interactable_ && live(); }

  // Hit area in pixels before scaling.
  Vector2 size = {240.0f, 120.0f};

  // The hit rectangle on the screen; false when the object is behind the camera or no camera
  // sees it.
  bool ScreenRect(Rect& out) const;
  // A click as the pointer makes it: nothing unless interactable.
  void Click() {
    if (IsInteractable()) OnPointerClick();
  }

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  Selectable() = default;
  virtual void OnPointerClick() = 0;

 private:
  bool interactable_ = true;
};

}  // namespace fg
