#pragma once
// The money of a report's runs over game time, summed up per level and tuning across the seeds:
// at every step the median and the spread (spread.h) of the money of the runs still playing
// their level then. A run plays from its first sample to its last (its level's end, or where it
// was stopped); the band goes on while more than half of the runs play, so that it ends near
// the median time of the level's end.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tooling/run_series.h"
#include "tooling/spread.h"

namespace fg {

struct MoneyBand {
  int32_t level = 0;
  std::string tuning;
  size_t tuningIndex = 0;  // in the order the tunings first appear
  int32_t runs = 0;
  std::vector<double> time, low, median, high;
  // The time of the level's end over all the runs (never for those that did not end); none
  // when no run ended it.
  std::optional<Spread> end;
  int32_t ended = 0;
};

// By level, then tuning. `step` in game seconds.
std::vector<MoneyBand> MoneyBands(const std::vector<RunSeries>& runs, double step = 1.0);

}  // namespace fg
