/*
 * Creates the level root and replaces it on restart. Start builds once and then listens for the
 * restart event; CreateLevel adds the reader and the building registry to a new root, and
 * ReStartGame drops the old root before building again. The reader gets its image path only after
 * being added, so its Start has to run later than that assignment.
 */
#include "park_map/random_level_creator.h"

#include "economy/building_manager.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "park_map/grid_level_creator.h"
#include "persistence/file_config.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

std::string RandomLevelCreator::GetLevelFile(const std::vector<std::string>& files,
                                             int32_t levelNum) {
  if (files.empty()) return {};
  const auto count = static_cast<int64_t>(files.size());
  // With three files level 4 gives (4 - 1) % 3 = 0, the first again; level 0 gives -1, which is
  // raised to 0.
  int64_t index = (static_cast<int64_t>(levelNum) - 1) % count;
  if (index < 0) index = 0;
  return files[static_cast<size_t>(index)];
}

int32_t RandomLevelCreator::CurrentLevelNum() {
  if (LevelInfoConfig* config = LevelInfoConfig::instance.get()) return config->info.LevelNum;
  return LevelInfo::ReadSavedLevelNum();
}

void RandomLevelCreator::Start() {
  instance = this;
  CreateLevel();
  Ref<RandomLevelCreator> self(this);
  // The listener holds a Ref and tests it, so an event after this component is gone does nothing.
  GameEvent::addListener(GameEventStr::ReStartGame, [self] {
    if (self) self->ReStartGame();
  });
}

void RandomLevelCreator::CreateLevel() {
  GameObject* level = GameObject::Create("Level");
  createdLevel = level;
  auto* reader = level->AddComponent<GridLevelCreator>();
  FileConfig* files = FileConfig::instance.get();
  reader->textruePath =
      GetLevelFile(files ? files->level_file : std::vector<std::string>{}, CurrentLevelNum());
  level->AddComponent<BuildingManager>();
  LevelInfoConfig::levelRoot = level->transform();
  level->transform()->set_position(transform()->position());
  GameEvent::send(GameEventStr::flushLevelModelShow);
}

void RandomLevelCreator::ReStartGame() {
  if (GameObject* old = createdLevel.get()) {
    // Sent before the old level is destroyed, so listeners can still reach it.
    EventDispacher::sendEvent(GameEventStr::ClearOldLevelData);
    Destroy(old);
    createdLevel.Reset();
  }
  CreateLevel();
}

}  // namespace fg
