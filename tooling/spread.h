#pragma once
// The spread of a measure over a report's seeds: the median and a low and high bound. With ten
// seeds or more the bounds are the 10th and 90th percentiles; with fewer, a percentile would
// only repeat the extremes, so they are the minimum and the maximum. A run that never got
// there counts as later than every other (+infinity), so any figure may be infinite.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fg {

struct Spread {
  static constexpr size_t kPercentileSeeds = 10;  // from this many values on, 10th–90th

  double low = 0.0;
  double median = 0.0;
  double high = 0.0;
  size_t count = 0;  // the values it was taken over
  bool Percentiles() const { return count >= kPercentileSeeds; }
};

// The p-th percentile (0 to 100) of `values`, linearly interpolated between the ranks around
// it; +infinity values sort last. NaN for no values.
double Percentile(std::vector<double> values, double p);

// Median and bounds of `values`, as above.
Spread SpreadOf(const std::vector<double>& values);

// The median of `times` (the runs that got there) out of `runs` runs, the others counted as
// never; negative when half of the runs or more never got there.
double MedianTime(std::vector<double> times, int32_t runs);

// "10th–90th percentile" or "min–max", for labels, by the count of values.
std::string SpreadName(size_t count);

}  // namespace fg
