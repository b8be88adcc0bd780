#pragma once
// What a park scene gives the level build, for the programs that build parks without the
// scene (park tests, park benchmarks, fuzz targets): the holders (tuning rows for every
// building kind and the player's progress) and a level root reading an image.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "economy/building_manager.h"
#include "game_floor/level_info_config.h"
#include "park_map/grid_level_creator.h"
#include "persistence/game_data_config.h"
#include "persistence/player_data.h"
#include "persistence/shop_game_data.h"
#include "runtime/image/texture2d.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg::testing {

// Tuning rows for every kind (each pad priced `unlockPrice` when given) and the player's
// progress, read from the current save; the rows are set before the holders wake, as the
// scene sets them.
inline PlayerData* CreateParkHolders(std::optional<int32_t> unlockPrice = std::nullopt) {
  AwakeBatch batch;
  GameObject* config = GameObject::Create("Config");
  auto* tuning = config->AddComponent<GameDataConfig>();
  for (int32_t kind = 0; kind <= static_cast<int32_t>(buildingType::cangKu); ++kind) {
    shopGameData row;
    row.type = static_cast<buildingType>(kind);
    if (unlockPrice) row.unlockPrice = *unlockPrice;
    tuning->shopDatas.push_back(row);
  }
  return config->AddComponent<PlayerData>();
}

// A level root with the building registry that builds the park from `image` on its next
// frame; `path` names the image in messages.
inline GridLevelCreator* CreateLevelRoot(std::shared_ptr<const Texture2D> image,
                                         const std::string& path) {
  GameObject* level = GameObject::Create("Level");
  LevelInfoConfig::levelRoot = level->transform();
  auto* reader = level->AddComponent<GridLevelCreator>();
  reader->textruePath = path;
  reader->textrue = std::move(image);
  level->AddComponent<BuildingManager>();
  return reader;
}

}  // namespace fg::testing
