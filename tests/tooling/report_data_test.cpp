// A report's data: milestones found between samples, the run text a child hands back, the CSV
// rows and the median time to each unlock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tooling/park_events.h"
#include "tooling/run_series.h"
#include "tooling/series_csv.h"
#include "tooling/money_bands.h"
#include "tooling/money_flow_chart.h"
#include "tooling/spread.h"
#include "tooling/unlock_table.h"

namespace fg::testing {
namespace {

using Kind = ParkEvent::Kind;

// Checks the path from park samples to a report's tables with small hand-made runs. A
// ParkEventWatch turns successive samples into events; a RunSeries holds samples, events and money
// flows and passes through text and back; the CSV writers, the unlock table and the bands then
// condense one or several runs. The expected figures are worked out by hand from the inputs, so
// changing an input means recomputing them. Samples made here get ten times their time as money,
// which is where the 10 in the CSV row at time 1 comes from.
ParkSample Sample(double time, int32_t cells, std::vector<BuildingLevel> buildings, bool done = false) {
  ParkSample s;
  s.time = time;
  s.money = static_cast<int32_t>(time * 10);
  s.cellsOpen = cells;
  s.buildings = std::move(buildings);
  s.levelDone = done;
  return s;
}

// The watch remembers the sample before, so the calls must come in time order and each expectation
// depends on the ones above it.
TEST(ParkEventWatch, FindsUnlocksLevelUpsAndTheEndButNotWhatWasOpenAtTheStart) {
  using B = buildingType;
  ParkEventWatch watch;
  EXPECT_TRUE(watch.Next(Sample(0.0, 0, {})).empty());  // no park yet
  EXPECT_TRUE(watch.Next(Sample(0.1, 27, {{B::ticket, 1}})).empty());
  EXPECT_TRUE(watch.Next(Sample(0.2, 27, {{B::ticket, 1}})).empty());
  // The event takes the time of the sample that first shows the building, not a moment between the
  // two samples.
  EXPECT_EQ(watch.Next(Sample(0.3, 28, {{B::ticket, 1}, {B::coffee, 1}})),
            (std::vector<ParkEvent>{{0.3, Kind::kUnlock, "coffee", 1}}));
  // Buildings of one kind are told apart by their place in the list: the first coffee entry went
  // from 1 to 2, the second is new and is called coffee#2.
  EXPECT_EQ(watch.Next(Sample(0.4, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}})),
            (std::vector<ParkEvent>{{0.4, Kind::kLevelUp, "coffee", 2},
                                    {0.4, Kind::kUnlock, "coffee#2", 1}}));
  EXPECT_EQ(watch.Next(Sample(0.5, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}}, true)),
            (std::vector<ParkEvent>{{0.5, Kind::kLevelDone, "", 0}}));
  // The level is still done, but its end is reported only when it changes.
  EXPECT_TRUE(watch.Next(Sample(0.6, 29, {{B::ticket, 1}, {B::coffee, 2}, {B::coffee, 1}}, true)).empty());
}

TEST(RunSeries, WritesAndReadsBackAndRefusesDamagedTextNamingLineAndField) {
  RunSeries run;
  run.samples = {Sample(1, 27, {{buildingType::ticket, 1}}),
                 Sample(2, 28, {{buildingType::ticket, 1}, {buildingType::cangKu, 3}}, true)};
  // Set by hand, as Sample has no parameter for visitors; a nonzero count shows that it is carried
  // through.
  run.samples[1].visitors = 4;
  run.events = {{1.5, Kind::kUnlock, "cangKu", 1}, {2, Kind::kLevelDone, "", 0}};
  MoneyFlow flow;
  flow.time = 2;
  flow.earned = {{"ticket", 40}, {"coffee#2", 7}};
  flow.spentOnUnlocks = 30;
  flow.spentOnLevelUps = 5;
  // This and the other fractions here are exact in binary, so the flows can be compared for
  // equality.
  flow.waitedBroke = 1.5;
  flow.longestWait = 12.25;
  flow.stockOut = {{"coffee#2", 0.5}};
  // The default flow goes first so that one without earnings or stock-outs is written and read
  // too.
  run.flows = {MoneyFlow{}, flow};
  auto back = RunSeries::Parse(run.Write(), "run");
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->flows, run.flows);
  // The first version, without flows, still reads.
  EXPECT_TRUE(RunSeries::Parse("fairground-run 1\nsample 1 0 0 1 -\n", "run"));
  ASSERT_EQ(back->samples.size(), 2u);
  EXPECT_EQ(back->samples[1].buildings, run.samples[1].buildings);
  EXPECT_EQ(back->samples[1].visitors, 4);
  EXPECT_TRUE(back->samples[1].levelDone);
  EXPECT_EQ(back->events, run.events);

  // A list with nothing in it is written as a dash, so the flow row that lacks its last dash has
  // too few values. The name coffee#1 is refused because the first building of a kind has no
  // number; numbering starts at #2. Versions 1 and 2 are read, 3 is not.
  const std::pair<const char*, const char*> cases[] = {
      {"", "run: line 1: format: empty"},
      {"fairground-recording 1\n", "run: line 1: format: not a report run"},
      {"fairground-run 3\n", "run: line 1: format"},
      {"fairground-run 1\nsample 1 2 3\n", "run: line 2: sample: takes"},
      {"fairground-run 1\nsample -1 0 0 1 -\n", "line 2: sample.time: not a time"},
      {"fairground-run 1\nsample nan 0 0 1 -\n", "line 2: sample.time"},
      {"fairground-run 1\nsample 2 0 0 1 -\nsample 1 0 0 1 -\n", "line 3: sample.time: goes back"},
      {"fairground-run 1\nsample 1 -5 0 1 -\n", "line 2: sample.money: not a count"},
      {"fairground-run 1\nsample 1 0 0 1 dragon:1\n", "line 2: sample.levels: 'dragon:1' is not kind:level"},
      {"fairground-run 1\nevent 1 explode - 0\n", "line 2: event.kind: 'explode'"},
      {"fairground-run 1\nevent 1 unlock coffee#1 1\n", "line 2: event.building: 'coffee#1' is no building"},
      {"fairground-run 1\nhash 1 2\n", "line 2: item: 'hash' is neither a sample, an event nor a flow"},
      {"fairground-run 2\nflow 1 - 0 0 0 0\n", "line 2: flow: takes"},
      {"fairground-run 2\nflow 1 coffee 0 0 0 0 -\n", "line 2: flow.earned: 'coffee' is not building:amount"},
      {"fairground-run 2\nflow 1 dragon:5 0 0 0 0 -\n", "line 2: flow.earned: 'dragon:5'"},
      {"fairground-run 2\nflow 1 - -3 0 0 0 -\n", "line 2: flow.unlocks: not an amount"},
      {"fairground-run 2\nflow 1 - 0 0 0 0 bear:inf\n", "line 2: flow.stock-out: 'bear:inf'"},
      {"fairground-run 2\nflow 2 - 0 0 0 0 -\nflow 1 - 0 0 0 0 -\n", "line 3: flow.time: goes back"},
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
  // The comma and the quotes both force quoting: the field is wrapped in quotes and each inner
  // quote is doubled.
  run.tuning = "a,\"b\".json";
  run.samples = {Sample(1, 27, {{buildingType::ticket, 1}, {buildingType::coffee, 2}})};
  run.events = {{0.5, Kind::kUnlock, "coffee", 1}};
  EXPECT_EQ(SeriesCsv({run}),
            "seed,tuning,level,time,money,visitors,cells_open,building_levels,buildings,"
            "building_names\n"
            "3,\"a,\"\"b\"\".json\",2,1.00,10,0,27,3,ticket:1 coffee:2,ticket booth:1; coffee stand:2\n");
  EXPECT_EQ(EventsCsv({run}),
            "seed,tuning,level,time,event,building,building_name,building_level\n"
            "3,\"a,\"\"b\"\".json\",2,0.50,unlock,coffee,coffee stand,1\n");
}

TEST(Spread, PercentilesInterpolateAndNeverSortsLast) {
  // Infinity stands for a milestone not reached, so ordinary sorting puts it after every real
  // time.
  const double never = std::numeric_limits<double>::infinity();
  struct Case {
    std::vector<double> values;
    double p, expected;
  };
  // The percentile lies at position p / 100 * (n - 1) of the sorted values. For 10, 20, 30, 40 and
  // p = 50 that is 1.5, halfway between 20 and 30, so 25. For 10, 20, never it is exactly 1, so
  // 20; multiplying the infinite gap by a fraction of zero would give NaN instead.
  const Case cases[] = {
      {{30, 10, 20}, 50, 20},
      {{40, 10, 30, 20}, 50, 25},
      {{10, 20, never}, 50, 20},       // one never: the middle of 10, 20, never
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 10, 10},
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 90, 90},
      {{0, 100}, 10, 10},
      {{5}, 90, 5},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Percentile(c.values, c.p), c.expected) << c.p;
  // Position 1.5 lies between 20 and never, and anything interpolated towards never is never.
  EXPECT_TRUE(std::isinf(Percentile({10, 20, never, never}, 50)));  // half never: no median
  // Both neighbours are infinite here; their difference would be NaN, so this must not be computed
  // the plain way.
  EXPECT_TRUE(std::isinf(Percentile({never, never}, 90)));
  EXPECT_TRUE(std::isnan(Percentile({}, 50)));

  // Below ten values the bounds are the extremes; from ten on, the 10th and 90th percentiles.
  const Spread few = SpreadOf({3, 1, 2, 9});
  // Sorted, the four values are 1, 2, 3, 9: the bounds are the ends and the median is (2 + 3) / 2
  // = 2.5.
  EXPECT_EQ(few.low, 1);
  EXPECT_EQ(few.median, 2.5);
  EXPECT_EQ(few.high, 9);
  const Spread many = SpreadOf({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  EXPECT_TRUE(many.Percentiles());
  // Eleven values put the 10th percentile at position 1 and the 90th at position 9, so one value
  // at each end is left out.
  EXPECT_EQ(many.low, 10);
  EXPECT_EQ(many.high, 90);
  EXPECT_EQ(SpreadText(few), "2.5 [1.0\u20139.0]");
  EXPECT_EQ(SpreadText(SpreadOf({-2, 4})), "1.0 [-2.0\u20134.0]");
  // The flag adds a plus to positive numbers, as wanted for differences; negative ones keep their
  // minus.
  EXPECT_EQ(SpreadText(SpreadOf({-2, 4}), true), "+1.0 [-2.0\u2013+4.0]");
  // Two of three are never, so the median is infinite and a lone dash replaces the whole text,
  // bounds included.
  EXPECT_EQ(SpreadText(SpreadOf({1, never, never})), "\u2013");
}

// Makes a run with events only; the unlock table needs no samples or flows. The seed matters,
// since runs of two tunings are paired by it.
RunSeries Played(uint64_t seed, int32_t level, const char* tuning, std::vector<ParkEvent> events) {
  RunSeries r;
  r.seed = seed;
  r.level = level;
  r.tuning = tuning;
  r.events = std::move(events);
  return r;
}

TEST(UnlockTable, SpreadsPerLevelAndTuningAndTheDifferenceToTheFirstBySeed) {
  // Level 1, tuning "default": coffee at 10, 20, 60 s; the warehouse at 50 s once of three.
  // Tuning "cheap": coffee at 5, 7 and 50 s; level done at 90 s for two seeds of three.
  const std::vector<RunSeries> runs = {
      Played(1, 1, "default", {{10, Kind::kUnlock, "coffee", 1}, {12, Kind::kLevelUp, "coffee", 2}}),
      Played(2, 1, "default", {{20, Kind::kUnlock, "coffee", 1}, {50, Kind::kUnlock, "cangKu", 1}}),
      Played(3, 1, "default", {{60, Kind::kUnlock, "coffee", 1}}),
      Played(1, 1, "cheap", {{5, Kind::kUnlock, "coffee", 1}, {90, Kind::kLevelDone, "", 0}}),
      Played(2, 1, "cheap", {{7, Kind::kUnlock, "coffee", 1}, {90, Kind::kLevelDone, "", 0}}),
      Played(3, 1, "cheap", {{50, Kind::kUnlock, "coffee", 1}}),
  };
  // The text given here is not interpreted; it reappears at the end of the table's heading.
  const UnlockTable table = UnlockTimes(runs, "fresh save per level");
  // Tunings keep the order in which the runs bring them, not the alphabet's, and the first is the
  // one the others are compared with.
  EXPECT_EQ(table.tunings, (std::vector<std::string>{"default", "cheap"}));
  // Rows are coffee, the warehouse and the level's end; the level-up at 12 s makes none.
  ASSERT_EQ(table.rows.size(), 3u);
  const UnlockTable::Row& coffee = table.rows[0];
  EXPECT_EQ(coffee.building, "coffee");
  EXPECT_EQ(coffee.cells[0].time.median, 20);
  EXPECT_EQ(coffee.cells[0].time.low, 10);
  EXPECT_EQ(coffee.cells[0].time.high, 60);
  EXPECT_EQ(coffee.cells[1].time.median, 7);
  // Per seed: 5 - 10, 7 - 20, 50 - 60.
  ASSERT_TRUE(coffee.cells[1].difference);
  // The differences are -5, -13 and -10, so their median is -10. Subtracting the medians would
  // give 7 - 20 = -13, which is not what the table shows.
  EXPECT_EQ(coffee.cells[1].difference->median, -10);
  EXPECT_EQ(coffee.cells[1].difference->low, -13);
  EXPECT_EQ(coffee.cells[1].difference->high, -5);
  EXPECT_FALSE(coffee.cells[0].difference);
  // No median for the first tuning: after the rows that have one; the level's end last.
  EXPECT_EQ(table.rows[1].building, "cangKu");
  // One seed of three reached it, so the sorted times are 50, never, never and the middle one is
  // never.
  EXPECT_TRUE(std::isinf(table.rows[1].cells[0].time.median));
  EXPECT_EQ(table.rows[1].cells[0].reached, 1);
  EXPECT_EQ(table.rows[2].building, "");
  // With 90, 90, never the median still exists, although the high bound is never.
  EXPECT_EQ(table.rows[2].cells[1].time.median, 90);
  EXPECT_EQ(table.rows[2].cells[1].reached, 2);
  EXPECT_EQ(table.rows[2].cells[1].runs, 3);

  // Display names; "– (k/n)" where the median does not exist; the heading names the spread and
  // the kind of runs.
  const std::string text = table.Text();
  EXPECT_NE(text.find("min\u2013max] over 3 seeds"), std::string::npos) << text;
  EXPECT_NE(text.find("; fresh save per level\n"), std::string::npos) << text;
  for (const char* line : {
           "    1  coffee stand              20.0 [10.0\u201360.0] (3/3)            7.0 [5.0\u201350.0] (3/3)          -10.0 [-13.0\u2013-5.0]\n",
           "    1  warehouse                                \u2013 (1/3)                         \u2013 (0/3)                           \u2013\n",
           "    1  level done                               \u2013 (0/3)         90.0 [90.0\u2013never] (2/3)                           \u2013\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;

  // Names longer than a column widen it, whole: tunings of a grid differ anywhere in their ids.
  UnlockTable wide = table;
  wide.tunings = {"NPCCreateTime=3;coffee.unlockPrice=50", "b"};
  const std::string wideText = wide.Text();
  EXPECT_NE(wideText.find("  NPCCreateTime=3;coffee.unlockPrice=50                               b"
                          "  vs NPCCreateTime=3;coffee.unlockPrice=50\n"),
            std::string::npos) << wideText;
  // The cell is 22 characters long, counting the dash as one, and the tuning's name 37, so 15 of
  // these 21 spaces right-align the cell under the name.
  EXPECT_NE(wideText.find("coffee stand" + std::string(21, ' ') + "20.0 [10.0\u201360.0] (3/3)"), std::string::npos)
      << wideText;
}

TEST(MoneyBands, MedianAndSpreadOfTheRunsStillPlayingEndWhenHalfHaveLeft) {
  // Three runs of level 1 with constant money 100, 200, 600; they end at 4, 6 and 10 s.
  auto run = [](uint64_t seed, int32_t money, double end) {
    RunSeries r;
    r.seed = seed;
    r.level = 1;
    r.tuning = "default";
    // Whole seconds are exact in a double, so the last sample falls on the end itself.
    for (double t = 0; t <= end; t += 1) {
      ParkSample s;
      s.time = t;
      s.money = money;
      r.samples.push_back(s);
    }
    r.events = {{end, Kind::kLevelDone, "", 0}};
    return r;
  };
  std::vector<RunSeries> runs = {run(1, 100, 4), run(2, 200, 6), run(3, 600, 10)};
  // Its samples stop at 10 s, but without the event the run counts as not having ended its level.
  runs[2].events.clear();  // the third never ends it
  const auto bands = MoneyBands(runs);
  ASSERT_EQ(bands.size(), 1u);
  const MoneyBand& b = bands[0];
  // 0..4 s: all three play; 5, 6 s: two of three; from 7 s only one, not more than half.
  EXPECT_EQ(b.time, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
  // At 5 s the runs with 200 and 600 are left, hence 400. Leaving runs thus move the median
  // although no run's money changes.
  EXPECT_EQ(b.median, (std::vector<double>{200, 200, 200, 200, 200, 400, 400}));
  EXPECT_EQ(b.low, (std::vector<double>{100, 100, 100, 100, 100, 200, 200}));
  EXPECT_EQ(b.high, (std::vector<double>{600, 600, 600, 600, 600, 600, 600}));
  EXPECT_EQ(b.ended, 2);
  ASSERT_TRUE(b.end);
  // The ends are 4, 6 and never: the median is 6 and the high bound stays infinite.
  EXPECT_EQ(b.end->median, 6);
  EXPECT_TRUE(std::isinf(b.end->high));
}

TEST(MoneyFlowCsv, TotalsPerLevelAndPerBuildingFromTheLastFlow) {
  RunSeries run;
  run.seed = 4;
  run.level = 2;
  run.tuning = "default";
  run.events = {{80.5, Kind::kLevelDone, "", 0}};
  // Flows are running totals, so the early one must leave no trace: ticket counts 40, not 45.
  MoneyFlow early, last;
  early.time = 10;
  early.earned = {{"ticket", 5}};
  last.time = 80.5;
  last.earned = {{"ticket", 40}, {"coffee", 12}, {"coffee#2", 3}};
  last.spentOnUnlocks = 30;
  last.spentOnLevelUps = 7;
  last.waitedBroke = 12.5;
  last.longestWait = 33;
  // Ticket has no entry and gets an empty stock_out field, while the second coffee stand has an
  // entry of zero and gets 0.00.
  last.stockOut = {{"coffee", 4.25}, {"coffee#2", 0}};
  run.flows = {early, last};
  // Same flows, no end event: ended becomes 0 and end_time stays empty, rather than taking the
  // last flow's time.
  RunSeries unfinished = run;
  unfinished.seed = 5;
  unfinished.events.clear();
  // Earned is the sum over the buildings, 40 + 12 + 3 = 55.
  EXPECT_EQ(LevelsCsv({run, unfinished}),
            "seed,tuning,level,ended,end_time,earned,spent_on_unlocks,spent_on_level_ups,waited_broke,longest_queue_wait\n"
            "4,default,2,1,80.50,55,30,7,12.50,33.00\n"
            "5,default,2,0,,55,30,7,12.50,33.00\n");
  EXPECT_EQ(BuildingsCsv({run}),
            "seed,tuning,level,building,building_name,earned,stock_out\n"
            "4,default,2,ticket,ticket booth,40,\n"
            "4,default,2,coffee,coffee stand,12,4.25\n"
            "4,default,2,coffee#2,coffee stand 2,3,0.00\n");
}

TEST(FlowBands, MediansOfTheTakingsPerKindAndOfThePayments) {
  // Two seeds of level 1: coffee takings 10 and 30 per second, unlocks 100 and 300 at the end.
  auto run = [](uint64_t seed, int64_t rate) {
    RunSeries r;
    r.seed = seed;
    r.level = 1;
    r.tuning = "default";
    for (int t = 0; t <= 3; ++t) {
      MoneyFlow f;
      f.time = t;
      f.earned = {{"ticket", 1}, {"coffee", rate * t}, {"coffee#2", t}};
      // Paid only in the last second, 100 in one run and 300 in the other, so the median jumps
      // from 0 to 200.
      f.spentOnUnlocks = t == 3 ? rate * 10 : 0;
      f.waitedBroke = static_cast<double>(rate);
      f.stockOut = {{"coffee", 1.0 * t}, {"coffee#2", 1.0}};
      r.flows.push_back(f);
    }
    return r;
  };
  const auto bands = FlowBands({run(1, 10), run(2, 30)});
  ASSERT_EQ(bands.size(), 1u);
  const FlowBand& b = bands[0];
  EXPECT_EQ(b.time, (std::vector<double>{0, 1, 2, 3}));
  // Both coffee stands add up under their kind: the median of 10t + t and 30t + t.
  EXPECT_EQ(b.earned[static_cast<int>(buildingType::coffee)], (std::vector<double>{0, 21, 42, 63}));
  EXPECT_EQ(b.earned[static_cast<int>(buildingType::ticket)], (std::vector<double>{1, 1, 1, 1}));
  EXPECT_EQ(b.unlocks, (std::vector<double>{0, 0, 0, 200}));
  EXPECT_EQ(b.waitedBroke, 20);
  ASSERT_EQ(b.stockOut.size(), 1u);
  // Taken from the last flow and added up per kind: 3.0 for the first stand and 1.0 for the
  // second, in both runs.
  EXPECT_EQ(b.stockOut[0], (std::pair<std::string, double>{"coffee", 4.0}));
}

TEST(RunSeries, SeveralRunsReadBackOneAfterAnotherWithLinesCountedFromTheStart) {
  RunSeries a, b;
  a.samples = {Sample(0, 27, {{buildingType::ticket, 1}})};
  b.events = {{3, Kind::kLevelDone, "", 0}};
  // The third run has no content beyond what an empty run writes, yet it must still count as a
  // run.
  auto both = RunSeries::ParseAll(a.Write() + b.Write() + RunSeries().Write(), "campaign");
  ASSERT_TRUE(both) << both.error().ToString();
  ASSERT_EQ(both->size(), 3u);
  EXPECT_EQ(both.value()[0].samples.size(), 1u);
  EXPECT_EQ(both.value()[1].events, b.events);
  EXPECT_TRUE(both.value()[2].samples.empty());
  auto damaged = RunSeries::ParseAll(a.Write() + "fairground-run 1\nsample x 0 0 1 -\n", "campaign");
  ASSERT_FALSE(damaged);
  EXPECT_EQ(damaged.error().field, "line 4: sample.time");
}

}  // namespace
}  // namespace fg::testing
