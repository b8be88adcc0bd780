/*
 * Checks a list of save entries against a rule table and reports the first problem found. Rules
 * builds the table from the given tuning, since level tops come from its shop rows.
 * CheckSaveValues then walks the entries twice: the first walk checks key, type and fixed range
 * and notes the levels it meets, the second holds item counts against a capacity worked out from
 * those levels. Two walks are needed because a count may stand before its level in the list.
 */
#include "tooling/save_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

#include "economy/gold_trigger.h"
#include "game_floor/level_info.h"
#include "hud_audio/sound_clip_manager.h"
#include "persistence/building_save_data.h"
#include "persistence/game_data_config.h"
#include "persistence/game_data_save.h"
#include "persistence/player_data.h"

namespace fg {
namespace {

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();

// One key of the save. A building's count has its top from the record's level, found once
// every key is read.
struct KeyRule {
  // Levels use Int too; a building other than unknow is what sets them apart from plain numbers.
  // Bool ignores lo and hi, and Count uses them only for the first check, before its real top is
  // known.
  enum class Kind : int32_t { Int = 0, Bool = 1, Count = 2 };
  Kind kind = Kind::Int;
  int64_t lo = 0, hi = kIntMax;
  std::string why;  // what sets the range, when the message should say
  buildingType building = buildingType::unknow;
};

std::map<std::string, KeyRule> Rules(const GameDataConfig& tuning) {
  using Kind = KeyRule::Kind;
  std::map<std::string, KeyRule> rules;
  rules[PlayerData::kGoldPointKey] = {Kind::Int, 0, kIntMax, "", buildingType::unknow};
  rules[LevelInfo::kLevelNumKey] = {Kind::Int, 1, kIntMax, "", buildingType::unknow};
  rules[DefaultGoldStack::kSavedFlag] = {Kind::Int, 0, 1, "", buildingType::unknow};
  rules[std::string(SoundClipManager::kMuteKey) + GameDataSave::kBoolSuffix] = {Kind::Bool, 0, 0, "", buildingType::unknow};
  for (buildingType kind : PlayerData::kRecordKinds) {
    const std::string k = ToString(kind);
    rules[k + buildingSaveData::kIsActiveKey + GameDataSave::kBoolSuffix] = {Kind::Bool, 0, 0, "", buildingType::unknow};
    KeyRule level{Kind::Int, 1, kIntMax, "", kind};
    const auto row = tuning.shopDataDic.find(kind);
    // A kind with no row, or with a MaxLevel of 0, keeps kIntMax as its top. With MaxLevel 5 a
    // saved level 6 is refused, and why adds the reason to the message.
    if (row != tuning.shopDataDic.end() && row->second->MaxLevel > 0) {
      level.hi = row->second->MaxLevel;
      level.why = "the " + DisplayName(kind) + "'s MaxLevel";
    }
    rules[k + buildingSaveData::kLevelKey] = level;
    rules[k + buildingSaveData::kItemCountKey] = {Kind::Count, 0, kIntMax, "", kind};
  }
  return rules;
}

// The K in the text stands for a kind's name, so one pattern covers the three keys each kind has.
std::string KnownKeys() {
  std::string kinds;
  for (buildingType kind : PlayerData::kRecordKinds)
    kinds += (kinds.empty() ? "" : ", ") + ToString(kind);
  return std::string(PlayerData::kGoldPointKey) + ", " + LevelInfo::kLevelNumKey + ", " +
         DefaultGoldStack::kSavedFlag + ", " + SoundClipManager::kMuteKey +
         GameDataSave::kBoolSuffix + ", and for each of " + kinds + ": K" +
         buildingSaveData::kIsActiveKey + GameDataSave::kBoolSuffix + ", K" +
         buildingSaveData::kItemCountKey + ", K" + buildingSaveData::kLevelKey;
}

std::string TypeOf(const PreferenceStore::Entry& e) {
  if (std::holds_alternative<int32_t>(e.value)) return "an int";
  if (std::holds_alternative<float>(e.value)) return "a float";
  return "a string";
}

std::string OutOfRange(int64_t value, const KeyRule& r) {
  return std::to_string(value) + " is out of range (" + std::to_string(r.lo) + " to " +
         std::to_string(r.hi) + (r.why.empty() ? "" : ": " + r.why) + ")";
}

}  // namespace

std::optional<LoadError> CheckSaveValues(const std::vector<PreferenceStore::Entry>& entries,
                                         const GameDataConfig& tuning, const std::string& file,
                                         const std::string& prefix) {
  const auto rules = Rules(tuning);
  std::map<buildingType, int64_t> levels;
  for (const PreferenceStore::Entry& e : entries) {
    const std::string field = prefix + "." + e.key;
    const auto rule = rules.find(e.key);
    if (rule == rules.end())
      return LoadError{file, field, "not a key the game saves (its keys: " + KnownKeys() + ")"};
    const KeyRule& r = rule->second;
    if (r.kind == KeyRule::Kind::Bool) {
      const auto* text = std::get_if<std::string>(&e.value);
      bool value = false;
      if (!text) return LoadError{file, field, "is " + TypeOf(e) + "; must be a string"};
      if (!GameDataSave::ParseBool(*text, &value))
        return LoadError{file, field, "\"" + *text + "\" is not \"True\" or \"False\""};
      continue;
    }
    const auto* value = std::get_if<int32_t>(&e.value);
    if (!value) return LoadError{file, field, "is " + TypeOf(e) + "; must be an int"};
    if (*value < r.lo || *value > r.hi)
      return LoadError{file, field, OutOfRange(*value, r)};
    // Count rules name a building as well, so the rule's kind is tested too; otherwise an item
    // count would be taken for a level.
    if (r.kind == KeyRule::Kind::Int && r.building != buildingType::unknow)  // a level
      levels[r.building] = *value;
  }
  // Counts against the capacity at the record's level (1 when the save has none), as a shop
  // computes it.
  for (const PreferenceStore::Entry& e : entries) {
    // at cannot throw here: the first walk has already returned on a key without a rule.
    const KeyRule& r = rules.at(e.key);
    if (r.kind != KeyRule::Kind::Count) continue;
    const auto row = tuning.shopDataDic.find(r.building);
    // Without a shop row there is no capacity to compare with, so the count only has to be 0 or
    // more.
    if (row == tuning.shopDataDic.end()) continue;
    const auto level = levels.count(r.building) ? levels[r.building] : int64_t{1};
    // Level 1 adds nothing: with itemCountMax 10 and levelUPCount 5, level 3 gives 10 + 5 * 2 =
    // 20. Widening before the multiplication keeps a large level from overflowing 32 bits.
    const int64_t capacity = std::clamp<int64_t>(
        int64_t{row->second->itemCountMax} + int64_t{row->second->levelUPCount} * (level - 1), 0,
        kIntMax);
    // The first walk let only int32_t values through for Count keys, so get finds its type.
    const int32_t count = std::get<int32_t>(e.value);
    if (count > capacity)
      return LoadError{file, prefix + "." + e.key,
                       std::to_string(count) + " is more than the " + DisplayName(r.building) +
                           " holds at level " + std::to_string(level) + " (0 to " +
                           std::to_string(capacity) + ")"};
  }
  return std::nullopt;
}

}  // namespace fg
