#pragma once
// The report's picture of where the money goes, drawn with Cairo to a PNG: a panel per tuning
// (rows) and level (columns) on axes shared by all panels. Above zero, the gold the buildings
// took in so far, stacked by building kind; below zero, the money paid into unlocks and into
// level-ups so far; each the median over the seeds still playing the level (as money_bands.h
// counts them). Under each panel the medians of the level's waits: seconds with nothing
// affordable, stock-outs, the longest queue wait.
#include <string>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/run_series.h"

namespace fg {

struct ChartSize;

struct FlowBand {
  int32_t level = 0;
  std::string tuning;
  size_t tuningIndex = 0;
  std::vector<double> time;
  // Per kind (buildingType order), the median cumulative gold taken in at each time.
  std::vector<std::vector<double>> earned;
  std::vector<double> unlocks, levelUps;
  // Medians of the runs' totals.
  double waitedBroke = 0, longestWait = 0;
  std::vector<std::pair<std::string, double>> stockOut;  // by kind name, goods stands
};

// By level, then tuning.
std::vector<FlowBand> FlowBands(const std::vector<RunSeries>& runs);

ChartSize MoneyFlowChartSize(int levels, int tunings);

// The error says why when the file cannot be written.
Result<void> DrawMoneyFlowChart(const std::vector<RunSeries>& runs, const std::string& mode,
                                const std::string& file);

}  // namespace fg
