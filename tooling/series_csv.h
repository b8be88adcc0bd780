#pragma once
// The report's CSV files, one row per sample or milestone of every run, the runs in the order
// given. Fields holding a comma, a quote or a line break are quoted, quotes doubled.
//
//   series.csv: seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings,
//               building_names
//     time in game seconds; building_levels the levels of all open buildings added up;
//     buildings each open building's kind and level, "ticket:1 coffee:2 cangKu:1", and
//     building_names the same by what a person reads, "ticket booth:1; coffee stand:2; warehouse:1"
//   events.csv: seed,tuning,level,time,event,building,building_name,building_level
//     event unlock, level-up or level-done; building the kind, "coffee", "coffee#2" for a
//     second one, and building_name what a person reads, "coffee stand", "coffee stand 2"
//   levels.csv: seed,tuning,level,ended,end_time,earned,spent_on_unlocks,spent_on_level_ups,
//               waited_broke,longest_queue_wait
//     one row per run and level: ended 1 or 0, end_time empty when it did not end; earned the
//     gold the player collected from the buildings; the money paid into unlock pads and level-ups; waited_broke
//     the seconds with nothing affordable; longest_queue_wait the longest one visitor stood in
//     one queue (money_flow.h)
//   buildings.csv: seed,tuning,level,building,building_name,earned,stock_out
//     one row per run, level and building: the gold the player collected from it, and for a goods stand the
//     seconds it stood empty while visitors queued (empty for other buildings)
//   Times are game seconds from the moment the level's park was built.
#include <string>
#include <vector>

#include "tooling/run_series.h"

namespace fg {

std::string SeriesCsv(const std::vector<RunSeries>& runs);
std::string EventsCsv(const std::vector<RunSeries>& runs);
std::string LevelsCsv(const std::vector<RunSeries>& runs);
std::string BuildingsCsv(const std::vector<RunSeries>& runs);
// A CSV field: as it is, or quoted when it must be.
std::string CsvField(const std::string& text);

}  // namespace fg
