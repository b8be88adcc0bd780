/*
 * Turns finished runs into four CSV texts, each a header line followed by rows in the order of the
 * runs. The rows open with the same seed, tuning and level columns from RunFields, so the tables
 * can be joined on them. Series and events rows follow the samples and events, while the other two
 * tables use only the last flow of a run, which holds its totals.
 */
#include "tooling/series_csv.h"

#include <cstdio>

namespace fg {
namespace {

std::string Time(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

// The columns every row starts with.
std::string RunFields(const RunSeries& run) {
  return std::to_string(run.seed) + "," + CsvField(run.tuning) + "," + std::to_string(run.level);
}

}  // namespace

std::string CsvField(const std::string& text) {
  // Text without special characters passes unchanged; a"b,c comes out as "a""b,c".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string SeriesCsv(const std::vector<RunSeries>& runs) {
  std::string out =
      "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings,building_names\n";
  for (const RunSeries& run : runs)
    for (const ParkSample& s : run.samples) {
      // The lists are joined by a space and by "; " rather than a bare comma, so their separators
      // do not open new columns. With no open building both stay empty.
      std::string buildings, names;
      for (const BuildingLevel& b : s.buildings) {
        const std::string level = ":" + std::to_string(b.level);
        buildings += (buildings.empty() ? "" : " ") + ToString(b.kind) + level;
        names += (names.empty() ? "" : "; ") + DisplayName(b.kind) + level;
      }
      out += RunFields(run) + "," + Time(s.time) + "," + std::to_string(s.money) + "," +
             std::to_string(s.visitors) + "," + std::to_string(s.cellsOpen) + "," +
             std::to_string(s.LevelSum()) + "," + buildings + "," + names + "\n";
    }
  return out;
}

std::string EventsCsv(const std::vector<RunSeries>& runs) {
  std::string out = "seed,tuning,level,time,event,building,building_name,building_level\n";
  for (const RunSeries& run : runs)
    for (const ParkEvent& e : run.events)
      out += RunFields(run) + "," + Time(e.time) + "," + ToString(e.kind) + "," + e.building + "," +
             CsvField(BuildingDisplayName(e.building)) + "," +
             std::to_string(e.level) + "\n";
  return out;
}

std::string LevelsCsv(const std::vector<RunSeries>& runs) {
  std::string out =
      "seed,tuning,level,ended,end_time,earned,spent_on_unlocks,spent_on_level_ups,waited_broke,"
      "longest_queue_wait\n";
  for (const RunSeries& run : runs) {
    // TimeOf gives a negative number when the level was not finished. The row then gets "0," and
    // an empty end_time, which keeps the later columns in place.
    const double end = run.TimeOf(ParkEvent::Kind::kLevelDone, "");
    // A run without flow lines, as version 1 text gives, still gets its row, filled from a default
    // MoneyFlow.
    const MoneyFlow flow = run.flows.empty() ? MoneyFlow{} : run.flows.back();
    out += RunFields(run) + "," + (end >= 0 ? "1," + Time(end) : std::string("0,")) + "," +
           std::to_string(flow.EarnedTotal()) + "," + std::to_string(flow.spentOnUnlocks) + "," +
           std::to_string(flow.spentOnLevelUps) + "," + Time(flow.waitedBroke) + "," +
           Time(flow.longestWait) + "\n";
  }
  return out;
}

std::string BuildingsCsv(const std::vector<RunSeries>& runs) {
  std::string out = "seed,tuning,level,building,building_name,earned,stock_out\n";
  for (const RunSeries& run : runs) {
    if (run.flows.empty()) continue;
    const MoneyFlow& flow = run.flows.back();
    // Each building in earned makes one row, and its stock-out is looked up by name. No match
    // leaves the cell empty, which differs from a stand with "0.00" seconds.
    for (const auto& [name, gold] : flow.earned) {
      std::string stockOut;
      for (const auto& [stand, seconds] : flow.stockOut)
        if (stand == name) stockOut = Time(seconds);
      out += RunFields(run) + "," + name + "," + CsvField(BuildingDisplayName(name)) + "," +
             std::to_string(gold) + "," + stockOut + "\n";
    }
  }
  return out;
}

}  // namespace fg
