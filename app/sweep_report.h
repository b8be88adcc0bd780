#pragma once
// `report --sweep FILE`: a report over a sweep file's tunings, played here, listed (`--plan`)
// or one slice of it played into a shard file (`--shard I/N`); and `report merge`, which
// writes the report of a sweep's shards, the same bytes a local run writes.
#include <CLI/CLI.hpp>
#include <string>

#include "app/command.h"
#include "app/report_runs.h"

namespace fg::app {

struct SweepOptions {
  std::string file;
  bool plan = false;
  std::string shard;  // "I/N"
};

void AddSweepOptions(CLI::App& report, SweepOptions& o);
// `report merge DIR... --out DIR`; returns the subcommand.
CLI::App* AddReportMergeCommand(CLI::App& report, CommandAction& chosen);

int SweepReport(const SweepOptions& sweep, const ReportSettings& settings);

}  // namespace fg::app
