#pragma once
// The report's money chart, drawn with Cairo to a PNG: money over game time, one panel per
// level on axes shared by all panels; per tuning (its own colour and dash) the median line of
// its seeds with their spread as a band (money_bands.h), and the level's end as a square at its
// median time with a bar over its spread; a legend and a title that says what the runs were.
#include <string>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/run_series.h"

namespace fg {

struct ChartSize {
  int width = 0;
  int height = 0;
};

// The picture's size for that many levels (panels in rows of three).
ChartSize MoneyChartSize(int levels);

// `mode` says what the runs were ("campaign ...", "fresh save per level"). The error says why
// when the file cannot be written.
Result<void> DrawMoneyChart(const std::vector<RunSeries>& runs, const std::string& mode,
                            const std::string& file);

}  // namespace fg
