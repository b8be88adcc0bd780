// A report's data: milestones found between samples, the run text a child hands back, the CSV
// rows and the median time to each unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tooling/park_events.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/unlock_table.h"

namespace fg::testing {
namespace {

using Kind = ParkEvent::Kind;

ParkSample Sample(double time, int32_t cells, std::vector<BuildingLevel> buildings, bool done = false) {
  ParkSample s;
  s.time = time;
  s.money = static_cast<int32_t>(time * 10);
  s.cellsOpen = cells;
  s.buildings = std::move(buildings);
  s.levelDone = done;
  return s;
}

TEST(ParkEventWatch, FindsUnlocksLevelUpsAndTheEndButNotWhatWasOpenAtTheStart) {
  using B = buildingType;
  ParkEventWatch watch;
  EXPECT_TRUE(watch.Next(Sample(0.0, 0, {})).empty());  // no park yet
  EXPECT_TRUE(watch.Next(Sample(0.1, 27, {{B::ticket, 1}})).empty());
  EXPECT_TRUE(watch.Next(Sample(0.2, 27, {{B::ticket, 1}})).empty());
  EXPECT_EQ(watch.Next(Sample(0.3, 28, {{B::ticket, 1}, {B::coffee, 1}})),
            (std::vector<ParkEvent>{{0.3, Kind::kUnlock, "coffee", 1}}));
  EXPECT_EQ(watch.Next(Sample(0.4, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}})),
            (std::vector<ParkEvent>{{0.4, Kind::kLevelUp, "coffee", 2},
                                    {0.4, Kind::kUnlock, "coffee#2", 1}}));
  EXPECT_EQ(watch.Next(Sample(0.5, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}}, true)),
            (std::vector<ParkEvent>{{0.5, Kind::kLevelDone, "", 0}}));
  EXPECT_TRUE(watch.Next(Sample(0.6, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}}, true)).empty());
}

TEST(RunSeries, WritesAndReadsBackAndRefusesDamagedTextNamingLineAndField) {
  RunSeries run;
  run.samples = {Sample(1, 27, {{buildingType::ticket, 1}}),
                 Sample(2, 28, {{buildingType::ticket, 1}, {buildingType::cangKu, 3}}, true)};
  run.samples[1].visitors = 4;
  run.events = {{1.5, Kind::kUnlock, "cangKu", 1}, {2, Kind::kLevelDone, "", 0}};
  auto back = RunSeries::Parse(run.Write(), "run");
  ASSERT_TRUE(back) << back.error().ToString();
  ASSERT_EQ(back->samples.size(), 2u);
  EXPECT_EQ(back->samples[1].buildings, run.samples[1].buildings);
  EXPECT_EQ(back->samples[1].visitors, 4);
  EXPECT_TRUE(back->samples[1].levelDone);
  EXPECT_EQ(back->events, run.events);

  const std::pair<const char*, const char*> cases[] = {
      {"", "run: line 1: format: empty"},
      {"fairground-recording 1\n", "run: line 1: format: not a report run"},
      {"fairground-run 2\n", "run: line 1: format"},
      {"fairground-run 1\nsample 1 2 3\n", "run: line 2: sample: takes"},
      {"fairground-run 1\nsample -1 0 0 1 -\n", "line 2: sample.time: not a time"},
      {"fairground-run 1\nsample nan 0 0 1 -\n", "line 2: sample.time"},
      {"fairground-run 1\nsample 2 0 0 1 -\nsample 1 0 0 1 -\n", "line 3: sample.time: goes back"},
      {"fairground-run 1\nsample 1 -5 0 1 -\n", "line 2: sample.money: not a count"},
      {"fairground-run 1\nsample 1 0 0 1 dragon:1\n", "line 2: sample.levels: 'dragon:1' is not kind:level"},
      {"fairground-run 1\nevent 1 explode - 0\n", "line 2: event.kind: 'explode'"},
      {"fairground-run 1\nevent 1 unlock coffee#1 1\n", "line 2: event.building: 'coffee#1' is no building"},
      {"fairground-run 1\nhash 1 2\n", "line 2: item: 'hash' is neither a sample nor an event"},
  };
  for (const auto& [text, message] : cases) {
    auto r = RunSeries::Parse(text, "run");
    ASSERT_FALSE(r) << text;
    EXPECT_NE(r.error().ToString().find(message), std::string::npos) << text << " -> " << r.error().ToString();
  }
}

TEST(SeriesCsv, OneRowPerSampleAndEventWithTheTuningQuotedWhenItMustBe) {
  RunSeries run;
  run.seed = 3;
  run.level = 2;
  run.tuning = "a,\"b\".json";
  run.samples = {Sample(1, 27, {{buildingType::ticket, 1}, {buildingType::coffee, 2}})};
  run.events = {{0.5, Kind::kUnlock, "coffee", 1}};
  EXPECT_EQ(SeriesCsv({run}),
            "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings\n"
            "3,\"a,\"\"b\"\".json\",2,1.00,10,0,27,3,ticket:1 coffee:2\n");
  EXPECT_EQ(EventsCsv({run}),
            "seed,tuning,level,time,event,building,building_level\n"
            "3,\"a,\"\"b\"\".json\",2,0.50,unlock,coffee,1\n");
}

TEST(UnlockTable, MedianCountsASeedThatNeverGotThereAsLaterThanAll) {
  EXPECT_EQ(MedianTime({30, 10, 20}, 3), 20);
  EXPECT_EQ(MedianTime({40, 10, 30, 20}, 4), 25);
  EXPECT_EQ(MedianTime({10, 20}, 3), 20);   // one never: the middle of 10, 20, never
  EXPECT_EQ(MedianTime({10, 20, 30}, 5), 30);
  EXPECT_LT(MedianTime({10, 20}, 4), 0);    // half never: no median
  EXPECT_LT(MedianTime({}, 1), 0);
}

TEST(UnlockTable, MediansPerLevelAndTuningFromKnownUnlockTimes) {
  // Level 1, tuning "default": coffee at 10, 20, 60 s; the warehouse at 50 s once of three.
  // Tuning "cheap": coffee at 5 and 7 s; level done at 90 s for both seeds.
  auto run = [](uint64_t seed, const char* tuning, std::vector<ParkEvent> events) {
    RunSeries r;
    r.seed = seed;
    r.level = 1;
    r.tuning = tuning;
    r.events = std::move(events);
    return r;
  };
  const std::vector<RunSeries> runs = {
      run(1, "default", {{10, Kind::kUnlock, "coffee", 1}, {12, Kind::kLevelUp, "coffee", 2}}),
      run(2, "default", {{20, Kind::kUnlock, "coffee", 1}, {50, Kind::kUnlock, "cangKu", 1}}),
      run(3, "default", {{60, Kind::kUnlock, "coffee", 1}}),
      run(1, "cheap", {{5, Kind::kUnlock, "coffee", 1}, {90, Kind::kLevelDone, "", 0}}),
      run(2, "cheap", {{7, Kind::kUnlock, "coffee", 1}, {90, Kind::kLevelDone, "", 0}}),
  };
  const UnlockTable table = MedianUnlockTimes(runs);
  EXPECT_EQ(table.tunings, (std::vector<std::string>{"default", "cheap"}));
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].building, "coffee");
  EXPECT_EQ(table.rows[0].median, (std::vector<double>{20, 6}));
  EXPECT_EQ(table.rows[0].reached, (std::vector<int32_t>{3, 2}));
  EXPECT_EQ(table.rows[0].runs, (std::vector<int32_t>{3, 2}));
  // No median for the first tuning: after the rows that have one; the level's end last.
  EXPECT_EQ(table.rows[1].building, "cangKu");
  EXPECT_LT(table.rows[1].median[0], 0);
  EXPECT_EQ(table.rows[1].reached[0], 1);
  EXPECT_EQ(table.rows[2].building, "");
  EXPECT_LT(table.rows[2].median[0], 0);
  EXPECT_EQ(table.rows[2].median[1], 90);

  const std::string text = table.Text();
  EXPECT_NE(text.find("    1  coffee                  20.0 (3/3)           6.0 (2/2)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    1  level done                 - (0/3)          90.0 (2/2)\n"), std::string::npos) << text;

  // Names longer than a column widen it, whole: tunings of a grid differ anywhere in their ids.
  UnlockTable wide = table;
  wide.tunings = {"NPCCreateTime=3;coffee.unlockPrice=50", "b"};
  const std::string wideText = wide.Text();
  EXPECT_NE(wideText.find("  NPCCreateTime=3;coffee.unlockPrice=50                   b\n"), std::string::npos) << wideText;
  EXPECT_NE(wideText.find("coffee" + std::string(37, ' ') + "20.0 (3/3)           6.0 (2/2)\n"), std::string::npos)
      << wideText;
}

}  // namespace
}  // namespace fg::testing
