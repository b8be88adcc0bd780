#pragma once
// The report's second picture, drawn with Cairo to a PNG: the game time to each unlock and to
// the level's end, a panel per level (each on its own time axis), a row per building by its
// display name; in each row a lane per tuning (the money chart's colours) with a dot per seed
// that got there, a bar over the spread and a tick at the median, and "k/n" for the runs that
// got there.
#include <string>

#include "runtime/resources/load_result.h"

#include "tooling/unlock_table.h"

namespace fg {

struct ChartSize;

// The picture's size for that table.
ChartSize UnlockChartSize(const UnlockTable& table);

// The error says why when the file cannot be written.
Result<void> DrawUnlockChart(const UnlockTable& table, const std::string& file);

}  // namespace fg
