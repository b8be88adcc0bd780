#pragma once
// The fairground command's subcommands. Each lives in its own file and registers itself with the
// parser through one Add...Command function; the one the user chose sets `chosen`, which main runs
// after parsing and whose result is the exit status.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace fg::app {

using CommandAction = std::function<int()>;

// The words the command was started with, as main received them (for a report's record).
inline std::vector<std::string>& CommandLine() {
  static std::vector<std::string> words;
  return words;
}

void AddRunCommand(CLI::App& app, CommandAction& chosen);
void AddRunnerCommand(CLI::App& app, CommandAction& chosen);
void AddSocketCommand(CLI::App& app, CommandAction& chosen);
void AddSaveCommand(CLI::App& app, CommandAction& chosen);
void AddSimulateCommand(CLI::App& app, CommandAction& chosen);
void AddReplayCommand(CLI::App& app, CommandAction& chosen);
void AddRenderCommand(CLI::App& app, CommandAction& chosen);
void AddReportCommand(CLI::App& app, CommandAction& chosen);

// Refuses a number that is not finite ("nan", "inf"). Put it before a CLI::Range: a range check
// lets NaN through, since every comparison with NaN is false.
inline CLI::Validator FiniteNumber() {
  return CLI::Validator(
      [](std::string& input) {
        const double value = std::strtod(input.c_str(), nullptr);
        return std::isfinite(value) ? std::string() : "Value " + input + " is not a finite number";
      },
      "FINITE");
}

}  // namespace fg::app
