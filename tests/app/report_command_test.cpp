// `fairground report`: a small report writes its CSV rows, a chart of the right size and the
// unlock table; a wrong command line or an unreadable tuning is refused.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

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

fg::testing::CommandOutput Report(const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " report " + args + " 2>&1");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ReportCommand, TwoSeedsAndTwoTuningsWriteTheSeriesTheChartAndTheTable) {
  TempDir dir;
  const std::string tuning = dir.File("slow.json");
  WriteBytes(tuning, R"({"park": {"NPCCreateTime": 9}})");
  const std::string out = dir.File("report");
  const auto run = Report("--levels 1 --seeds 2 --seconds 20 --jobs 2 --compare '" + tuning +
                          "' --out '" + out + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("Median game time to each unlock"), std::string::npos) << run.output;

  const auto rows = Lines(ReadBytes(out + "/series.csv"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings");
  // A row per game second of each of the four runs, in order: tuning, level, seed.
  ASSERT_EQ(rows.size(), 1u + 4 * 20) << ReadBytes(out + "/series.csv");
  EXPECT_EQ(rows[1].rfind("1,default,1,1.00,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[20].rfind("1,default,1,20.00,", 0), 0u) << rows[20];
  EXPECT_EQ(rows[21].rfind("2,default,1,1.00,", 0), 0u) << rows[21];
  EXPECT_EQ(rows[41].rfind("1," + tuning + ",1,1.00,", 0), 0u) << rows[41];
  std::set<std::string> visitorCounts, moneys;
  for (size_t i = 1; i < rows.size(); ++i) {
    std::vector<std::string> fields;
    std::istringstream row(rows[i]);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 9u) << rows[i];
    EXPECT_GT(std::stoi(fields[6]), 0) << rows[i];                   // cells open
    EXPECT_NE(fields[8].find("ticket:1"), std::string::npos) << rows[i];  // the ticket booth
    visitorCounts.insert(fields[5]);
    moneys.insert(fields[4]);
  }
  EXPECT_GT(visitorCounts.size(), 1u) << "visitors never came in";
  EXPECT_GT(moneys.size(), 1u) << "the money never changed";
  // The autopilot opens the coffee stand in each run's first 20 s.
  const auto events = Lines(ReadBytes(out + "/events.csv"));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0], "seed,tuning,level,time,event,building,building_level");
  const std::vector<std::string> runs = {"1,default,", "2,default,", "1," + tuning + ",",
                                         "2," + tuning + ","};
  for (const std::string& run : runs) {
    bool opened = false;
    for (const std::string& e : events)
      opened |= e.rfind(run + "1,", 0) == 0 && e.find(",unlock,coffee,1") != std::string::npos;
    EXPECT_TRUE(opened) << run << "\n" << ReadBytes(out + "/events.csv");
  }
  EXPECT_NE(ReadBytes(out + "/unlock_times.txt").find("Median game time"), std::string::npos);

  // Played one at a time, the runs come out the same: each child is a fresh game.
  const auto serial = Report("--levels 1 --seeds 2 --seconds 20 --jobs 1 --compare '" + tuning +
                             "' --out '" + out + "/serial'");
  ASSERT_EQ(serial.status, 0) << serial.output;
  EXPECT_EQ(ReadBytes(out + "/serial/series.csv"), ReadBytes(out + "/series.csv"));

  std::string error;
  const auto chart = fg::Texture2D::LoadPng(out + "/money.png", &error);
  ASSERT_TRUE(chart) << error;
  EXPECT_EQ(chart->width(), fg::MoneyChartSize(1).width);
  EXPECT_EQ(chart->height(), fg::MoneyChartSize(1).height);
}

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
}

}  // namespace
