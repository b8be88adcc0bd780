#pragma once
// The size of an overlay element's rectangle, in pixels, centred on its screen point. Layouts
// that resize an element (a bar that grows with its segments) set it; viewers draw with it.
#include "runtime/core/vector2.h"
#include "runtime/scene/component.h"

namespace fg {

class RectSize final : public Component {
 public:
  Vector2 size = {100.0f, 100.0f};

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
