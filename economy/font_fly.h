#pragma once
// A floating label that rises by a fixed amount per frame, holds, then removes its object.
// With the defaults it rises 120 units in 24 frames and is gone 0.2 s later.
#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"

namespace fg {

class FontFly : public Component {
 public:
  // Height still to rise (world units, or pixels for an overlay element).
  float flyLength = 120.0f;
  // Rise per frame.
  float speed = 5.0f;
  // Seconds to stay after rising.
  float holdTime = 0.2f;

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CoolTime htime{0.2f};
};

}  // namespace fg
