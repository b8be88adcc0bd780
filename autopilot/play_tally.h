#pragma once
// What happened in each level of a run, read after every frame from the park: when the level
// began and ended, the money earned and spent (the purse going up and down), each cell opened
// and each building levelled with its game time, and the visitors its shops served. A level
// begins when the park is built from its image and ends when its next-level screen shows.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/ref.h"

namespace fg {

class GridData;

class Runtime;
class Transform;

struct LevelTally {
  struct Mark {
    std::string what;  // "coffee stand 0_3" for a cell, "coffee stand to level 2" for a building
    double at = 0.0;   // game seconds since the level began
  };
  int32_t level = 0;
  double startedAt = 0.0;  // game time of the run when the level was built
  double endedAfter = -1.0;  // game seconds from its start to its end; negative until it ends
  int64_t earned = 0;
  int64_t spent = 0;
  std::vector<Mark> opened;
  std::vector<Mark> levelled;
  int32_t served = 0;

  bool ended() const { return endedAfter >= 0.0; }
};

class PlayTally {
 public:
  // What Observe reads: everything, or only when each level began and ended (a report's runs
  // read the rest themselves, and only every few frames).
  enum class Reading { kEverything, kLevelBounds };

  explicit PlayTally(Runtime& runtime, Reading reading = Reading::kEverything)
      : runtime_(runtime), reading_(reading) {}

  // Reads the park as it stands now; call after each frame.
  void Observe();

  const std::vector<LevelTally>& levels() const { return levels_; }
  int32_t endedLevels() const;
  // One block per level: its end (or how long it ran), money, visitors, then a line per cell
  // opened and building levelled.
  std::string Summary() const;
  // "level 1  game 123.4 s  money 560  garbage 12  cells 14/22 open"
  std::string ProgressLine() const;

 private:
  Runtime& runtime_;
  Reading reading_;
  std::vector<LevelTally> levels_;
  Ref<Transform> root_;  // the level root of the level being tallied
  int32_t money_ = 0;
  bool haveMoney_ = false;
  // The current level's cells (open or not) and buildings (their level), as last seen.
  std::map<std::string, bool> cells_;
  std::map<int32_t, int32_t> buildingLevels_;
  // The last walk over the park's cells, in its order: each cell with its key and its entry in
  // cells_, so that a walk over the same cells finds them without a lookup by key.
  struct WalkedCell {
    const GridData* cell;
    std::string key;
    bool* open;
  };
  std::vector<WalkedCell> walked_;
};

}  // namespace fg
