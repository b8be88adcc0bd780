#pragma once
// The milestones of a run, found by comparing one park sample with the one before: a building
// opens (an unlock), a building goes up a level, the level ends.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tooling/park_sample.h"

namespace fg {

struct ParkEvent {
  enum class Kind { kUnlock, kLevelUp, kLevelDone };
  double time = 0.0;
  Kind kind = Kind::kUnlock;
  // The building: its kind's name, with "#2", "#3"... for a second, third one of that kind
  // (in the order they opened); empty for the level's end.
  std::string building;
  int32_t level = 0;  // the building's level after it (1 for an unlock)
  bool operator==(const ParkEvent&) const = default;
};

// "unlock", "level-up", "level-done".
const char* ToString(ParkEvent::Kind kind);

class ParkEventWatch {
 public:
  // The events from the previous sample to this one. The first sample of a built park is the
  // start: what is open then is no event.
  std::vector<ParkEvent> Next(const ParkSample& sample);

 private:
  std::optional<ParkSample> last_;
};

// The name of the n-th (from 0) building of a kind: "coffee", "coffee#2", ...
std::string BuildingName(buildingType kind, int32_t n);
// What a person reads for a building name: "coffee#2" is "coffee stand 2"; a name that is no
// building's stays as it is.
std::string BuildingDisplayName(const std::string& name);

}  // namespace fg
