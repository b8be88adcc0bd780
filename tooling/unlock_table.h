#pragma once
// The game time to each unlock of a report, per level and tuning, across its seeds; and to the
// level's end. Each cell gives the median and spread (see spread.h) and how many runs got there;
// a run that never got there counts as later than every other, so a median exists only when
// more than half of the runs got there. With several tunings, each after the first also gives
// its difference to the first: per seed played with both, the spread of the differences of the
// seeds that got there in both.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tooling/run_series.h"
#include "tooling/spread.h"

namespace fg {

struct UnlockTable {
  struct Cell {
    Spread time;
    int32_t reached = 0;
    int32_t runs = 0;
    // Against the first tuning (none for the first tuning itself, or with no seed in common).
    std::optional<Spread> difference;
    // The times of the seeds that got there, in the order of the runs.
    std::vector<double> times;
  };
  struct Row {
    int32_t level = 0;
    std::string building;  // empty: the level's end
    std::vector<Cell> cells;  // per tuning
  };
  std::vector<std::string> tunings;
  // What the runs were: "campaign" or "fresh save per level", said in the heading.
  std::string mode;
  // By level; in a level the unlocks by the first tuning's median (those without one by how
  // many runs got there, most first), then the level's end.
  std::vector<Row> rows;

  // An aligned text table, one row per line, under a heading.
  std::string Text() const;
};

// The tunings in the order they first appear in `runs`.
UnlockTable UnlockTimes(const std::vector<RunSeries>& runs, const std::string& mode);

// "12.3 [10.1–15.0]" or "– " for no median; for the difference a sign on each figure.
std::string SpreadText(const Spread& s, bool signedFigures = false);

}  // namespace fg
