/*
 * Computes medians and bounds by interpolating in a sorted copy of the values, with infinity
 * standing for runs that never got there. SpreadOf and MedianTime both rest on Percentile.
 */
#include "tooling/spread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fg {

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  // For 10, 20, 30, 40, 50 and p 10 the rank is 0.4, so the result is 10 + (20 - 10) * 0.4 = 14.
  const double rank = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size() - 1);
  const auto below = static_cast<size_t>(std::floor(rank));
  const size_t above = std::min(below + 1, values.size() - 1);
  const double fraction = rank - static_cast<double>(below);
  // Interpolating towards infinity gives infinity; an exact rank never mixes the two.
  if (fraction == 0.0 || std::isinf(values[above])) return fraction == 0.0 ? values[below] : values[above];
  return values[below] + (values[above] - values[below]) * fraction;
}

Spread SpreadOf(const std::vector<double>& values) {
  Spread s;
  s.count = values.size();
  s.median = Percentile(values, 50);
  if (s.Percentiles()) {
    s.low = Percentile(values, 10);
    s.high = Percentile(values, 90);
  } else {
    s.low = Percentile(values, 0);
    s.high = Percentile(values, 100);
  }
  return s;
}

double MedianTime(std::vector<double> times, int32_t runs) {
  if (runs <= 0 || times.size() > static_cast<size_t>(runs)) return -1.0;
  // Two times of four runs give 10, 20, infinity, infinity: rank 1.5 reaches into infinity and the
  // result is -1. With a third time of 30 the median is 25.
  times.resize(static_cast<size_t>(runs), std::numeric_limits<double>::infinity());
  const double median = Percentile(std::move(times), 50);
  return std::isfinite(median) ? median : -1.0;
}

std::string SpreadName(size_t count) {
  return count >= Spread::kPercentileSeeds ? "10th\u201390th percentile" : "min\u2013max";
}

}  // namespace fg
