/*
 * Turns the runs of each level and tuning into one band by sampling them all on a common grid of
 * times. A first pass over a group gathers its end times and its last sample, and the grid walk
 * then takes the spread of the money at each step.
 */
#include "tooling/money_bands.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

std::vector<MoneyBand> MoneyBands(const std::vector<RunSeries>& runs, double step) {
  std::vector<MoneyBand> bands;
  for (const RunGroup& g : GroupByLevelAndTuning(runs)) {
    const std::vector<const RunSeries*>& group = g.runs;
    MoneyBand band;
    band.level = g.level;
    band.tuningIndex = g.tuningIndex;
    band.tuning = g.tuning;
    band.runs = static_cast<int32_t>(group.size());
    std::vector<double> ends;
    double last = 0;
    for (const RunSeries* run : group) {
      const double end = run->TimeOf(ParkEvent::Kind::kLevelDone, "");
      // A run that did not end counts as infinitely late, so a spread value may be infinite.
      ends.push_back(end >= 0 ? end : std::numeric_limits<double>::infinity());
      band.ended += end >= 0;
      if (!run->samples.empty()) last = std::max(last, run->samples.back().time);
    }
    if (band.ended > 0) band.end = SpreadOf(ends);
    // One cursor per run; it only moves forward, because t only grows.
    std::vector<size_t> next(group.size(), 0);
    for (int64_t k = 0;; ++k) {
      const double t = static_cast<double>(k) * step;
      if (t > last + 1e-9) break;
      std::vector<double> money;
      for (size_t r = 0; r < group.size(); ++r) {
        const auto& samples = group[r]->samples;
        if (samples.empty() || t < samples.front().time - 1e-9 || t > samples.back().time + 1e-9)
          continue;
        while (next[r] + 1 < samples.size() && samples[next[r] + 1].time <= t + 1e-9) ++next[r];
        money.push_back(samples[next[r]].money);
      }
      // Of 5 runs, 3 still playing give 6 > 5 and the band goes on; 2 give 4 and it stops.
      if (money.size() * 2 <= group.size()) {
        if (!band.time.empty()) break;  // fewer than half still play: the band is over
        continue;                       // not begun yet
      }
      const Spread s = SpreadOf(money);
      band.time.push_back(t);
      band.low.push_back(s.low);
      band.median.push_back(s.median);
      band.high.push_back(s.high);
    }
    bands.push_back(std::move(band));
  }
  return bands;
}

}  // namespace fg
