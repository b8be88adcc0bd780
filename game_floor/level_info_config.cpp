/*
 * Holds the scene's level record and the flag that holds play back. Awake validates and loads the
 * record, publishes the instance and listens for StopGamePlaying, which raises the flag;
 * StartGamePlayWithDelay lowers it later.
 */
#include "game_floor/level_info_config.h"

#include <string>

#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

bool LevelInfoConfig::IsLevelStoped() {
  LevelInfoConfig* config = instance.get();
  return config && config->IsLevelPlayStoped;
}

void LevelInfoConfig::StartGamePlayWithDelay(float DelayTime) {
  Ref<LevelInfoConfig> self(this);
  // The callback tests its Ref, as this component may be gone when the delay ends.
  FuctionDelayRun::DelayCall(gameObject(), DelayTime, [self] {
    if (self) self->IsLevelPlayStoped = false;
  });
}

void LevelInfoConfig::Awake() {
  // This count sizes the rate vector, so it is checked before use: 64 passes, 65 becomes 3.
  if (info.LevelProgressCount < 0 || info.LevelProgressCount > LevelInfo::kMaxProgressCount) {
    Log::Warning("level record: LevelProgressCount " + std::to_string(info.LevelProgressCount) +
                 " is outside 0.." + std::to_string(LevelInfo::kMaxProgressCount) + ": using 3");
    info.LevelProgressCount = 3;
  }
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
