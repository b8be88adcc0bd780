#pragma once
// A report's tunings ranked by one milestone: per tuning and level, the median game time to the
// level's end (or to a building's first unlock) across the seeds, as the unlock table counts it;
// the tunings by the sum of those medians over the levels, quickest first. A tuning that misses
// a median on some level comes after every tuning that has them all, by how many runs got
// there (most first); ties keep the tunings' order in the runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tooling/run_series.h"

namespace fg {

struct TuningRanking {
  struct Row {
    std::string tuning;
    size_t order = 0;            // where it first appears in the runs
    std::vector<double> median;  // per level; negative when there is none
    std::vector<int32_t> reached;
    std::vector<int32_t> runs;
    double total = -1;  // the medians added up; negative when one is missing
  };
  std::string building;  // empty: the level's end
  std::vector<int32_t> levels;
  std::vector<Row> rows;  // best first

  // The best `count` tunings in the order they appear in the runs.
  std::vector<std::string> Best(size_t count) const;
  // An aligned text table under a header naming the milestone.
  std::string Text() const;
};

// `building` is "" for the level's end, else a building's name as the events have it ("coffee").
TuningRanking RankTunings(const std::vector<RunSeries>& runs, const std::string& building);

}  // namespace fg
