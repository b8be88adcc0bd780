#pragma once
// What a save may hold, checked before `save import` replaces one: only the keys the game
// writes, each with the type it is written as and a value the game would have written.
//
//   GoldPoint                 int, 0 and up (money is never negative)
//   LevelNum                  int, 1 and up
//   isNeedDefaultGold         int, 0 or 1
//   IsMuteSoundEffctBool      "True" or "False" (any case, as the game reads it)
//   K+"IsActiveBool"          "True" or "False"
//   K+"level"                 int, 1 to the kind's MaxLevel (no top when it is 0)
//   K+"itemCount"             int, 0 to the kind's capacity at the record's level
// for K each kind with a saved record (baloon, bear, coffee, muma, motianlun, cangKu). The
// levels and capacities are the tuning's (the park scene's own, for an import).
#include <optional>
#include <string>
#include <vector>

#include "runtime/prefs/preference_store.h"
#include "runtime/resources/load_result.h"

namespace fg {

class GameDataConfig;

// The first value that the game would not have written, naming `file` and `prefix`.KEY; none
// when every value is one the game writes.
std::optional<LoadError> CheckSaveValues(const std::vector<PreferenceStore::Entry>& entries,
                                         const GameDataConfig& tuning, const std::string& file,
                                         const std::string& prefix = "values");

}  // namespace fg
