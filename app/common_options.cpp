/*
 * Adds the command-line options that several subcommands share. Each function binds its option to
 * a variable of the caller, which CLI11 fills during the parse, so that variable has to live until
 * parsing is over. The returned option lets the caller refine it further. For numbers, the check
 * of the spelling is added before the check of the range.
 */
#include "app/common_options.h"

#include "app/command.h"

namespace fg::app {
namespace {

// Gives a bound as a person would write it: 86400.0 becomes "86400", where std::to_string would
// give "86400.000000". %g keeps six significant digits, so a longer bound would be rounded in the
// help.
std::string Plain(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
  return buf;
}

}  // namespace

CLI::Option* AddSeedOption(CLI::App& cmd, uint64_t& seed) {
  // Overwrites whatever the caller's variable held, so the default in force and the one in the
  // help text cannot differ.
  seed = kDefaultSeed;
  return cmd.add_option("--seed", seed, "Random seed (default " + std::to_string(kDefaultSeed) + ")")
      ->type_name("N")
      ->check(UnsignedInteger());
}

// Leaves `level` untouched when the option is absent: `byDefault` is help text only, and the
// caller has to make it true.
CLI::Option* AddLevelOption(CLI::App& cmd, int32_t& level, const std::string& byDefault) {
  return cmd.add_option("--level", level, "Level to build, 1 to 1000000 (default: " + byDefault + ")")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(1, 1000000));
}

CLI::Option* AddLevelsOption(CLI::App& cmd, int32_t& levels, int32_t most, const std::string& what) {
  levels = kDefaultLevels;
  return cmd.add_option("--levels", levels,
                        what + ", N from 1 to " + std::to_string(most) + " (default " +
                            std::to_string(kDefaultLevels) + ")")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(1, most));
}

// The default is the caller's initial value of `seconds`, so that value and `byDefault` must be
// changed together.
CLI::Option* AddSecondsOption(CLI::App& cmd, const std::string& name, float& seconds, float lo,
                              const std::string& what, const std::string& byDefault) {
  return cmd.add_option(name, seconds,
                        what + ", " + Plain(lo) + " to " + Plain(kMaxSeconds) +
                            " game seconds (default " + byDefault + ")")
      ->type_name("SECONDS")
      ->check(FiniteNumber())
      ->check(Within(lo, kMaxSeconds));
}

CLI::Option* AddSaveOption(CLI::App& cmd, std::string& save) {
  return cmd.add_option("--save", save,
                        "Save file (default: $FAIRGROUND_SAVE, else the user's data directory)")
      ->type_name("PATH");
}

CLI::Option* AddTuningOption(CLI::App& cmd, std::string& file, const std::string& what) {
  return cmd.add_option("--tuning", file,
                        what + "; \"" + kSceneTuning + "\" is the scene's own (default: that one)")
      ->type_name("FILE");
}

// With a vector as its target the option accepts several files, gathered in the order given.
CLI::Option* AddTuningOption(CLI::App& cmd, std::vector<std::string>& files,
                             const std::string& what) {
  return cmd.add_option("--tuning", files,
                        what + "; \"" + kSceneTuning + "\" is the scene's own (default: that one only)")
      ->type_name("FILE");
}

}  // namespace fg::app
