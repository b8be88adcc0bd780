#pragma once
// `report --json`: the summary a report prints, as one JSON document for a script. The unlock
// table (per level and building, per tuning: median, low and high bound of the spread, the runs
// that got there out of the runs, and the difference to the first tuning) and, with several
// tunings, their ranking; times in game seconds, null where the table shows "–".
#include <nlohmann/json.hpp>

#include "tooling/tuning_ranking.h"
#include "tooling/unlock_table.h"

namespace fg::app {

nlohmann::ordered_json UnlockTableJson(const UnlockTable& table);
nlohmann::ordered_json RankingJson(const TuningRanking& ranking);

}  // namespace fg::app
