#pragma once
// The fairground command's subcommands. Each lives in its own file and registers itself with the
// parser through one Add...Command function; the one the user chose sets `chosen`, which main runs
// after parsing and whose result is the exit status.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tooling/input_recording.h"

namespace fg::app {

using CommandAction = std::function<int()>;

// How much the command says beside its result. Quiet: warnings and errors only (no progress
// lines); Verbose: also the start-up lines of the local clients and the sound pool.
enum class Verbosity : int32_t { Quiet, Normal, Verbose };
inline Verbosity& OutputVerbosity() {
  static Verbosity verbosity = Verbosity::Normal;
  return verbosity;
}

// A line about how the work goes (not its result): on stderr, unless --quiet.
[[gnu::format(printf, 1, 2)]] inline void Progress(const char* format, ...) {
  if (OutputVerbosity() == Verbosity::Quiet) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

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
void AddServeCommand(CLI::App& app, CommandAction& chosen);
void AddTuningCommand(CLI::App& app, CommandAction& chosen);

// Takes only a plain decimal number that is finite and as written: no spaces around it, no hex
// ("0x10"), nothing that rounds to zero or infinity ("1e-400", "1e400"), no "nan" or "inf".
// Put it before a CLI::Range: a range check lets NaN through, since every comparison with NaN
// is false.
inline CLI::Validator FiniteNumber() {
  return CLI::Validator(
      [](std::string& input) {
        double value = 0;
        const char* end = input.data() + input.size();
        const auto [stop, ec] =
            std::from_chars(input.data(), end, value, std::chars_format::general);
        if (ec == std::errc() && stop == end && std::isfinite(value)) return std::string();
        return "Value '" + input + "' is not a finite number written in plain decimal";
      },
      "");
}

// Takes only decimal digits that fit 64 bits: no sign, no spaces, not empty (a seed that
// wrapped or saturated would run another game than the one asked for).
inline CLI::Validator UnsignedInteger() {
  return CLI::Validator(
      [](std::string& input) {
        uint64_t value = 0;
        const char* end = input.data() + input.size();
        const auto [stop, ec] = std::from_chars(input.data(), end, value);
        if (!input.empty() && ec == std::errc() && stop == end) return std::string();
        return "Value '" + input + "' is not a whole number from 0 to 18446744073709551615";
      },
      "");
}

// Takes only decimal digits, with an optional minus sign: no spaces, no hex ("0x10"), no
// exponent. Put it before a CLI::Range, which names the bounds.
inline CLI::Validator WholeNumber() {
  return CLI::Validator(
      [](std::string& input) {
        int64_t value = 0;
        const char* end = input.data() + input.size();
        const auto [stop, ec] = std::from_chars(input.data(), end, value);
        if (!input.empty() && ec == std::errc() && stop == end) return std::string();
        return "Value '" + input + "' is not a whole number written in plain decimal";
      },
      "");
}

// A range check that leaves the help's plain type alone ("N", not "INT in [1 - 100]"): the
// option's text names the range. The checks above say nothing there either.
template <typename T>
CLI::Validator Within(T lo, T hi) {
  CLI::Validator range = CLI::Range(lo, hi);
  range.description("");
  return range;
}

// Refuses, as a wrong --every, a run that would take more state hashes than a recording may
// hold (each dumps the whole park).
inline void CheckHashCount(float seconds, float every) {
  const auto frames = static_cast<int64_t>(seconds * 60.0f + 0.5f);
  const int64_t hashes =
      InputRecording::HashesOf(frames, static_cast<int64_t>(every * 60.0f + 0.5f));
  if (hashes > InputRecording::kMaxHashes)
    throw CLI::ValidationError("--every", "a hash every " + std::to_string(every) + " s for " +
                                              std::to_string(seconds) + " s takes " +
                                              std::to_string(hashes) +
                                              " hashes, more than the limit of " +
                                              std::to_string(InputRecording::kMaxHashes));
}

}  // namespace fg::app
