#pragma once
// The report's chart, drawn with Cairo to a PNG: money over game time, one panel per level,
// one line per run in its seed's colour (the Okabe-Ito palette), the first tuning's runs solid
// and the second's dashed with hollow marks; a diamond at each unlock, a triangle at each
// level-up, a square at the level's end; labelled axes and a legend.
#include <string>
#include <vector>

#include "tooling/run_series.h"

namespace fg {

struct ChartSize {
  int width = 0;
  int height = 0;
};

// The picture's size for that many levels (panels in rows of three).
ChartSize MoneyChartSize(int levels);

// Draws the runs (at most two tunings, in the order they first appear); false with `error`
// set when the file cannot be written.
bool DrawMoneyChart(const std::vector<RunSeries>& runs, const std::string& file,
                    std::string* error);

}  // namespace fg
