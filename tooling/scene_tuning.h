#pragma once
// The tuning a park scene ships with, read from its scene file without building the scene:
// the defaults that `tuning show` prints and that `save import` checks a save against.
#include <memory>
#include <string>

#include "persistence/game_data_config.h"
#include "runtime/resources/load_result.h"

namespace fg {

inline constexpr const char* kParkScene = "SLGLoad";

// The scene's GameDataConfig with its field values and shopDataDic built; not awake (it is
// not GameDataConfig::instance) and in no scene. An error names the file when the scene
// cannot be read or holds no GameDataConfig.
Result<std::unique_ptr<GameDataConfig>> ReadSceneTuning(const std::string& scene = kParkScene);

}  // namespace fg
