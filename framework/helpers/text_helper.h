#pragma once
#include <string>

#include "runtime/scene/game_object.h"
#include "runtime/ui/text_label.h"

namespace fg {

class TextHelper {
 public:
  // Sets the text of the object's text label (overlay or 3D); nothing when either is missing.
  static void ChangeText(GameObject* textObject, std::string TextStrToChange) {
    if (!textObject) return;
    if (auto* label = textObject->GetComponent<TextLabel>())
      label->set_text(std::move(TextStrToChange));
  }
};

}  // namespace fg
