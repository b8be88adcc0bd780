/*
 * Writes the level label from the shared LevelInfoConfig, once at start and again on either of two
 * events, so the label keeps no level number of its own.
 */
#include "level_flow/level_num_ui.h"

#include <string>
#include <string_view>

#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/ui/text_label.h"

namespace fg {

void LevelNumUI::Start() {
  if (!levelText) levelText = GetComponentInChildren<TextLabel>(true);
  Ref<LevelNumUI> self(this);
  // The listeners are not removed in this class, so each tests its Ref before use in case the
  // component has gone.
  for (std::string_view key : {GameEventStr::flushLevelUP, GameEventStr::flushLevelNum})
    EventDispacher::GetInstance().addListener(key, [self] {
      if (self) self->FlushLevelNum();
    });
  FlushLevelNum();
}

void LevelNumUI::FlushLevelNum() {
  LevelInfoConfig* config = LevelInfoConfig::instance.get();
  TextLabel* label = levelText.get();
  // Without a config or a label the old text stays.
  if (!config || !label) return;
  label->set_text(FirstNameStr + std::to_string(config->info.LevelNum) + LastNameStr);
}

void LevelNumUI::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, levelText);
  FG_FIELD(v, FirstNameStr);
  FG_FIELD(v, LastNameStr);
}

}  // namespace fg
