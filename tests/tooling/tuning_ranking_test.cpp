// Tunings ranked by the sum over levels of the median time to a milestone: quickest first, those
// missing a median after them by how many runs got there; the best few keep the runs' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tooling/tuning_ranking.h"

namespace fg::testing {
namespace {

// A run of `tuning` on `level` that ends the level at `done` (negative: never) and opens the
// coffee stand at `coffee`.
RunSeries Ranked(const std::string& tuning, int32_t level, double done, double coffee = 5) {
  RunSeries r;
  r.tuning = tuning;
  r.level = level;
  r.events.push_back({coffee, ParkEvent::Kind::kUnlock, "coffee", 1});
  if (done >= 0) r.events.push_back({done, ParkEvent::Kind::kLevelDone, "", 0});
  return r;
}

TEST(TuningRanking, SumsTheLevelsMediansQuickestFirstThenThoseThatMissOne) {
  const std::vector<RunSeries> runs = {
      Ranked("slow", 1, 100), Ranked("slow", 1, 120), Ranked("slow", 2, 300), Ranked("slow", 2, 320),
      Ranked("half", 1, 10),  Ranked("half", 1, -1),  Ranked("half", 2, 20),  Ranked("half", 2, 30),
      Ranked("none", 1, -1),  Ranked("none", 1, -1),  Ranked("none", 2, -1),  Ranked("none", 2, -1),
      Ranked("fast", 1, 50),  Ranked("fast", 1, 70),  Ranked("fast", 2, 200), Ranked("fast", 2, 220),
  };
  const TuningRanking r = RankTunings(runs, "");
  ASSERT_EQ(r.rows.size(), 4u);
  EXPECT_EQ(r.levels, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(r.rows[0].tuning, "fast");
  EXPECT_DOUBLE_EQ(r.rows[0].total, 60 + 210);
  EXPECT_EQ(r.rows[1].tuning, "slow");
  // Half of level 1's runs never ended it: no median there, however quick the others were.
  EXPECT_EQ(r.rows[2].tuning, "half");
  EXPECT_LT(r.rows[2].median[0], 0);
  EXPECT_DOUBLE_EQ(r.rows[2].median[1], 25);
  EXPECT_EQ(r.rows[2].reached, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(r.rows[3].tuning, "none");
  // The best two, in the order the runs have them.
  EXPECT_EQ(r.Best(2), (std::vector<std::string>{"slow", "fast"}));
  EXPECT_EQ(r.Best(9).size(), 4u);
  const std::string text = r.Text();
  EXPECT_NE(text.find("the level's end"), std::string::npos) << text;
  EXPECT_NE(text.find("   1  fast"), std::string::npos) << text;
  EXPECT_NE(text.find("60.0 (2/2)"), std::string::npos) << text;
  EXPECT_NE(text.find("270.0"), std::string::npos) << text;
}

TEST(TuningRanking, RanksByABuildingsFirstUnlock) {
  const std::vector<RunSeries> runs = {Ranked("a", 1, 100, 30), Ranked("b", 1, 200, 10), Ranked("c", 1, 50, 20)};
  const TuningRanking r = RankTunings(runs, "coffee");
  ASSERT_EQ(r.rows.size(), 3u);
  EXPECT_EQ(r.rows[0].tuning, "b");
  EXPECT_EQ(r.rows[1].tuning, "c");
  EXPECT_EQ(r.rows[2].tuning, "a");
  EXPECT_NE(r.Text().find("the coffee unlock"), std::string::npos);
}

}  // namespace
}  // namespace fg::testing
