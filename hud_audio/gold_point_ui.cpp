/*
 * Keeps the money label equal to the player's GoldPoint, drawing it once at Start and again on
 * each flushPlayerData event.
 */
#include "hud_audio/gold_point_ui.h"

#include <string>

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "persistence/player_data.h"
#include "runtime/resources/fields.h"
#include "runtime/ui/text_label.h"

namespace fg {

void GoldPointUI::Awake() { instance = this; }

void GoldPointUI::Start() {
  // The bus outlives the scene: the listener holds a handle, not the component.
  Ref<GoldPointUI> self(this);
  GameEvent::addListener(GameEventStr::flushPlayerData, [self] {
    if (GoldPointUI* ui = self.get()) ui->FlushData();
  });
  // The first drawing does not wait for an event, so the label is right even if the money has not
  // changed yet.
  FlushData();
}

void GoldPointUI::FlushData() {
  PlayerData* data = PlayerData::instance.get();
  TextLabel* label = text.get();
  // If either one is missing, the label keeps its old text.
  if (data && label) label->set_text(std::to_string(data->GoldPoint));
}

void GoldPointUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, moneyImage);
  FG_FIELD(v, text);
}

}  // namespace fg
