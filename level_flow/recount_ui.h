#pragma once
// The count-down label at a level's start: shows the whole seconds left, then zeroTimeString,
// and removes itself when the time is up.
#include <string>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class TextLabel;

class RecountUI : public Component {
 public:
  float recountTime = 3.999f;
  std::string zeroTimeString = "0";

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ref<TextLabel> text_;
};

}  // namespace fg
