/*
 * Takes the frame time off recountTime and shows its floor, until that floor reaches 0.
 */
#include "level_flow/recount_ui.h"

#include <cmath>
#include <string>

#include "framework/delay/auto_destroy.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/text_label.h"

namespace fg {

void RecountUI::Start() { text_ = GetComponentInChildren<TextLabel>(true); }

void RecountUI::Update() {
  recountTime -= Time::deltaTime();
  const int n = static_cast<int>(std::floor(recountTime));
  TextLabel* label = text_.get();
  // True from below 1 second, not at 0: with 0.98 left the label shows zeroTimeString and
  // AutoDestroy gets 0.98 as its destroyTime. Disabling the component keeps later frames from
  // adding another AutoDestroy.
  if (n <= 0) {
    if (label) label->set_text(zeroTimeString);
    set_enabled(false);
    gameObject()->AddComponent<AutoDestroy>()->destroyTime = recountTime;
    return;
  }
  if (label) label->set_text(std::to_string(n));
}

void RecountUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, recountTime);
  FG_FIELD(v, zeroTimeString);
}

}  // namespace fg
