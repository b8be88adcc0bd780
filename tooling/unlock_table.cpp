/*
 * Gathers the events of many runs into one row per level and unlock, with a cell per tuning, and
 * prints the result as aligned text. UnlockTimes first fixes the order of the tunings, then
 * collects the seeds played and the first time of each unlock, and only then builds the cells,
 * because a missing time can be told only by comparing the two collections. A run that never got
 * there enters the spread as infinity but stays out of the cell's list of times. Sorting comes
 * last, as it needs the finished medians. Text relies on cells and tunings sharing the same index.
 */
#include "tooling/unlock_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <tuple>

#include "tooling/park_events.h"

namespace fg {
namespace {

constexpr const char* kLevelEnd = "level done";
// Infinity sorts after every finite time, so runs that never got there push the median and the
// upper end of the spread towards "never".
constexpr double kNever = std::numeric_limits<double>::infinity();

std::string Figure(double v, bool signedFigure) {
  if (std::isinf(v)) return v > 0 ? "never" : "-never";
  char buf[32];
  std::snprintf(buf, sizeof buf, signedFigure ? "%+.1f" : "%.1f", v);
  return buf;
}

// Pads `text` to `width` columns (UTF-8 dashes count as one).
std::string Pad(const std::string& text, size_t width, bool right) {
  size_t columns = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: the three bytes of an en dash
  // count as one column.
  for (unsigned char c : text) columns += (c & 0xC0) != 0x80;
  // Text that is too long is returned whole, so it pushes the rest of its line to the right rather
  // than losing characters.
  if (columns >= width) return text;
  const std::string fill(width - columns, ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

std::string SpreadText(const Spread& s, bool signedFigures) {
  // Only the median decides on the dash. A finite median with an infinite upper end still prints,
  // as in "12.0 [10.0–never]".
  if (s.count == 0 || std::isinf(s.median) || std::isnan(s.median)) return "\u2013";
  return Figure(s.median, signedFigures) + " [" + Figure(s.low, signedFigures) + "\u2013" +
         Figure(s.high, signedFigures) + "]";
}

UnlockTable UnlockTimes(const std::vector<RunSeries>& runs, const std::string& mode) {
  UnlockTable table;
  table.mode = mode;
  for (const RunSeries& run : runs)
    if (std::find(table.tunings.begin(), table.tunings.end(), run.tuning) == table.tunings.end())
      table.tunings.push_back(run.tuning);
  const size_t tunings = table.tunings.size();
  // Each run's tuning was added to the list above, so the search finds it and the index is in
  // range.
  auto tuningIndex = [&](const std::string& t) {
    return static_cast<size_t>(std::find(table.tunings.begin(), table.tunings.end(), t) -
                               table.tunings.begin());
  };
  // Per level and tuning: the seeds played. Per (level, building) and tuning: seed -> time.
  std::map<int32_t, std::vector<std::vector<uint64_t>>> played;
  std::map<std::pair<int32_t, std::string>, std::vector<std::map<uint64_t, double>>> times;
  for (const RunSeries& run : runs) {
    const size_t t = tuningIndex(run.tuning);
    auto& seeds = played[run.level];
    // Sized for all the tunings, not just those seen so far: one without runs at this level keeps
    // an empty list and can still be indexed below.
    seeds.resize(tunings);
    seeds[t].push_back(run.seed);
    for (const ParkEvent& e : run.events) {
      if (e.kind == ParkEvent::Kind::kLevelUp) continue;
      auto& cell = times[{run.level, e.kind == ParkEvent::Kind::kLevelDone ? "" : e.building}];
      cell.resize(tunings);
      // try_emplace leaves an existing entry alone, so events for the same building at 12 and then
      // 30 keep 12.
      cell[t].try_emplace(run.seed, e.time);  // a building's first unlock in the run only
    }
  }
  for (auto& [key, perTuning] : times) {
    UnlockTable::Row row;
    row.level = key.first;
    row.building = key.second;
    // The level is present already, since the loop above enters it in played before it stores any
    // of its times.
    const auto& seeds = played[key.first];
    for (size_t t = 0; t < tunings; ++t) {
      UnlockTable::Cell cell;
      std::vector<double> all;
      for (uint64_t seed : seeds[t]) {
        const auto at = perTuning[t].find(seed);
        // Seeds with times 10, 14 and none give the spread {10, 14, never}, while cell.times is
        // {10, 14}, reached is 2 and runs is 3.
        all.push_back(at == perTuning[t].end() ? kNever : at->second);
        if (at != perTuning[t].end()) cell.times.push_back(at->second);
      }
      cell.time = SpreadOf(all);
      cell.reached = static_cast<int32_t>(cell.times.size());
      cell.runs = static_cast<int32_t>(seeds[t].size());
      if (t > 0) {
        std::vector<double> differences;
        for (uint64_t seed : seeds[t]) {
          const auto mine = perTuning[t].find(seed), first = perTuning[0].find(seed);
          if (mine != perTuning[t].end() && first != perTuning[0].end())
            differences.push_back(mine->second - first->second);
        }
        if (!differences.empty()) cell.difference = SpreadOf(differences);
      }
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
  std::sort(table.rows.begin(), table.rows.end(), [](const auto& a, const auto& b) {
    const bool endA = a.building.empty(), endB = b.building.empty();
    // Replacing every non-finite median with infinity also removes NaN, which would break the
    // strict ordering std::sort requires. cells[0] exists because a row can only come from a run,
    // and a run brings at least one tuning.
    const double ma = std::isfinite(a.cells[0].time.median) ? a.cells[0].time.median : kNever;
    const double mb = std::isfinite(b.cells[0].time.median) ? b.cells[0].time.median : kNever;
    // Negated so that more arrivals sort first: 3 becomes -3 and precedes -1.
    const int32_t ra = -a.cells[0].reached, rb = -b.cells[0].reached;
    // false sorts before true, so the level's end follows its unlocks whatever its median; the
    // building name settles remaining ties.
    return std::tie(a.level, endA, ma, ra, a.building) < std::tie(b.level, endB, mb, rb, b.building);
  });
  return table;
}

std::string UnlockTable::Text() const {
  size_t seeds = 0;
  for (const Row& row : rows)
    for (const Cell& cell : row.cells) seeds = std::max(seeds, static_cast<size_t>(cell.runs));
  std::string out = "Game time to each unlock, seconds: median [" + SpreadName(seeds) + "] over " +
                    std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds") +
                    " (runs that got there / runs); " + mode + "\n";
  constexpr size_t kCell = 30, kName = 16;
  out += Pad("level", 5, false) + "  " + Pad("unlock", kName, false);
  // A column per tuning, as wide as its whole name (a sweep's ids differ anywhere in them).
  std::vector<size_t> width, against;
  for (size_t t = 0; t < tunings.size(); ++t) {
    width.push_back(std::max(kCell, tunings[t].size()));
    out += "  " + Pad(tunings[t], width.back(), true);
    if (t > 0) {
      const std::string vs = "vs " + tunings[0];
      against.push_back(std::max(kCell - 4, vs.size()));
      out += "  " + Pad(vs, against.back(), true);
    } else {
      // A placeholder that keeps against in step with the tuning index; the first tuning has no
      // difference column, so it is not read.
      against.push_back(0);
    }
  }
  out += "\n";
  for (const Row& row : rows) {
    char level[16];
    // Five digits wide, to match the padded "level" heading.
    std::snprintf(level, sizeof level, "%5d", row.level);
    out += std::string(level) + "  " +
           Pad(row.building.empty() ? kLevelEnd : BuildingDisplayName(row.building), kName, false);
    for (size_t t = 0; t < row.cells.size(); ++t) {
      const Cell& c = row.cells[t];
      out += "  " + Pad(SpreadText(c.time) + " (" + std::to_string(c.reached) + "/" +
                            std::to_string(c.runs) + ")",
                        width[t], true);
      if (t > 0) out += "  " + Pad(c.difference ? SpreadText(*c.difference, true) : "\u2013", against[t], true);
    }
    out += "\n";
  }
  return out;
}

}  // namespace fg
