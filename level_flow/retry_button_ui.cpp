/*
 * Brings a hidden button up on ShowRetryUI and turns a click into ReStartGame, leaving the level
 * number as it is.
 */
#include "level_flow/retry_button_ui.h"

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/button.h"

namespace fg {

void RetryButtonUI::Start() {
  Ref<RetryButtonUI> self(this);
  GameEvent::addListener(GameEventStr::ShowRetryUI, [self] {
    if (self) self->gameObject()->SetActive(true);
  });
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([self] {
      if (!self) return;
      self->gameObject()->SetActive(false);
      GameEvent::send(GameEventStr::ReStartGame);
    });
  // Hidden only after the listener that can show it again is registered.
  gameObject()->SetActive(false);
}

}  // namespace fg
