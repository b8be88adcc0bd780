#pragma once
// What `report`, its sweeps and its merge share: playing runs in child processes, and writing
// a report's folder from the runs' series (so a merge of shards writes what a local run does).
// A run plays with the autopilot on one in-memory save, each level sampled as a RunSeries from
// the moment its park is built. A fresh-save run plays one level from a new save; a campaign
// run plays levels 1 to N one after another on the save the earlier levels left, as a player
// does.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/report_manifest.h"
#include "tooling/run_series.h"
#include "tooling/tuning_file.h"

namespace fg::app {

struct ReportRun {
  uint64_t seed = 1;
  int32_t level = 1;  // the level built first
  std::string tuning;  // its name in the report ("default" for the scene's own)
  // The tuning: values (a sweep's), else a file read in the child, else the scene's own.
  std::shared_ptr<const TuningFile> values;
  std::string file;  // names the tuning in errors
  int32_t levels = 1;  // levels played one after another from `level` (a campaign: more than one)
};

// In a child process: plays the run and prints one RunSeries text per level (`levels` of them;
// a level never reached has no samples). `seconds` bounds each level's game time; a level that
// takes longer ends the run. Returns the exit status: 0 when it ran.
int PlayReportRun(const ReportRun& run, float seconds);

// Plays the runs `jobs` at a time, printing a line on stderr as each ends; the series in the
// runs' order, each run's levels one after another. False, naming each run that failed on
// stderr, when one did not play.
bool PlayReportRuns(const std::vector<ReportRun>& runs, float seconds, int jobs,
                    std::vector<RunSeries>* series);

// How a report's tables show many tunings.
struct ReportTables {
  std::string rankBy = "level-done";  // or "unlock:NAME"
  // What the runs were, said in the tables and charts.
  std::string mode = "fresh save per level";
  // The summary as one JSON document on stdout instead of the tables (`--json`).
  bool json = false;
};

// "level-done" or "unlock:" and a building's name; an error saying so otherwise.
Result<void> CheckRankBy(const std::string& rankBy);

// Writes series.csv, events.csv, money.png, unlock_times.png and unlock_times.txt (and with more than one tuning,
// tunings.txt: every tuning ranked; with more than five, the chart and unlock table show the
// best five) and
// prints the tables. False, with a message on stderr, when a file cannot be written.
// With `tables.json`, the tables go into `summary` ("unlock_times", "ranking") instead.
bool WriteReport(const std::vector<RunSeries>& series, const ReportTables& tables,
                 const std::filesystem::path& dir, nlohmann::ordered_json* summary = nullptr);

// The report's options that a sweep shares.
struct ReportSettings {
  int32_t levels = 3;
  int32_t seeds = 8;
  float seconds = 1800.0f;
  int32_t jobs = 0;  // 0: one per core
  std::string out;
  ReportTables tables;
};

// Makes the folder; false with a message on stderr.
bool MakeReportFolder(const std::string& out);

// `report --json`: the summary of a written report as one JSON document on stdout: what the
// manifest says (mode, levels, seconds, seeds, tuning names), `tables` (from WriteReport), the
// wall time, the folder and the files in it.
void PrintSummary(nlohmann::ordered_json tables, const ReportManifest& manifest, const std::string& out,
                  double wall);

// Writes DIR/report.json from `manifest`, with this command line, this program's version and
// the date added; false with a message on stderr.
bool WriteReportManifest(ReportManifest manifest, const std::filesystem::path& dir);

}  // namespace fg::app
