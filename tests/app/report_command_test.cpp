// `fairground report`: a small report writes its CSV rows, a chart of the right size and the
// unlock table; a wrong command line or an unreadable tuning is refused.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/image/texture2d.h"
#include "support/temp_dir.h"
#include "tooling/money_chart.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

// Runs the program's `report` command with these arguments and folds stderr into the captured
// output, so refusals can be searched for like any other text. The arguments go to the shell as
// they are, so callers put paths in single quotes.
fg::testing::CommandOutput Report(const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " report " + args + " 2>&1");
}

// Splits at newlines and drops them. A final newline adds no empty last line, so the row counts
// below are exact; empty text gives an empty vector, which is why callers check for that before
// reading the header at index 0.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Plays two seeds under the default tuning and a slower one, checks the CSV files row by row, then
// plays the same report with one job and expects the same series.
TEST(ReportCommand, TwoSeedsAndTwoTuningsWriteTheSeriesTheChartAndTheTable) {
  TempDir dir;
  const std::string tuning = dir.File("slow.json");
  WriteBytes(tuning, R"({"park": {"NPCCreateTime": 9}})");
  const std::string out = dir.File("report");
  const auto run = Report("--levels 1 --seeds 2 --seconds 20 --jobs 2 --compare '" + tuning +
                          "' --out '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Game time to each unlock"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("; fresh save per level"), std::string::npos) << run.output;

  const auto rows = Lines(ReadBytes(out + "/series.csv"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0],
            "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings,"
            "building_names");
  // A row per game second of each of the four runs from the park's start, in order: tuning,
  // level, seed.
  ASSERT_EQ(rows.size(), 1u + 4 * 21) << ReadBytes(out + "/series.csv");
  // `rfind(prefix, 0) == 0` tests only the start of the row. With 21 rows a run (seconds 0 to 20)
  // after the header, seed 1 fills rows 1 to 21, seed 2 rows 22 to 42, and the first tuned run
  // starts at row 43. A tuning read from a file is named by its path.
  EXPECT_EQ(rows[1].rfind("1,default,1,0.00,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[21].rfind("1,default,1,20.00,", 0), 0u) << rows[21];
  EXPECT_EQ(rows[22].rfind("2,default,1,0.00,", 0), 0u) << rows[22];
  EXPECT_EQ(rows[43].rfind("1," + tuning + ",1,0.00,", 0), 0u) << rows[43];
  std::set<std::string> visitorCounts, moneys;
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream row(rows[i]);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    // The row is split at bare commas, so the count of ten holds only while no field, the tuning's
    // path included, contains a comma. It is asserted because the checks below index up to field
    // 9.
    ASSERT_EQ(fields.size(), 10u) << rows[i];
    EXPECT_GT(std::stoi(fields[6]), 0) << rows[i];                   // cells open
    EXPECT_NE(fields[8].find("ticket:1"), std::string::npos) << rows[i];  // the ticket booth
    EXPECT_NE(fields[9].find("ticket booth:1"), std::string::npos) << rows[i];
    visitorCounts.insert(fields[5]);
    moneys.insert(fields[4]);
  }
  // The sets pool the values of all four runs, so this asks for some change across the report, not
  // for one in each run.
  EXPECT_GT(visitorCounts.size(), 1u) << "visitors never came in";
  EXPECT_GT(moneys.size(), 1u) << "the money never changed";
  // The autopilot opens the coffee stand in each run's first 20 s.
  const auto events = Lines(ReadBytes(out + "/events.csv"));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "seed,tuning,level,time,event,building,building_name,building_level");
  const std::vector<std::string> runs = {"1,default,", "2,default,", "1," + tuning + ",",
                                         "2," + tuning + ","};
  // Each prefix is completed with "1," for the level column, so "2,default,1," matches seed 2's
  // level 1 and not another run's row. The header starts with "seed" and cannot match.
  for (const std::string& run : runs) {
    bool opened = false;
    for (const std::string& e : events)
      opened |= e.rfind(run + "1,", 0) == 0 &&  e.find(",unlock,coffee,coffee stand,1") != std::string::npos;
    EXPECT_TRUE(opened) << run << "\n" << ReadBytes(out + "/events.csv");
  }
  EXPECT_NE(ReadBytes(out + "/unlock_times.txt").find("Game time to each unlock"), std::string::npos);

  // Played one at a time, the runs come out the same: each child is a fresh game.
  const auto serial = Report("--levels 1 --seeds 2 --seconds 20 --jobs 1 --compare '" + tuning +
                             "' --out '" + out + "/serial'");
  ASSERT_EQ(serial.status, 0) << serial.output;
  // Compared byte for byte: rows must come out in the order of tuning, level and seed, whichever
  // job finishes first.
  EXPECT_EQ(ReadBytes(out + "/serial/series.csv"), ReadBytes(out + "/series.csv"));

  const auto chart = fg::Texture2D::LoadPng(out + "/money.png");
  ASSERT_TRUE(chart) << chart.error().message;
  // The expected size comes from the chart code's own function, so a change of layout there needs
  // no new numbers here.
  EXPECT_EQ(chart->width(), fg::MoneyChartSize(1).width);
  EXPECT_EQ(chart->height(), fg::MoneyChartSize(1).height);
  const auto unlocks = fg::Texture2D::LoadPng(out + "/unlock_times.png");
  ASSERT_TRUE(unlocks) << unlocks.error().message;
  EXPECT_GT(unlocks->height(), 200);
}

// Splits a CSV row without quoted fields.
std::vector<std::string> Fields(const std::string& row) {
  // An empty row gives no fields, and a row ending in a comma comes back one field short, since
  // getline reports no empty last field. Callers therefore check the size before they index.
  std::vector<std::string> fields;
  std::istringstream in(row);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

// Plays a three-level campaign for two seeds through `report`, then the same seeds through `run
// --autopilot`, and expects both to agree on when each level ended and how much money it took.
TEST(ReportCommand, ACampaignEndsItsLevelsWhenAPlayedRunDoesAndItsRecordReadsBack) {
#ifdef FG_UNDER_ASAN
  GTEST_SKIP() << "release only: six whole levels, over four minutes under AddressSanitizer";
#endif
  TempDir dir;
  const std::string out = dir.File("campaign");
  const auto report = Report("--campaign --levels 3 --seed-list 3,14 --jobs 2 --out '" + out + "'");
  ASSERT_EQ(report.status, 0) << report.output;
  EXPECT_NE(report.output.find("; campaign (levels one after another"), std::string::npos) << report.output;
  // The level ends per seed and level, from the campaign's events.
  std::map<std::pair<std::string, std::string>, double> ends;
  for (const std::string& row : Lines(ReadBytes(out + "/events.csv"))) {
    const auto f = Fields(row);
    // Keyed by seed and level. The header also has eight fields, but its event column reads
    // "event", so `stod` never sees the word "time".
    if (f.size() == 8 && f[4] == "level-done") ends[{f[0], f[2]}] = std::stod(f[3]);
  }
  // And what each level's money went into: unlocks and level-ups, added up.
  std::map<std::pair<std::string, std::string>, long> spent;
  for (const std::string& row : Lines(ReadBytes(out + "/levels.csv"))) {
    const auto f = Fields(row);
    // The header is skipped by its first field, because `stol` would throw on a column name.
    if (f.size() == 10 && f[0] != "seed") spent[{f[0], f[2]}] = std::stol(f[6]) + std::stol(f[7]);
  }
  // Each seed gets its own save file, because a save keeps the level reached and a shared one
  // would start the second seed further on.
  for (const char* seed : {"3", "14"}) {
    // The same seed played as a player does, on a new save file.
    const auto run = RunShell(std::string(FG_APP_PATH) + " run --autopilot --levels 3 --seed " +
                              seed + " --save '" + dir.File(std::string("s") + seed + ".db") + "' 2>&1");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* level : {"1", "2", "3"}) {
      const std::string marker = std::string("level ") + level + ": ended after ";
      const size_t at = run.output.find(marker);
      ASSERT_NE(at, std::string::npos) << run.output;
      // The number starts right after the marker, and `atof` stops at the first character that is
      // not part of it, so the text behind it does no harm.
      const double played = std::atof(run.output.c_str() + at + marker.size());
      // Checked before the lookup, since `operator[]` on a map would insert a missing key as 0 and
      // hide that the event was never written.
      ASSERT_TRUE(ends.count({seed, level})) << "seed " << seed << " level " << level << "\n"
                                             << ReadBytes(out + "/events.csv");
      const double campaign = ends[{seed, level}];
      // The tolerance covers a time rounded to one decimal: 12.35 against 12.3 is 0.05 apart, and
      // the last 0.001 absorbs floating-point error.
      EXPECT_NEAR(campaign, played, 0.051) << "seed " << seed << " level " << level;
      // The purse's fall over the level, as `run` tallies it, is what the pads and level-ups took.
      const size_t paid = run.output.find(", spent ", at);
      ASSERT_NE(paid, std::string::npos) << run.output;
      // ", spent " is 8 characters long, so `paid + 8` is where the amount begins. The extra
      // parentheses keep the macro from splitting its argument at the comma inside the braces.
      EXPECT_EQ((spent[{seed, level}]), std::atol(run.output.c_str() + paid + 8))
          << "seed " << seed << " level " << level << "\n" << ReadBytes(out + "/levels.csv");
    }
  }

  const auto manifest = nlohmann::json::parse(ReadBytes(out + "/report.json"));
  EXPECT_EQ(manifest["mode"], "campaign");
  EXPECT_EQ(manifest["levels"], 3);
  EXPECT_EQ(manifest["seeds"], nlohmann::json::parse("[3, 14]"));
  EXPECT_EQ(manifest["tunings"], nlohmann::json::parse(R"([{"name": "default", "file": null, "values": {}}])"));
  // Entry 0 is the program itself. The last entry is the output folder only because `--out` comes
  // last in the command above; an option added after it would break the next check.
  EXPECT_EQ(manifest["command"][1], "report");
  EXPECT_EQ(manifest["command"].back(), out);
  EXPECT_FALSE(manifest["version"].get<std::string>().empty());
  // The date differs on each run, so only its length is compared with a sample of the same form.
  EXPECT_EQ(manifest["date"].get<std::string>().size(), std::string("2027-01-02T00:10:00Z").size());
}

// Three tunings with two seeds counted up from 5 make six runs; the manifest must name them all,
// and a folder that already holds a report must not be overwritten unasked.
TEST(ReportCommand, ThreeTuningsSeedsFromAFirstOneAndTheirRecord) {
  TempDir dir;
  const std::string cheap = dir.File("cheap.json"), slow = dir.File("slow.json");
  WriteBytes(cheap, R"({"shops": {"bear": {"unlockPrice": 60}}})");
  WriteBytes(slow, R"({"park": {"NPCCreateTime": 9}})");
  const std::string out = dir.File("three");
  const auto run = Report("--levels 1 --seeds 2 --first-seed 5 --seconds 5 --tuning default --tuning '" +
                          cheap + "' --tuning '" + slow + "' --out '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::set<std::string> played;
  // The set folds the many rows of a run into one "seed tuning" entry, so it shows which runs were
  // played, not how long they were.
  for (const std::string& row : Lines(ReadBytes(out + "/series.csv")))
    if (const auto f = Fields(row); f.size() > 2 && f[0] != "seed") played.insert(f[0] + " " + f[1]);
  EXPECT_EQ(played, (std::set<std::string>{"5 default", "6 default", "5 " + cheap, "6 " + cheap,
                                           "5 " + slow, "6 " + slow}));
  const auto manifest = nlohmann::json::parse(ReadBytes(out + "/report.json"));
  EXPECT_EQ(manifest["mode"], "fresh save per level");
  EXPECT_EQ(manifest["seeds"], nlohmann::json::parse("[5, 6]"));
  ASSERT_EQ(manifest["tunings"].size(), 3u);
  // Tunings are recorded in command-line order, with "default" at index 0, and each carries the
  // values read from its file as well as the path.
  EXPECT_EQ(manifest["tunings"][1]["file"], cheap);
  EXPECT_EQ(manifest["tunings"][1]["values"], nlohmann::json::parse(R"({"shops": {"bear": {"unlockPrice": 60}}})"));
  EXPECT_EQ(manifest["tunings"][2]["values"], nlohmann::json::parse(R"({"park": {"NPCCreateTime": 9}})"));

  // The folder now holds a report: a second one is refused unless --force, and nothing in it
  // changes.
  const std::string before = ReadBytes(out + "/report.json");
  const auto again = Report("--levels 1 --seeds 1 --seconds 2 --out '" + out + "'");
  EXPECT_EQ(again.status, 2) << again.output;
  EXPECT_NE(again.output.find("--out '" + out + "' is not empty"), std::string::npos) << again.output;
  EXPECT_EQ(ReadBytes(out + "/report.json"), before);
  const auto forced = Report("--levels 1 --seeds 1 --seconds 2 --force --out '" + out + "'");
  EXPECT_EQ(forced.status, 0) << forced.output;
  // The forced report replaces the manifest: its seeds are now [1], no longer [5, 6].
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(out + "/report.json"))["seeds"], nlohmann::json::parse("[1]"));
}

// Exit status 2 stands for a command line that is refused, 1 for a tuning file that cannot be
// opened or names an unknown field.
TEST(ReportCommand, RefusesAWrongCommandLineAndAnUnreadableTuning) {
  TempDir dir;
  const auto noOut = Report("--seeds 1 --seconds 60");
  EXPECT_EQ(noOut.status, 2) << noOut.output;
  EXPECT_NE(noOut.output.find("--out is required"), std::string::npos) << noOut.output;
  const auto noSeeds = Report("--seeds 0 --seconds 60 --out '" + dir.File("r") + "'");
  EXPECT_EQ(noSeeds.status, 2) << noSeeds.output;
  EXPECT_NE(noSeeds.output.find("--seeds"), std::string::npos) << noSeeds.output;

  const auto missing = Report("--seeds 1 --seconds 60 --tuning '" + dir.File("none.json") + "' --out '" + dir.File("r") + "'");
  EXPECT_EQ(missing.status, 1) << missing.output;
  EXPECT_NE(missing.output.find(dir.File("none.json") + ": cannot be opened"), std::string::npos)
      << missing.output;
  const std::string bad = dir.File("bad.json");
  WriteBytes(bad, R"({"park": {"NPCSpeed": 1}})");
  const auto refused = Report("--seeds 1 --seconds 60 --compare '" + bad + "' --out '" + dir.File("r") + "'");
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("park.NPCSpeed: unknown field"), std::string::npos) << refused.output;

  // Each pair holds the arguments and a piece of the message they must produce. For seed 0 it is
  // enough that the message names the option.
  const std::pair<std::string, std::string> usage[] = {
      {"--seed-list 1,2 --seeds 3", "--seeds excludes --seed-list"},
      {"--seed-list 4,4", "names a seed twice"},
      {"--seed-list 0", "--seed-list"},
      {"--tuning default --tuning default", "the tuning 'default' is named twice"},
  };
  for (const auto& [args, message] : usage) {
    const auto r = Report(args + " --out '" + dir.File("u") + "'");
    EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
  }
}

}  // namespace
