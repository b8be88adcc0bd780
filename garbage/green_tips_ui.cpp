/*
 * Puts a number on the label, shakes it and lets Update hide the object when the cooldown expires.
 * ShowTips restarts that cooldown, so a second number gets its full time on screen.
 */
#include "garbage/green_tips_ui.h"

#include <string>

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/text_label.h"

namespace fg {

void GreenTipsUI::Start() {
  instance = this;
  HideTips();
}

void GreenTipsUI::ShowTips(int32_t vNum) {
  if (TextLabel* label = text.get()) label->set_text(std::to_string(vNum));
  gameObject()->SetActive(true);
  hideCD.IntoCoolDown(0.0f);
  // A running shake is completed first, so numbers in quick succession do not stack shakes.
  Tween::Complete(transform());
  Tween::ShakeScale(transform(), 0.6f, 0.2f, 10, 90.0f, true);
}

void GreenTipsUI::HideTips() { gameObject()->SetActive(false); }

void GreenTipsUI::Update() {
  if (!hideCD.CheckUpdate(Time::deltaTime())) return;
  hideCD.IntoCoolDown(0.0f);
  HideTips();
}

void GreenTipsUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, text);
}

}  // namespace fg
