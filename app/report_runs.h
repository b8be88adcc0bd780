#pragma once
// What a report's child process plays: levels with the autopilot on one in-memory save, each
// level sampled as a RunSeries from the moment its park is built. A fresh-save run plays one
// level from a new save; a campaign run plays levels 1 to N one after another on the save the
// earlier levels left, as a player does.
#include <cstdint>
#include <string>

namespace fg::app {

struct ReportRun {
  uint64_t seed = 1;
  int32_t firstLevel = 1;  // the level to build first (a campaign starts at 1)
  int32_t levels = 1;      // levels to play one after another
  std::string tuningFile;  // empty: the scene's own tuning
};

// Plays the run and prints one RunSeries text per level (`levels` of them; a level never
// reached has no samples). `seconds` bounds each level's game time; a level that takes longer
// ends the run. Returns the exit status: 0 when it ran.
int PlayReportRun(const ReportRun& run, float seconds);

}  // namespace fg::app
