#include "tooling/unlock_table.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace fg {
namespace {

constexpr const char* kLevelEnd = "level done";

}  // namespace

double MedianTime(std::vector<double> times, int32_t runs) {
  // Sorted, the runs that never got there after all of them: the middle must be a time.
  std::sort(times.begin(), times.end());
  if (runs <= 0) return -1.0;
  const auto n = static_cast<size_t>(runs);
  const size_t high = n / 2;  // the upper middle; with an odd count, the middle
  if (high >= times.size()) return -1.0;
  return n % 2 == 1 ? times[high] : (times[high - 1] + times[high]) / 2.0;
}

UnlockTable MedianUnlockTimes(const std::vector<RunSeries>& runs) {
  UnlockTable table;
  for (const RunSeries& run : runs)
    if (std::find(table.tunings.begin(), table.tunings.end(), run.tuning) == table.tunings.end())
      table.tunings.push_back(run.tuning);
  const size_t tunings = table.tunings.size();
  auto tuningIndex = [&](const std::string& t) {
    return static_cast<size_t>(std::find(table.tunings.begin(), table.tunings.end(), t) -
                               table.tunings.begin());
  };
  // Per (level, building): the times per tuning. Per level: the runs per tuning.
  std::map<std::pair<int32_t, std::string>, std::vector<std::vector<double>>> times;
  std::map<int32_t, std::vector<int32_t>> played;
  for (const RunSeries& run : runs) {
    const size_t t = tuningIndex(run.tuning);
    auto& count = played[run.level];
    count.resize(tunings);
    ++count[t];
    std::map<std::string, bool> seen;  // a building's first unlock in the run only
    for (const ParkEvent& e : run.events) {
      if (e.kind == ParkEvent::Kind::kLevelUp) continue;
      const std::string name = e.kind == ParkEvent::Kind::kLevelDone ? "" : e.building;
      if (seen[name]) continue;
      seen[name] = true;
      auto& cell = times[{run.level, name}];
      cell.resize(tunings);
      cell[t].push_back(e.time);
    }
  }
  for (auto& [key, perTuning] : times) {
    UnlockTable::Row row;
    row.level = key.first;
    row.building = key.second;
    row.runs = played[key.first];
    for (size_t t = 0; t < tunings; ++t) {
      row.median.push_back(MedianTime(perTuning[t], row.runs[t]));
      row.reached.push_back(static_cast<int32_t>(perTuning[t].size()));
    }
    table.rows.push_back(std::move(row));
  }
  // Per level: the unlocks by the first tuning's median (those without one by how many runs
  // got there), the level's end last.
  std::sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) {
    const bool endA = a.building.empty(), endB = b.building.empty();
    const double ma = a.median[0] < 0 ? 1e300 : a.median[0];
    const double mb = b.median[0] < 0 ? 1e300 : b.median[0];
    const int32_t ra = -a.reached[0], rb = -b.reached[0];
    return std::tie(a.level, endA, ma, ra, a.building) < std::tie(b.level, endB, mb, rb, b.building);
  });
  return table;
}

std::string UnlockTable::Text() const {
  std::string out = "Median game time to each unlock, seconds (runs that got there / runs)\n";
  char buf[256];
  std::snprintf(buf, sizeof buf, "%-5s  %-14s", "level", "unlock");
  out += buf;
  // A column per tuning, as wide as its whole name (a sweep's ids differ anywhere in them).
  std::vector<size_t> width;
  for (const std::string& t : tunings) {
    width.push_back(std::max<size_t>(18, t.size()));
    out += std::string(2 + width.back() - t.size(), ' ') + t;
  }
  out += "\n";
  for (const Row& row : rows) {
    std::snprintf(buf, sizeof buf, "%5d  %-14s", row.level,
                  row.building.empty() ? kLevelEnd : row.building.c_str());
    out += buf;
    for (size_t t = 0; t < tunings.size(); ++t) {
      char cell[64];
      if (row.median[t] < 0) std::snprintf(cell, sizeof cell, "-");
      else std::snprintf(cell, sizeof cell, "%.1f", row.median[t]);
      std::snprintf(buf, sizeof buf, "  %10s (%d/%d)", cell, row.reached[t], row.runs[t]);
      // Keep columns their width whatever the counts' digits.
      std::string c = buf;
      if (c.size() < width[t] + 2) c.insert(0, width[t] + 2 - c.size(), ' ');
      out += c;
    }
    out += "\n";
  }
  return out;
}

}  // namespace fg
