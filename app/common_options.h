#pragma once
// The options several commands take, defined once: wherever one appears it has the same name,
// type, range, default and words. The help shows plain types (SECONDS, N, PATH, FILE); the
// checks say nothing there, each option's text names its range.
//
//   --seed N          run, simulate, render        default 1
//   --level N         run, simulate, render, serve 1 to 1000000; default the save's level
//   --levels N        run (with --autopilot), report   default 3; at most 1000000 (report: 100)
//   --seconds SECONDS run, simulate, report, serve 0 (report: 1) to 86400
//   --save PATH       run, serve, save             default $FAIRGROUND_SAVE, else the data directory
//   --tuning FILE     simulate, render, replay, report   "default": the scene's own
#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace fg::app {

inline constexpr uint64_t kDefaultSeed = 1;
inline constexpr int32_t kDefaultLevels = 3;
inline constexpr float kMaxSeconds = 86400.0f;
// The --tuning word for the scene's own tuning.
inline constexpr const char* kSceneTuning = "default";

CLI::Option* AddSeedOption(CLI::App& cmd, uint64_t& seed);
// `byDefault` says what is built without it: "the saved level", "a fresh save's first".
CLI::Option* AddLevelOption(CLI::App& cmd, int32_t& level, const std::string& byDefault);
// `what` says what the levels are: "Play levels 1 to N".
CLI::Option* AddLevelsOption(CLI::App& cmd, int32_t& levels, int32_t most, const std::string& what);
// `name` is --seconds or another time option (render's --at); `what` says what the time is,
// `byDefault` what holds without the option: "Game time to run, 0 to 86400 game seconds
// (default 10)".
CLI::Option* AddSecondsOption(CLI::App& cmd, const std::string& name, float& seconds, float lo,
                              const std::string& what, const std::string& byDefault);
CLI::Option* AddSaveOption(CLI::App& cmd, std::string& save);
CLI::Option* AddTuningOption(CLI::App& cmd, std::string& file, const std::string& what);
CLI::Option* AddTuningOption(CLI::App& cmd, std::vector<std::string>& files,
                             const std::string& what);

}  // namespace fg::app
