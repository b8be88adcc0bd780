#pragma once
// A material, kept as a template of one object carrying this component: renderers name it by
// its resource path and a viewer paints their model in its colour.
#include "runtime/core/color.h"
#include "runtime/scene/component.h"

namespace fg {

class Material : public Component {
 public:
  Color color = Color::white();
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
