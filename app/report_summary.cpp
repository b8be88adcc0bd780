/*
 * Turns a finished unlock table and tuning ranking into JSON trees, computing no statistics of its
 * own. The two public functions are independent, share no state and leave printing to their
 * caller. Both copy rows in the order given and turn missing figures into null, but the table
 * marks these by non-finite values and the ranking by negative ones.
 */
#include "app/report_summary.h"

#include <algorithm>
#include <cmath>

#include "tooling/park_events.h"
#include "tooling/spread.h"

namespace fg::app {
namespace {

using Json = nlohmann::ordered_json;

// A time as a number; a run that never got there (infinite) or no figure at all as null.
Json Seconds(double value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

Json SpreadJson(const Spread& s) {
  // A spread of no runs gives a null median even if the field holds a finite number; the bounds
  // are judged by finiteness alone.
  const bool median = s.count > 0 && std::isfinite(s.median);
  return {{"median", median ? Json(s.median) : Json(nullptr)}, {"low", Seconds(s.low)}, {"high", Seconds(s.high)}};
}

}  // namespace

Json UnlockTableJson(const UnlockTable& table) {
  size_t seeds = 0;
  // The largest run count of any cell names the spread for the whole table: cells of 8, 8 and 5
  // runs give 8.
  for (const UnlockTable::Row& row : table.rows)
    for (const UnlockTable::Cell& cell : row.cells) seeds = std::max(seeds, static_cast<size_t>(cell.runs));
  Json rows = Json::array();
  for (const UnlockTable::Row& row : table.rows) {
    Json cells = Json::array();
    // Cells pair with tunings by index, so a row must not hold more cells than the table has
    // tunings.
    for (size_t t = 0; t < row.cells.size(); ++t) {
      const UnlockTable::Cell& c = row.cells[t];
      Json cell = {{"tuning", table.tunings[t]}};
      // Merges median, low and high into the cell itself, beside "tuning", while the difference
      // below stays a nested object.
      cell.update(SpreadJson(c.time));
      cell["reached"] = c.reached;
      cell["runs"] = c.runs;
      cell["difference"] = c.difference ? SpreadJson(*c.difference) : Json(nullptr);
      cells.push_back(std::move(cell));
    }
    rows.push_back({{"level", row.level},
                    {"building", row.building.empty() ? Json(nullptr) : Json(row.building)},
                    {"name", row.building.empty() ? Json("level done") : Json(BuildingDisplayName(row.building))},
                    {"tunings", cells}});
  }
  return {{"mode", table.mode}, {"spread", SpreadName(seeds)}, {"tunings", table.tunings}, {"rows", rows}};
}

Json RankingJson(const TuningRanking& ranking) {
  Json rows = Json::array();
  for (const TuningRanking::Row& row : ranking.rows) {
    Json medians = Json::array();
    // Below zero means no figure: -1 becomes null, while 0 stays a number.
    for (double m : row.median) medians.push_back(m < 0 ? Json(nullptr) : Json(m));
    rows.push_back({{"tuning", row.tuning},
                    {"median", medians},
                    {"reached", row.reached},
                    {"runs", row.runs},
                    {"total", row.total < 0 ? Json(nullptr) : Json(row.total)}});
  }
  return {{"by", ranking.building.empty() ? Json("level-done") : Json("unlock:" + ranking.building)},
          {"levels", ranking.levels},
          {"rows", rows}};
}

}  // namespace fg::app
