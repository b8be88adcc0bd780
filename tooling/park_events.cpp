#include "tooling/park_events.h"

#include <map>

namespace fg {
namespace {

// The buildings by name, so that a building keeps its name from one sample to the next.
std::map<std::string, int32_t> LevelsByName(const ParkSample& s) {
  std::map<buildingType, int32_t> seen;
  std::map<std::string, int32_t> out;
  for (const BuildingLevel& b : s.buildings) out[BuildingName(b.kind, seen[b.kind]++)] = b.level;
  return out;
}

}  // namespace

const char* ToString(ParkEvent::Kind kind) {
  switch (kind) {
    case ParkEvent::Kind::kUnlock: return "unlock";
    case ParkEvent::Kind::kLevelUp: return "level-up";
    default: return "level-done";
  }
}

std::string BuildingName(buildingType kind, int32_t n) {
  return n == 0 ? ToString(kind) : ToString(kind) + "#" + std::to_string(n + 1);
}

std::string BuildingDisplayName(const std::string& name) {
  const size_t hash = name.find('#');
  const std::string kind = name.substr(0, hash);
  for (int32_t k = 0; k < static_cast<int32_t>(buildingType::unknow); ++k)
    if (ToString(static_cast<buildingType>(k)) == kind)
      return DisplayName(static_cast<buildingType>(k)) +
             (hash == std::string::npos ? "" : " " + name.substr(hash + 1));
  return name;
}

std::vector<ParkEvent> ParkEventWatch::Next(const ParkSample& sample) {
  std::vector<ParkEvent> events;
  // Before the level's first frame there is no park yet.
  if (sample.cellsOpen == 0) return events;
  if (!last_) {
    last_ = sample;
    return events;
  }
  // Most samples find every building as it was: nothing to name.
  if (sample.buildings != last_->buildings) {
    const auto before = LevelsByName(*last_);
    for (const auto& [name, level] : LevelsByName(sample)) {
      const auto was = before.find(name);
      if (was == before.end()) events.push_back({sample.time, ParkEvent::Kind::kUnlock, name, level});
      else if (level > was->second)
        events.push_back({sample.time, ParkEvent::Kind::kLevelUp, name, level});
    }
  }
  if (sample.levelDone && !last_->levelDone)
    events.push_back({sample.time, ParkEvent::Kind::kLevelDone, "", 0});
  last_ = sample;
  return events;
}

}  // namespace fg
