/*
 * Holds the current level's info and a flag saying whether play is stopped. The StopGamePlaying
 * event sets the flag, and StartGamePlayWithDelay clears it after a wait.
 */
#include "level_flow/level_info_config.h"

#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "runtime/resources/component_registry.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

FG_REGISTER_COMPONENT(LevelInfoConfig);

bool LevelInfoConfig::IsLevelStoped() {
  // Without a config in the scene, play counts as not stopped.
  LevelInfoConfig* config = instance.get();
  return config && config->IsLevelPlayStoped;
}

void LevelInfoConfig::StartGamePlayWithDelay(float DelayTime) {
  Ref<LevelInfoConfig> self(this);
  FuctionDelayRun::DelayCall(gameObject(), DelayTime, [self] {
    if (self) self->IsLevelPlayStoped = false;
  });
}

void LevelInfoConfig::Awake() {
  // The level is read before the instance is set, so whoever reaches the info through the instance
  // finds it filled.
  info.ReadLevel();
  instance = this;
  Ref<LevelInfoConfig> self(this);
  EventDispacher::GetInstance().addListener(GameEventStr::StopGamePlaying, [self] {
    if (self) self->IsLevelPlayStoped = true;
  });
}

void LevelInfoConfig::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsLevelPlayStoped);
  FG_FIELD(v, info);
}

}  // namespace fg
