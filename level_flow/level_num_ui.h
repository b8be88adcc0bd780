#pragma once
// The level label: FirstNameStr + LevelNum + LastNameStr ("LEVEL7"), redrawn when the level
// number changes.
#include <string>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class TextLabel;

class LevelNumUI : public Component {
 public:
  Ref<TextLabel> levelText;
  std::string FirstNameStr = "LEVEL";
  std::string LastNameStr;

  void FlushLevelNum();
  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
