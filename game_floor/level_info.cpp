/*
 * Keeps the level number and the fill rates of the level's segments, and announces changes on the
 * event bus. ReadLevel and LevelUP set the number and clear the per-level state except the rates,
 * which ResetProgressToZero clears. SetProgressRate stores a rate and schedules
 * checkLevelComplite, which announces the end of the level.
 */
#include "game_floor/level_info.h"

#include <limits>
#include <string>

#include "framework/delay/fuction_delay_run.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "game_floor/sound_config.h"
#include "persistence/game_data_save.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"

namespace fg {

int32_t LevelInfo::ReadSavedLevelNum() {
  const int32_t saved = GameDataSave::GetInt(kLevelNumKey, 1);
  if (saved >= 1) return saved;
  Log::Warning("save: level number " + std::to_string(saved) + " under '" + kLevelNumKey +
               "' is below 1: playing level 1");
  return 1;
}

void LevelInfo::ReadLevel() {
  LevelNum = ReadSavedLevelNum();
  IsLevelEnd = false;
  BreakGlassCount = 0;
  EventDispacher::sendEvent(GameEventStr::flushLevelUP);
}

void LevelInfo::LevelUP() {
  // At the largest int32_t the number stays put, because a signed increment there would overflow.
  if (LevelNum < std::numeric_limits<int32_t>::max()) ++LevelNum;  // a saved number may be the last
  GameDataSave::SetInt(kLevelNumKey, LevelNum);
  IsLevelEnd = false;
  BreakGlassCount = 0;
  EventDispacher::sendEvent(GameEventStr::flushLevelUP);
}

void LevelInfo::ResetProgressToZero() {
  checkProgressCount();
  for (float& rate : LevelProgressRate) rate = 0.0f;
}

void LevelInfo::SetProgressRate(int32_t index, float rate) {
  if (index >= LevelProgressCount || index < 0) return;
  // The index was tested against the count, not the vector, which may still be shorter; sizing it
  // first keeps the access in bounds.
  checkProgressCount();
  LevelProgressRate[static_cast<size_t>(index)] = rate;
  EventDispacher::sendEvent(GameEventStr::FlushLevelProgressUI);
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get()) {
    // The config may be destroyed during the delay, so the callback holds a Ref and tests it. It
    // checks the config's own record, with the rates as they stand when it runs.
    Ref<LevelInfoConfig> owner(config);
    FuctionDelayRun::DelayCall(config->gameObject(), 1.5f, [owner] {
      if (owner) owner->info.checkLevelComplite();
    });
  }
}

float LevelInfo::GetProgressRate(int32_t index) {
  if (index >= LevelProgressCount || index < 0) return 0.0f;
  checkProgressCount();
  return LevelProgressRate[static_cast<size_t>(index)];
}

void LevelInfo::checkProgressCount() {
  // A negative count becomes 0 before the cast, since -1 as size_t would ask for an enormous
  // vector.
  const auto count = static_cast<size_t>(LevelProgressCount < 0 ? 0 : LevelProgressCount);
  LevelProgressRate.resize(count, 0.0f);
}

void LevelInfo::checkLevelComplite() {
  checkProgressCount();
  // One segment short of full ends the check: 1, 1 and 0.9 send nothing. With no segments the loop
  // is empty and the level counts as complete.
  for (float rate : LevelProgressRate)
    if (rate < 1.0f) return;
  SoundConfig::Play(SoundConfig::win);
  EventDispacher::sendEvent(GameEventStr::ShowNextUI);
}

void LevelInfo::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsLevelEnd);
  FG_FIELD(v, IsCTRTesting);
  FG_FIELD(v, LevelNum);
  FG_FIELD(v, SetLevelNum);
  FG_FIELD(v, LevelProgressCount);
  FG_FIELD(v, LevelProgressRate);
  FG_FIELD(v, BreakGlassCount);
}

}  // namespace fg
