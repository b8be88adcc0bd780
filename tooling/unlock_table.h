#pragma once
// The median game time to each unlock of a report, per level and tuning, across its seeds; and
// to the level's end. A seed that never got there counts as later than every other, so a median
// exists only when more than half of the seeds got there.
#include <cstdint>
#include <string>
#include <vector>

#include "tooling/run_series.h"

namespace fg {

struct UnlockTable {
  struct Row {
    int32_t level = 0;
    std::string building;  // empty: the level's end
    // Per tuning: the median (negative when there is none) and how many runs got there of how
    // many were played.
    std::vector<double> median;
    std::vector<int32_t> reached;
    std::vector<int32_t> runs;
  };
  std::vector<std::string> tunings;
  // By level; in a level the unlocks by the first tuning's median (those without one by how
  // many runs got there, most first), then the level's end.
  std::vector<Row> rows;

  // An aligned text table, one row per line, under a header.
  std::string Text() const;
};

// The tunings in the order they first appear in `runs`.
UnlockTable MedianUnlockTimes(const std::vector<RunSeries>& runs);

// The median of `times` (the runs that got there) out of `runs` runs, the others counted as
// never; negative when half of the runs or more never got there.
double MedianTime(std::vector<double> times, int32_t runs);

}  // namespace fg
