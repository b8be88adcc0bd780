#pragma once
#include "runtime/core/vector3.h"
#include "runtime/ui/click_event.h"
#include "runtime/ui/selectable.h"

namespace fg {

// A button that dips in size when clicked: its local scale drops to `pressScale` of what it
// was and grows back over `pressTime` seconds of real time. The listeners are called at the
// click.
class AnimatedButton final : public Selectable {
 public:
  ClickEvent onClick;
  float pressScale = 0.9f;
  float pressTime = 0.15f;

  // True while the dip plays.
  bool IsPressing() const { return pressing_; }

  void Update() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnPointerClick() override;

 private:
  void Settle();

  bool pressing_ = false;
  float elapsed_ = 0.0f;
  Vector3 rest_scale_ = Vector3::one();
};

}  // namespace fg
