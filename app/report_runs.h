#pragma once
// What `report`, its sweeps and its merge share: playing runs in child processes, and writing
// a report's folder from the runs' series (so a merge of shards writes what a local run does).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tooling/run_series.h"
#include "tooling/tuning_file.h"

namespace fg::app {

struct ReportRun {
  uint64_t seed = 1;
  int32_t level = 1;
  std::string tuning;  // its name in the report ("default" for the scene's own)
  // The tuning: values (a sweep's), else a file read in the child, else the scene's own.
  std::shared_ptr<const TuningFile> values;
  std::string file;  // names the tuning in errors
};

// Plays the runs `jobs` at a time, printing a line as each ends; the series in the runs' order.
// False, naming each run that failed on stderr, when one did not play.
bool PlayReportRuns(const std::vector<ReportRun>& runs, float seconds, int jobs,
                    std::vector<RunSeries>* series);

// How a report's tables show many tunings.
struct ReportTables {
  std::string rankBy = "level-done";  // or "unlock:NAME"
};

// "level-done" or "unlock:" and a building's name; false with a message otherwise.
bool CheckRankBy(const std::string& rankBy, std::string* error);

// Writes series.csv, events.csv, money.png and unlock_times.txt (and with more than one tuning,
// tunings.txt: every tuning ranked; the chart and unlock table then show the best two) and
// prints the tables. False, with a message on stderr, when a file cannot be written.
bool WriteReport(const std::vector<RunSeries>& series, const ReportTables& tables,
                 const std::filesystem::path& dir);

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

}  // namespace fg::app
