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
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string SeriesCsv(const std::vector<RunSeries>& runs) {
  std::string out = "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings\n";
  for (const RunSeries& run : runs)
    for (const ParkSample& s : run.samples) {
      std::string buildings;
      for (const BuildingLevel& b : s.buildings)
        buildings += (buildings.empty() ? "" : " ") + ToString(b.kind) + ":" + std::to_string(b.level);
      out += RunFields(run) + "," + Time(s.time) + "," + std::to_string(s.money) + "," +
             std::to_string(s.visitors) + "," + std::to_string(s.cellsOpen) + "," +
             std::to_string(s.LevelSum()) + "," + buildings + "\n";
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

}  // namespace fg
