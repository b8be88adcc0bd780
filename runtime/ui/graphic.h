#pragma once
#include "runtime/core/color.h"
#include "runtime/scene/component.h"

namespace fg {

// Anything drawn with a tint: labels and images.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

  void VisitFields(FieldVisitor& v) override;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::white();
};

}  // namespace fg
