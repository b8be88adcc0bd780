// How much the command says: --quiet leaves the result (and warnings and errors), --verbose adds
// the start-up lines of the local clients and the sound pool, and the live progress line goes
// to a terminal on stderr, never into the result on stdout.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <regex>
#include <string>

#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

// The time limit turns a hung run into a nonzero status, which the status checks report.
std::string App() { return std::string("timeout 120 ") + FG_APP_PATH; }

// The text without its "wall time:" line, the one figure that differs between two equal runs.
std::string WithoutWallTime(const std::string& text) {
  // The newline goes with the line, so no blank line is left in the compared text.
  return std::regex_replace(text, std::regex("wall time: [0-9.]+ s\n"), "");
}

// Looked for in both directions: absent from a normal run's stderr, present in a verbose one's.
constexpr const char* kStartUpLines[] = {"SDKThing: initialising the social client",
                                         "analytics client: initialize", "sound pool: created"};

TEST(OutputOptions, QuietLeavesOnlyTheResultAndVerboseAddsTheStartUpLines) {
  TempDir dir;
  // Begins with a space so that an option such as --verbose can be put between the program and the
  // command.
  const std::string run = " run --autopilot --seed 3 --seconds 30 --save '" + dir.File("s.db") + "'";
  // Each run on a fresh save, so that all three play the same game.
  const auto normal = RunShell(App() + run + " 2>'" + dir.File("normal.err") + "'");
  ASSERT_EQ(normal.status, 0) << normal.output;
  std::filesystem::remove(dir.File("s.db"));
  // Stderr is merged in here, so a single line written to it would break the comparison with the
  // normal run's stdout.
  const auto quiet = RunShell(App() + run + " --quiet 2>&1");
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  std::filesystem::remove(dir.File("s.db"));
  // The order of the redirections matters: stderr is first pointed at the captured stream, then
  // stdout is thrown away, so the output holds stderr alone.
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

  // An export to stdout says on stderr how many keys it wrote, but not with --quiet.
  const std::string exportSave = App() + " save export - --save '" + dir.File("s.db") + "'";
  // The save was not removed after the verbose run, so there is one to export.
  const auto said = RunShell(exportSave + " 2>&1 >/dev/null");
  EXPECT_EQ(said.status, 0) << said.output;
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // the words.
  EXPECT_EQ(said.output.rfind("exported ", 0), 0u) << said.output;
  const auto unsaid = RunShell(exportSave + " --quiet 2>&1 >/dev/null");
  EXPECT_EQ(unsaid.status, 0) << unsaid.output;
  EXPECT_EQ(unsaid.output, "");

  // An error still shows with --quiet, before the command's name as after it.
  WriteBytes(dir.File("remote.json"), "{\"HiddenItem\": ");
  // The JSON stops after its colon. The run is still expected to end with status 0: an unreadable
  // remote configuration is reported but does not fail the game.
  const auto bad = RunShell(App() + " --quiet run --seconds 0.5 --save '" + dir.File("s.db") +
                            "' --remote-config '" + dir.File("remote.json") + "' 2>&1 >/dev/null");
  EXPECT_EQ(bad.status, 0) << bad.output;
  EXPECT_EQ(bad.output.rfind("error: " + dir.File("remote.json") + ": not JSON: ", 0), 0u) << bad.output;
  EXPECT_EQ(bad.output.find("SDKThing"), std::string::npos) << bad.output;

  // The two options contradict each other, which is a usage error and therefore status 2.
  const auto both = RunShell(App() + " run --quiet --verbose 2>&1");
  EXPECT_EQ(both.status, 2) << both.output;
  EXPECT_NE(both.output.find("--quiet excludes --verbose"), std::string::npos) << both.output;
}

// `script` gives the run a terminal: the progress line is drawn there (stderr), while stdout,
// sent to a file, holds only the result; --quiet draws no progress line.
TEST(OutputOptions, TheProgressLineGoesToATerminalOnStderrOnly) {
  TempDir dir;
  for (const bool quiet : {false, true}) {
    // Both rounds start from a fresh save, so that they differ only in --quiet.
    std::filesystem::remove(dir.File("s.db"));
    // The redirection of stdout is part of the inner command, so only stderr is left connected to
    // the terminal that `script` provides.
    const std::string inner = App() + " run --autopilot --seed 3 --seconds 120 --save '" +
                              dir.File("s.db") + "'" + (quiet ? " --quiet" : "") + " >'" +
                              dir.File("out.txt") + "'";
    // With -e `script` returns the inner command's status, so the check below sees a failed run;
    // its own transcript goes to /dev/null while the terminal's text is captured.
    const auto tty = RunShell("timeout 120 script -qec \"" + inner + "\" /dev/null");
    ASSERT_EQ(tty.status, 0) << tty.output;
    const std::string out = ReadBytes(dir.File("out.txt"));
    EXPECT_NE(out.find("autopilot:\nlevel 1: "), std::string::npos) << out;
    // "  game " and the carriage return are marks of the progress line, so neither may turn up in
    // the result file.
    EXPECT_EQ(out.find("  game "), std::string::npos) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    // The leading carriage return is what lets the line be drawn over itself.
    const bool drawn = std::regex_search(tty.output, std::regex("\rlevel [0-9]+  game [0-9.]+ s  money "));
    EXPECT_EQ(drawn, !quiet) << "quiet " << quiet << ": " << tty.output;
  }
}

// One level with two seeds makes two runs, hence the counters "[1/2]" and "[2/2]". The loud report
// at the end proves that the lines looked for in the quiet one do exist under these names.
TEST(OutputOptions, AQuietReportPrintsItsTablesAndNoProgress) {
  TempDir dir;
  const auto report = RunShell(App() + " report --quiet --levels 1 --seeds 2 --seconds 20 --jobs 2 --out '" +
                               dir.File("r") + "' 2>&1");
  ASSERT_EQ(report.status, 0) << report.output;
  // Stderr is merged in, so this also fails if something is printed ahead of the tables.
  EXPECT_EQ(report.output.rfind("Game time to each unlock", 0), 0u) << report.output;
  EXPECT_EQ(report.output.find("[1/2]"), std::string::npos) << report.output;
  EXPECT_EQ(report.output.find("report: "), std::string::npos) << report.output;
  const auto loud = RunShell(App() + " report --levels 1 --seeds 2 --seconds 20 --jobs 2 --out '" +
                             dir.File("loud") + "' 2>&1 >/dev/null");
  ASSERT_EQ(loud.status, 0) << loud.output;
  EXPECT_NE(loud.output.find("[2/2] level 1 seed "), std::string::npos) << loud.output;
  EXPECT_NE(loud.output.find("report: 2 runs"), std::string::npos) << loud.output;
}

// The text's first line that starts with `start`, or "".
std::string LineStarting(const std::string& text, const std::string& start) {
  // getline drops the newline, so callers compare with the bare line.
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) return line;
  return "";
}

// Rounds the JSON's full-precision number to the decimals the text shows: 12.345 with one digit is
// "12.3".
std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// The same run as text and as JSON (stdout alone, so it is one document) carries the same
// figures: what `run` prints of the park, its buildings, the tally and the recording.
TEST(OutputOptions, RunAsJsonCarriesTheFiguresOfItsText) {
  TempDir dir;
  // The two games differ only in `extra` and in the recording's name. The save is removed first so
  // that the second does not continue the first, and stderr is dropped to leave the JSON alone in
  // the output.
  auto play = [&](const std::string& extra, const std::string& name) {
    std::filesystem::remove(dir.File("s.db"));
    return RunShell(App() + " run --autopilot --seed 3 --seconds 60 --save '" + dir.File("s.db") + "' --record '" +
                    dir.File(name) + "'" + extra + " 2>/dev/null");
  };
  const auto text = play("", "t.rec");
  ASSERT_EQ(text.status, 0) << text.output;
  const auto json = play(" --json --quiet", "j.rec");
  ASSERT_EQ(json.status, 0) << json.output;
  const auto doc = nlohmann::json::parse(json.output);  // throws, failing the test, if it is not one document
  const std::string& t = text.output;

  EXPECT_EQ(LineStarting(t, "game time: "), "game time: " + Fixed(doc["game_time"].get<double>(), 2) + " s");
  EXPECT_EQ(LineStarting(t, "frames: "), "frames: " + std::to_string(doc["frames"].get<int64_t>()));
  EXPECT_EQ(LineStarting(t, "fixed steps: "), "fixed steps: " + std::to_string(doc["fixed_steps"].get<int64_t>()));
  EXPECT_EQ(LineStarting(t, "objects alive: "), "objects alive: " + std::to_string(doc["objects_alive"].get<int64_t>()));
  const auto& park = doc["park"];
  EXPECT_EQ(LineStarting(t, "park: "), "park: level " + std::to_string(park["level"].get<int>()) + " (" +
                                           park["image"].get<std::string>() + ")");
  // The rows are joined so that the map must stand in the text as one unbroken block, in the same
  // order.
  std::string map;
  for (const auto& row : park["map"]) map += row.get<std::string>() + "\n";
  EXPECT_NE(t.find(map), std::string::npos) << map;
  ASSERT_GE(park["buildings"].size(), 2u) << park.dump();
  for (const auto& b : park["buildings"]) {
    // The space ends the name, so a building is not matched with one whose name merely begins the
    // same way.
    const std::string line = LineStarting(t, b["name"].get<std::string>() + " ");
    ASSERT_FALSE(line.empty()) << b.dump() << "\n" << t;
    std::string queues;
    // A null queue is shown as a dash: [3, null, 0] becomes "3,-,0".
    for (const auto& q : b["queues"]) queues += (queues.empty() ? "" : ",") + (q.is_null() ? "-" : q.dump());
    // The price may be null, text or a number. Text is taken with get because dump would put
    // quotes round it.
    const std::string next = b["next_price"].is_null() ? "-" : b["next_price"].is_string() ? b["next_price"].get<std::string>()
                                                                                             : b["next_price"].dump();
    const std::string stock = b["stock"].is_null() ? "-" : b["stock"].dump() + "/" + b["capacity"].dump();
    // The spaces round the parts keep a shorter number from matching inside a longer one, such as
    // "stock 3/1" in "stock 3/10".
    for (const std::string& part : {"level " + b["level"].dump() + "  next " + next + " ", " stock " + stock + " ",
                                    " queues " + queues + " ",
                                    " gold " + b["gold"].dump() + " on " + b["gold_pieces"].dump() + " pieces"})
      EXPECT_NE(line.find(part), std::string::npos) << part << "\n" << line;
  }
  EXPECT_EQ(LineStarting(t, "visitors in park: "), "visitors in park: " + park["visitors_in_park"].dump());
  EXPECT_EQ(LineStarting(t, "visitors served: "), "visitors served: " + park["visitors_served"].dump());
  EXPECT_EQ(LineStarting(t, "money: "), "money: " + park["money"].dump());
  const auto& wheel = park["prize_wheel"];
  // A null wheel stands for no offer, which the text says in words.
  EXPECT_EQ(LineStarting(t, "prize wheel: "),
            wheel.is_null() ? "prize wheel: no offer"
                            : "prize wheel: offered on the " + wheel["name"].get<std::string>() + ", " +
                                  wheel["state"].get<std::string>());
  const auto& level = doc["autopilot"]["levels"][0];
  EXPECT_EQ(LineStarting(t, "level 1: "), "level 1: " + std::string(level["ended"] ? "ended" : "not ended") + " after " +
                                              Fixed(level["time"].get<double>(), 1) + " s of game time; money earned " +
                                              level["earned"].dump() + ", spent " + level["spent"].dump() +
                                              "; visitors served " + level["served"].dump());
  ASSERT_GE(level["opened"].size(), 1u) << level.dump();
  // The newline at the end makes the whole name match, not just its beginning.
  for (const auto& mark : level["opened"])
    EXPECT_NE(t.find("  " + Fixed(mark["at"].get<double>(), 1) + " s  opened " + mark["what"].get<std::string>() + "\n"),
              std::string::npos) << mark.dump();
  const auto& rec = doc["recording"];
  EXPECT_EQ(LineStarting(t, "final hash: "), "final hash: " + rec["final_hash"].get<std::string>());
  EXPECT_EQ(LineStarting(t, "seed: "), "seed: " + rec["seed"].dump());
  // Only the end of the recording's path is compared, since the folder is a temporary one.
  EXPECT_NE(t.find("t.rec (" + rec["inputs"].dump() + " inputs)"), std::string::npos) << t;
  // Equal bytes show that --json and --quiet change what is printed and not how the game goes.
  EXPECT_EQ(ReadBytes(dir.File("j.rec")), ReadBytes(dir.File("t.rec")));
}

TEST(OutputOptions, SimulateAndReportAsJsonCarryTheFiguresOfTheirText) {
  TempDir dir;
  // Six seconds with a hash every two make the three hashes checked below.
  const std::string sim = App() + " simulate --seed 7 --seconds 6 --every 2 --autopilot";
  const auto text = RunShell(sim + " 2>/dev/null");
  const auto json = RunShell(sim + " --json 2>/dev/null");
  ASSERT_EQ(json.status, 0) << json.output;
  const auto doc = nlohmann::json::parse(json.output);
  const auto& start = doc["start"];
  // The whole expected text is rebuilt from the JSON and compared at once, so an extra, absent or
  // reordered line in the text fails too.
  std::string want = "start: level " + start["level"].dump() + " (" + start["image"].get<std::string>() +
                     "), money " + start["money"].dump() + "\n";
  ASSERT_EQ(doc["hashes"].size(), 3u) << doc.dump();
  for (const auto& h : doc["hashes"]) {
    char line[96];
    // The widths belong to the format: a time of 2 s is padded to eight characters, "    2.00".
    std::snprintf(line, sizeof line, "t=%8.2f s  frame %7lld  hash %s\n", h["time"].get<double>(),
                  static_cast<long long>(h["frame"].get<int64_t>()), h["hash"].get<std::string>().c_str());
    want += line;
  }
  want += "final hash: " + doc["final_hash"].get<std::string>() + "\n";
  EXPECT_EQ(text.output, want);

  // The report's table, cell by cell: "median [low–high] (reached/runs)" or "– (k/n)".
  WriteBytes(dir.File("cheap.json"), R"({"shops": {"bear": {"unlockPrice": 60}}})");
  // Two tunings are compared, the default and one with a changed price, so the file is entry 1 of
  // the list and the ranking has two rows. The string ends at --out because each run gets a folder
  // of its own.
  const std::string report = App() + " report --levels 1 --seeds 2 --seconds 30 --jobs 2 --tuning default --tuning '" +
                             dir.File("cheap.json") + "' --out ";
  const auto table = RunShell(report + "'" + dir.File("t") + "' 2>/dev/null");
  ASSERT_EQ(table.status, 0) << table.output;
  const auto summary = RunShell(report + "'" + dir.File("j") + "' --json 2>/dev/null");
  ASSERT_EQ(summary.status, 0) << summary.output;
  const auto r = nlohmann::json::parse(summary.output);
  // --seeds is a number of seeds, counted from 1, and not a seed.
  EXPECT_EQ(r["seeds"], nlohmann::json::parse("[1, 2]"));
  EXPECT_EQ(r["tunings"][1], dir.File("cheap.json"));
  EXPECT_EQ(ReadBytes(dir.File("j/unlock_times.txt")), ReadBytes(dir.File("t/unlock_times.txt")));
  const auto& rows = r["unlock_times"]["rows"];
  ASSERT_GE(rows.size(), 2u) << r.dump();
  // Builds a cell as the table prints it: a median of 12.5 between 10 and 15, reached in 2 of 2
  // runs, is "12.5 [10.0–15.0] (2/2)". Without a median only the dash and the count remain.
  auto cell = [](const nlohmann::json& c) {
    const std::string count = " (" + c["reached"].dump() + "/" + c["runs"].dump() + ")";
    if (c["median"].is_null()) return "\u2013" + count;
    return Fixed(c["median"].get<double>(), 1) + " [" + Fixed(c["low"].get<double>(), 1) + "\u2013" +
           Fixed(c["high"].get<double>(), 1) + "]" + count;
  };
  // Notes whether some cell had no median. The check after the loop fails if none did, as the dash
  // form would then go untested.
  bool missing = false;
  for (const auto& row : rows) {
    // The level, 1, comes before the name in a row, so the search starts with that column and its
    // spacing.
    const std::string line = LineStarting(table.output, "    1  " + row["name"].get<std::string>() + " ");
    ASSERT_FALSE(line.empty()) << row.dump() << "\n" << table.output;
    for (const auto& c : row["tunings"]) {
      EXPECT_NE(line.find(cell(c)), std::string::npos) << cell(c) << "\n" << line;
      missing |= c["median"].is_null();
    }
  }
  EXPECT_TRUE(missing) << "no cell without a median: the case is not covered\n" << table.output;
  const auto& ranking = r["ranking"]["rows"];
  ASSERT_EQ(ranking.size(), 2u) << r.dump();
  for (const auto& row : ranking)
    EXPECT_NE(table.output.find("  " + row["tuning"].get<std::string>() + " "), std::string::npos) << row.dump();
  // Only the four named files are required; the report may list others as well.
  std::set<std::string> files(r["files"].begin(), r["files"].end());
  for (const char* file : {"report.json", "series.csv", "unlock_times.txt", "money.png"}) EXPECT_TRUE(files.count(file)) << file;
}

}  // namespace
