// A sweep's plan, its strided shards, the shard file's text and the merge: shards of one plan
// rebuild it in order; a missing, doubled, foreign or changed shard is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tooling/sweep_plan.h"
#include "tooling/sweep_shard.h"

namespace fg::testing {
namespace {

// Makes a plan of 12 runs (two tunings, two levels, three seeds), cuts it into shards, and checks
// that the shards survive being written, parsed and merged. Shard() fills a ShardFile by hand from
// the plan, and Series() gives each run a money value equal to its index in the plan, so a run
// that ends up in the wrong place can be told by its number. The failure tests start from good
// shards and damage one thing at a time, then look for the message that names it.
SweepPlan Plan() { return SweepPlan::Make({"a", "b"}, 2, 3, 60.0); }  // 12 runs

// One sample and one event are enough to exercise both kinds of line. Tuning, level and seed are
// left unset here, because the shard entry carries them in its run.
RunSeries Series(double money) {
  RunSeries r;
  ParkSample s;
  s.time = 1;
  s.money = static_cast<int32_t>(money);
  r.samples.push_back(s);
  r.events.push_back({0.5, ParkEvent::Kind::kUnlock, "coffee", 1});
  return r;
}

// A function that returns a value can't use ASSERT, so a bad text is recorded with EXPECT and an
// empty tuning is returned instead of reading a value that isn't there.
TuningFile Tuning(const std::string& json) {
  auto parsed = TuningFile::Parse(json, "t.json");
  EXPECT_TRUE(parsed) << parsed.error().ToString();
  return parsed ? parsed.value() : TuningFile{};
}

// The index counts from 1. A tuning is listed only if one of the shard's runs uses it: shard 1 of
// 12 holds just run 0, so it would list "a" and not "b".
ShardFile Shard(const SweepPlan& plan, size_t index, size_t count) {
  ShardFile s;
  s.plan = plan.Fingerprint();
  s.runs = plan.runs.size();
  s.seconds = plan.seconds;
  s.index = index;
  s.count = count;
  for (size_t i : plan.Shard(index, count)) s.entries.push_back({i, plan.runs[i], Series(static_cast<double>(i))});
  // Tuning "a" sets the coffee stand's price, "b" nothing (the scene's own).
  for (const char* id : {"a", "b"})
    if (std::any_of(s.entries.begin(), s.entries.end(), [&](const auto& e) { return e.run.tuning == id; }))
      s.tunings.push_back({id, Tuning(id == std::string("a") ? R"({"shops":{"coffee":{"unlockPrice":50}}})" : "{}")});
  return s;
}

TEST(SweepPlan, RunsByTuningLevelSeedAndShardsTakeEveryNthRunOnce) {
  const SweepPlan plan = Plan();
  // The seed turns fastest, then the level, then the tuning. Each line here is six characters with
  // its line break, so 24 characters are the first four runs.
  EXPECT_EQ(plan.Text().substr(0, 24), "1 1 a\n1 2 a\n1 3 a\n2 1 a\n");
  EXPECT_EQ(LineOf(plan.runs[11]), "2 3 b");
  // Shard 2 of 5 starts at index 1 and steps by 5; the next step, 16, is past the 12 runs.
  EXPECT_EQ(plan.Shard(2, 5), (std::vector<size_t>{1, 6, 11}));
  for (size_t count : {1u, 5u, 12u}) {
    // The multiset keeps doubles. Twelve entries that are also twelve distinct ones mean that no
    // run was dropped or taken twice.
    std::multiset<size_t> all;
    for (size_t i = 1; i <= count; ++i)
      for (size_t r : plan.Shard(i, count)) all.insert(r);
    EXPECT_EQ(all.size(), 12u) << count;
    EXPECT_EQ(std::set<size_t>(all.begin(), all.end()).size(), 12u) << count;
  }
  // The game time and every run's line are in the fingerprint.
  SweepPlan other = plan;
  other.seconds = 61;
  EXPECT_NE(other.Fingerprint(), plan.Fingerprint());
  other = plan;
  other.runs[4].seed = 9;
  EXPECT_NE(other.Fingerprint(), plan.Fingerprint());
}

TEST(ShardFile, WritesTextThatParsesBackToTheSameRuns) {
  // This shard holds runs 1, 6 and 11. Runs 0 to 5 use "a" and 6 to 11 use "b", so both tuning
  // lines are written.
  const ShardFile s = Shard(Plan(), 2, 5);
  const std::string text = s.Write();
  // rfind with position 0 can match only at the start, which makes this a "starts with" check.
  EXPECT_EQ(text.rfind("fairground-shard 2\nplan ", 0), 0u) << text;
  EXPECT_NE(text.find("\nshard 2 of 5\ntuning a {\"shops\":{\"coffee\":{\"unlockPrice\":50}}}\ntuning b {}\nrun 1 "),
            std::string::npos) << text;
  auto back = ShardFile::Parse(text, "s.run");
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->plan, s.plan);
  EXPECT_EQ(back->index, 2u);
  ASSERT_EQ(back->entries.size(), 3u);
  EXPECT_EQ(back->entries[2].index, 11u);
  // Series() set neither of these, so they show that the run's own tuning and seed reach the
  // parsed series.
  EXPECT_EQ(back->entries[2].series.tuning, "b");
  EXPECT_EQ(back->entries[2].series.seed, 3u);
  EXPECT_EQ(back->entries[2].series.samples[0].money, 11);
  ASSERT_EQ(back->tunings.size(), 2u);
  EXPECT_EQ(back->tunings[0].values.Write(), R"({"shops":{"coffee":{"unlockPrice":50}}})");
  // Writing the parsed shard again must give the same text, which also covers the fields not
  // compared above.
  EXPECT_EQ(back->Write(), text);
}

TEST(ShardFile, RefusesADamagedFileNamingTheLineAndField) {
  const std::string good = Shard(Plan(), 2, 5).Write();
  // Changes the first match in a copy of the good text. A pattern that isn't found is reported
  // here, so a change of the format can't leave a row testing the undamaged file unnoticed.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? t : t.replace(at, from.size(), to);
  };
  // Cutting here leaves two whole runs, so only the expected count can show the loss. The row that
  // drops the last 30 characters ends inside a run instead.
  const size_t lastRun = good.rfind("run 11 ");
  const std::pair<std::string, const char*> cases[] = {
      {"", "s.run: line 1: format: not a sweep shard"},
      {replace("shard 2\n", "shard 1\n"), "line 1: format: not a sweep shard"},
      {replace(" runs 12", " runs 0"), "line 2: plan.runs: not a count from 1"},
      {replace("plan ", "plan x"), "line 2: plan: 'x7"}, {replace(" runs 12", " runs"), "line 2: plan: must be"},
      {replace("seconds 60.000", "seconds nan"), "line 2: plan.seconds: not a time"},
      {replace("shard 2 of 5", "shard 6 of 5"), "line 3: shard.index: not a number from 1 to 5"},
      {replace("shard 2 of 5", "shard 1 of 13"), "line 3: shard.count: not a count from 1 to the plan's 12"},
      {replace("run 6 ", "run 7 "), "run.index: '7' is not this shard's next run, 6"},
      {replace("run 6 1 1 b", "run 6 0 1 b"), "run.level: not a level"},
      {replace("run 6 1 1 b", "run 6 1 1 a,b"), "run.tuning: 'a,b' is not a tuning id"},
      {replace("run 6 1 1 b", "run 6 1 1 c"), "run.tuning: 'c' has no tuning line"},
      {replace("tuning b {}", "tuning a {}"), "line 5: tuning.id: 'a' is there twice"},
      {replace("tuning b {}", "tuning b,c {}"), "line 5: tuning.id: 'b,c' is not a tuning id"},
      {replace("tuning b {}", "tuning b"), "line 5: tuning: must be"},
      {replace("unlockPrice\":50", "unlockPrice\":-50"), "s.run line 4 tuning a: shops.coffee.unlockPrice: -50 is out of range"},
      {replace("sample 1.00 6 ", "sample 1.00 -6 "), "s.run (run 6 from line"},
      {good.substr(0, lastRun), "s.run: cut short: holds 2 of the 3 runs of shard 2 of 5"},
      {good.substr(0, good.size() - 30), "run.lines: the file ends inside the run"},
      {good + good.substr(good.find("run 1 ")), "one run more than the 3 of this shard"},
  };
  for (const auto& [text, message] : cases) {
    auto s = ShardFile::Parse(text, "s.run");
    ASSERT_FALSE(s) << text;
    EXPECT_NE(s.error().ToString().find(message), std::string::npos) << s.error().ToString();
  }
}

TEST(MergeShards, RebuildsThePlanInOrderOrNamesWhatIsWrong) {
  const SweepPlan plan = Plan();
  std::vector<NamedShard> shards;
  // Handed over as 3, 1, 2, so the merge has to order them itself. Below, shards[0] is therefore
  // shard 3, shards[1] is shard 1 and shards[2] is shard 2.
  for (size_t i : {3u, 1u, 2u}) shards.push_back({"d/s" + std::to_string(i), Shard(plan, i, 3)});
  std::vector<SweepFile::Tuning> tunings;
  const auto merged = MergeShards(shards, &tunings);
  ASSERT_TRUE(merged) << merged.error().ToString();
  const std::vector<RunSeries>& runs = *merged;
  ASSERT_EQ(runs.size(), 12u);
  // In the plan's order, each once, with its values.
  ASSERT_EQ(tunings.size(), 2u);
  EXPECT_EQ(tunings[0].id, "a");
  EXPECT_EQ(tunings[0].values.Write(), R"({"shops":{"coffee":{"unlockPrice":50}}})");
  EXPECT_EQ(tunings[1].id, "b");
  for (size_t i = 0; i < runs.size(); ++i) {
    // The money was set from the plan's index, so this fails for a run that is out of place.
    EXPECT_EQ(runs[i].samples[0].money, static_cast<int32_t>(i));
    EXPECT_EQ(runs[i].tuning, plan.runs[i].tuning);
    EXPECT_EQ(runs[i].seed, plan.runs[i].seed);
  }

  // An ASSERT inside a lambda leaves only the lambda, so one failing case doesn't stop the later
  // ones.
  auto fails = [&](std::vector<NamedShard> given, const std::string& message) {
    const auto merged = MergeShards(given);
    ASSERT_FALSE(merged) << message;
    const std::string e = merged.error().ToString();
    EXPECT_NE(e.find(message), std::string::npos) << e;
  };
  fails({shards[0], shards[1]}, "shard 2 of 3 is missing");
  fails({shards[0]}, "shards 1, 2 of 3 are missing");
  fails({shards[0], shards[1], shards[2], {"e/s1", shards[1].shard}}, "shard 1 of 3 is there twice: d/s1 and e/s1");
  // The run lines are the same as in the first plan; only the game time differs, and that alone
  // gives another fingerprint.
  const SweepPlan longer = SweepPlan::Make({"a", "b"}, 2, 3, 90.0);
  fails({shards[0], shards[1], {"x/s2", Shard(longer, 2, 3)}}, "x/s2 is shard 2 of 3 of plan");
  fails({shards[0], shards[1], {"x/s2", Shard(plan, 2, 4)}}, "in 3 shards");
  NamedShard changed = shards[2];
  // The shard keeps its plan fingerprint while one run's seed changes, so the merged runs no
  // longer add up to that fingerprint.
  changed.shard.entries[0].run.seed = 7;
  fails({shards[0], shards[1], changed}, "a shard was changed");
  // Another sweep file's tuning "a" under the same id.
  NamedShard other = shards[2];
  // Shard 2 of 3 holds runs 1, 4, 7 and 10, so its first tuning is "a", which the other shards
  // have with a price of 50.
  other.shard.tunings[0].values = Tuning(R"({"shops":{"coffee":{"unlockPrice":60}}})");
  fails({shards[0], shards[1], other}, "the tuning 'a' is {\"shops\":{\"coffee\":{\"unlockPrice\":60}}} in d/s2 but");
  fails({}, "no shards");
}

}  // namespace
}  // namespace fg::testing
