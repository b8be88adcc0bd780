/*
 * Groups runs by tuning, takes the median time to one event on each level, and sorts the tunings
 * by the sum. RankTunings fills and sorts the rows; Best and Text only read them and take their
 * position as the rank. In each row, median, reached and runs are parallel to `levels`, so one
 * index serves all four.
 */
#include "tooling/tuning_ranking.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "tooling/unlock_table.h"

namespace fg {

TuningRanking RankTunings(const std::vector<RunSeries>& runs, const std::string& building) {
  TuningRanking out;
  out.building = building;
  const ParkEvent::Kind kind = building.empty() ? ParkEvent::Kind::kLevelDone : ParkEvent::Kind::kUnlock;
  std::map<int32_t, size_t> levelAt;
  for (const RunSeries& run : runs) levelAt.emplace(run.level, 0);
  // The map walks its keys in ascending order, so runs of levels 3, 1, 3 give levels {1, 3}, with
  // level 1 at index 0 and level 3 at index 1.
  for (auto& [level, at] : levelAt) {
    at = out.levels.size();
    out.levels.push_back(level);
  }
  std::map<std::string, size_t> rowOf;
  std::vector<std::vector<std::vector<double>>> times;  // per row, per level
  for (const RunSeries& run : runs) {
    // emplace keeps an existing entry, so the row count is stored as the index only for a new
    // tuning. `times` grows together with `rows` to keep that index good for both.
    auto [it, fresh] = rowOf.emplace(run.tuning, out.rows.size());
    if (fresh) {
      TuningRanking::Row row;
      row.tuning = run.tuning;
      row.order = out.rows.size();
      row.runs.assign(out.levels.size(), 0);
      out.rows.push_back(std::move(row));
      times.emplace_back(out.levels.size());
    }
    const size_t l = levelAt[run.level];
    ++out.rows[it->second].runs[l];
    const double t = run.TimeOf(kind, building);
    // A negative time means the run missed the event: it counts in `runs` but adds no time.
    if (t >= 0) times[it->second][l].push_back(t);
  }
  // This has to finish before the sort, since `times` still follows the unsorted row order.
  for (size_t r = 0; r < out.rows.size(); ++r) {
    TuningRanking::Row& row = out.rows[r];
    row.total = 0;
    for (size_t l = 0; l < out.levels.size(); ++l) {
      row.median.push_back(MedianTime(times[r][l], row.runs[l]));
      row.reached.push_back(static_cast<int32_t>(times[r][l].size()));
      // Once negative, the total stays so: medians of 100, none and 50 leave -1, not 50.
      if (row.median.back() < 0) row.total = -1;
      else if (row.total >= 0) row.total += row.median.back();
    }
  }
  // False sorts before true, so complete tunings lead. Incomplete ones compare with a total of 0,
  // which leaves the reach counts to decide; those are swapped between the sides to put the higher
  // first. With equal totals, complete tunings are split by reach too.
  std::stable_sort(out.rows.begin(), out.rows.end(), [](const auto& a, const auto& b) {
    int32_t ra = 0, rb = 0;
    for (int32_t n : a.reached) ra += n;
    for (int32_t n : b.reached) rb += n;
    const bool missA = a.total < 0, missB = b.total < 0;
    const double ta = missA ? 0 : a.total, tb = missB ? 0 : b.total;
    return std::tie(missA, ta, rb) < std::tie(missB, tb, ra);
  });
  return out;
}

std::vector<std::string> TuningRanking::Best(size_t count) const {
  std::vector<const Row*> best;
  // Takes the leading rows by rank, then sorts them back by `order`: ranks c, a, b from runs in
  // order a, b, c give a, c for a count of 2. A count above the number of rows gives them all.
  for (size_t i = 0; i < rows.size() && i < count; ++i) best.push_back(&rows[i]);
  std::sort(best.begin(), best.end(), [](const Row* a, const Row* b) { return a->order < b->order; });
  std::vector<std::string> out;
  for (const Row* r : best) out.push_back(r->tuning);
  return out;
}

std::string TuningRanking::Text() const {
  std::string out = "Tunings by median game time to " +
                    (building.empty() ? std::string("the level's end") : "the " + building + " unlock") +
                    ", seconds, quickest first (runs that got there / runs)\n";
  size_t width = 6;
  for (const Row& row : rows) width = std::max(width, row.tuning.size());
  char buf[256];
  std::snprintf(buf, sizeof buf, "%4s  %-*s", "rank", static_cast<int>(width), "tuning");
  out += buf;
  for (int32_t level : levels) {
    std::snprintf(buf, sizeof buf, "  %18s", ("level " + std::to_string(level)).c_str());
    out += buf;
  }
  // With a single level the total would only repeat the median, so the column is left out here and
  // in the rows.
  out += levels.size() > 1 ? "       total\n" : "\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    std::snprintf(buf, sizeof buf, "%4zu  %-*s", i + 1, static_cast<int>(width), row.tuning.c_str());
    out += buf;
    for (size_t l = 0; l < levels.size(); ++l) {
      char cell[64];
      if (row.median[l] < 0) std::snprintf(cell, sizeof cell, "-");
      else std::snprintf(cell, sizeof cell, "%.1f", row.median[l]);
      // `buf` takes the joined text, such as "412.5 (3/5)", before `cell` is reused for the padded
      // form, because snprintf must not read from the buffer it writes.
      std::snprintf(buf, sizeof buf, "%s (%d/%d)", cell, row.reached[l], row.runs[l]);
      std::snprintf(cell, sizeof cell, "  %18s", buf);
      out += cell;
    }
    if (levels.size() > 1) {
      if (row.total < 0) std::snprintf(buf, sizeof buf, "  %10s", "-");
      else std::snprintf(buf, sizeof buf, "  %10.1f", row.total);
      out += buf;
    }
    out += "\n";
  }
  return out;
}

}  // namespace fg
