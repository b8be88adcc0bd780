// How much the command says: --quiet leaves the result (and warnings and errors), --verbose adds
// the start-up lines of the local clients and the sound pool, and the live progress line goes
// to a terminal on stderr, never into the result on stdout.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

std::string App() { return std::string("timeout 120 ") + FG_APP_PATH; }

// The text without its "wall time:" line, the one figure that differs between two equal runs.
std::string WithoutWallTime(const std::string& text) {
  return std::regex_replace(text, std::regex("wall time: [0-9.]+ s\n"), "");
}

constexpr const char* kStartUpLines[] = {"SDKThing: initialising the social client",
                                         "analytics client: initialize", "sound pool: created"};

TEST(OutputOptions, QuietLeavesOnlyTheResultAndVerboseAddsTheStartUpLines) {
  TempDir dir;
  const std::string run = " run --autopilot --seed 3 --seconds 30 --save '" + dir.File("s.db") + "'";
  // Each run on a fresh save, so that all three play the same game.
  const auto normal = RunShell(App() + run + " 2>'" + dir.File("normal.err") + "'");
  ASSERT_EQ(normal.status, 0) << normal.output;
  std::filesystem::remove(dir.File("s.db"));
  const auto quiet = RunShell(App() + run + " --quiet 2>&1");
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  std::filesystem::remove(dir.File("s.db"));
  const auto verbose = RunShell(App() + " --verbose" + run + " 2>&1 >/dev/null");
  ASSERT_EQ(verbose.status, 0) << verbose.output;

  EXPECT_NE(normal.output.find("autopilot:\nlevel 1: "), std::string::npos) << normal.output;
  // Quiet: stderr says nothing, stdout is the result as it stands without --quiet.
  EXPECT_EQ(WithoutWallTime(quiet.output), WithoutWallTime(normal.output));
  const std::string normalErr = ReadBytes(dir.File("normal.err"));
  for (const char* line : kStartUpLines) {
    EXPECT_EQ(normalErr.find(line), std::string::npos) << line << "\n" << normalErr;
    EXPECT_NE(verbose.output.find(line), std::string::npos) << line << "\n" << verbose.output;
  }

  // An error still shows with --quiet, before the command's name as after it.
  WriteBytes(dir.File("remote.json"), "{\"HiddenItem\": ");
  const auto bad = RunShell(App() + " --quiet run --seconds 0.5 --save '" + dir.File("s.db") +
                            "' --remote-config '" + dir.File("remote.json") + "' 2>&1 >/dev/null");
  EXPECT_EQ(bad.status, 0) << bad.output;
  EXPECT_EQ(bad.output.rfind("error: " + dir.File("remote.json") + ": not JSON: ", 0), 0u) << bad.output;
  EXPECT_EQ(bad.output.find("SDKThing"), std::string::npos) << bad.output;

  const auto both = RunShell(App() + " run --quiet --verbose 2>&1");
  EXPECT_EQ(both.status, 2) << both.output;
  EXPECT_NE(both.output.find("--quiet excludes --verbose"), std::string::npos) << both.output;
}

// `script` gives the run a terminal: the progress line is drawn there (stderr), while stdout,
// sent to a file, holds only the result; --quiet draws no progress line.
TEST(OutputOptions, TheProgressLineGoesToATerminalOnStderrOnly) {
  TempDir dir;
  for (const bool quiet : {false, true}) {
    std::filesystem::remove(dir.File("s.db"));
    const std::string inner = App() + " run --autopilot --seed 3 --seconds 120 --save '" +
                              dir.File("s.db") + "'" + (quiet ? " --quiet" : "") + " >'" +
                              dir.File("out.txt") + "'";
    const auto tty = RunShell("timeout 120 script -qec \"" + inner + "\" /dev/null");
    ASSERT_EQ(tty.status, 0) << tty.output;
    const std::string out = ReadBytes(dir.File("out.txt"));
    EXPECT_NE(out.find("autopilot:\nlevel 1: "), std::string::npos) << out;
    EXPECT_EQ(out.find("  game "), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    const bool drawn = tty.output.find("\rlevel 1  game ") != std::string::npos;
    EXPECT_EQ(drawn, !quiet) << "quiet " << quiet << ": " << tty.output;
  }
}

TEST(OutputOptions, AQuietReportPrintsItsTablesAndNoProgress) {
  TempDir dir;
  const auto report = RunShell(App() + " report --quiet --levels 1 --seeds 2 --seconds 20 --jobs 2 --out '" +
                               dir.File("r") + "' 2>&1");
  ASSERT_EQ(report.status, 0) << report.output;
  EXPECT_EQ(report.output.rfind("Game time to each unlock", 0), 0u) << report.output;
  EXPECT_EQ(report.output.find("[1/2]"), std::string::npos) << report.output;
  EXPECT_EQ(report.output.find("report: "), std::string::npos) << report.output;
  const auto loud = RunShell(App() + " report --levels 1 --seeds 2 --seconds 20 --jobs 2 --out '" +
                             dir.File("loud") + "' 2>&1 >/dev/null");
  ASSERT_EQ(loud.status, 0) << loud.output;
  EXPECT_NE(loud.output.find("[2/2] level 1 seed "), std::string::npos) << loud.output;
  EXPECT_NE(loud.output.find("report: 2 runs"), std::string::npos) << loud.output;
}

}  // namespace
