/*
 * Checks random draws built on one seedable generator, from plain ranges to directions, shuffles,
 * extraction and weighted choice. The fixture seeds the generator before each test, so a given
 * build repeats the same draws and the statistical checks do not vary from run to run. Loops test
 * bounds on many draws, sets show which values can occur, and counts are compared with expected
 * shares. Adding or reordering draws inside a test changes the values that follow.
 */
#include "framework/math/random_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "runtime/core/log.h"

namespace fg {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class RandomHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { RandomHelper::SetSeed(12345); }
};

// Mixes float, integer and direction draws so that comparing two runs shows whether these kinds of
// draw all follow the seed.
std::vector<float> MixedDraws() {
  std::vector<float> out;
  for (int i = 0; i < 20; ++i) {
    out.push_back(RandomHelper::Range01());
    out.push_back(static_cast<float>(RandomHelper::RangeInt(0, 1000)));
    out.push_back(RandomHelper::GetRandDir3D().x);
  }
  return out;
}

TEST_F(RandomHelperTest, SameSeedRepeatsTheSequence) {
  const auto first = MixedDraws();
  RandomHelper::SetSeed(12345);
  EXPECT_EQ(MixedDraws(), first);
  RandomHelper::SetSeed(54321);
  EXPECT_NE(MixedDraws(), first);
}

TEST_F(RandomHelperTest, RangeStaysInsideItsBounds) {
  // Equal bounds are allowed and give that bound back.
  EXPECT_EQ(RandomHelper::Range(3.0f, 3.0f), 3.0f);
  for (int i = 0; i < 2000; ++i) {
    const float r = RandomHelper::Range01();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    const float x = RandomHelper::RangeMinuseXToPluseX(2.0f);
    // The open end is the lower one here, the reverse of Range01: -2 is excluded and 2 is allowed.
    ASSERT_GT(x, -2.0f);
    ASSERT_LE(x, 2.0f);
    const float m = RandomHelper::Range0ToMax(5.0f);
    ASSERT_GE(m, 0.0f);
    ASSERT_LT(m, 5.0f);
  }
}

TEST_F(RandomHelperTest, IntegerDrawsIncludeExactlyTheirEnds) {
  std::set<int32_t> seen;
  for (int i = 0; i < 400; ++i) seen.insert(RandomHelper::RangeInt(2, 5));
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4, 5}));
  seen.clear();
  // The argument is a count, so 3 gives indices 0 to 2, whereas RangeInt includes its upper
  // argument.
  for (int i = 0; i < 400; ++i) seen.insert(RandomHelper::RandIndex(3));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
  for (int i = 0; i < 50; ++i) ASSERT_EQ(RandomHelper::RandIndex(1), 0);
}

TEST_F(RandomHelperTest, RangeIntNeverPassesItsUpperEndWhereFloatsAreCoarse) {
  // Near 2^22 floats are 0.5 apart, so min + 4 * r rounds up to max + 1 for r above 0.9375.
  const int32_t lo = 4194304;
  std::set<int32_t> seen;
  for (int i = 0; i < 500; ++i) {
    // For r = 0.95 the sum lo + 3.8 rounds to lo + 4, one past the end, so a result taken straight
    // from the float would fail the upper check.
    const int32_t v = RandomHelper::RangeInt(lo, lo + 3);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, lo + 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RandomHelperTest, BoolAndSign) {
  int trues = 0, plus = 0;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_FALSE(RandomHelper::GetRandomBool(0.0f));
    ASSERT_TRUE(RandomHelper::RandomBool(1.0f));
    // The bool adds 0 or 1, so the total should be near 1000 * 0.25 = 250. The margin of 50 is
    // over three standard deviations.
    trues += RandomHelper::GetRandomBool(0.25f);
    const float s = RandomHelper::GetRandomSign();
    ASSERT_TRUE(s == 1.0f || s == -1.0f);
    plus += s > 0.0f;
  }
  EXPECT_NEAR(trues, 250, 50);
  EXPECT_NEAR(plus, 500, 60);
}

TEST_F(RandomHelperTest, DirectionsAndPositions) {
  for (int i = 0; i < 200; ++i) {
    EXPECT_NEAR(RandomHelper::GetRandDir().magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(RandomHelper::GetRandDir3D().magnitude(), 1.0f, 1e-5f);
    const Vector3 floor = RandomHelper::GetRandFloorDir3D();
    EXPECT_EQ(floor.y, 0.0f);
    EXPECT_NEAR(floor.magnitude(), 1.0f, 1e-5f);
    const Vector3 centre(5, 1, -3);
    // The small allowance covers float rounding when a point lies close to the radius.
    EXPECT_LT(Vector3::Distance(RandomHelper::RandPos3D(centre, 2.0f), centre), 2.0f + 1e-5f);
    const Vector3 onFloor = RandomHelper::RandPos3DInFloor(centre, 2.0f);
    EXPECT_EQ(onFloor.y, 1.0f);
    EXPECT_LT(Vector3::Distance(onFloor, centre), 2.0f + 1e-5f);
    const Vector2 p = RandomHelper::GetRandPos(Vector2(-1, 10), Vector2(1, 20));
    EXPECT_TRUE(p.x >= -1 && p.x < 1 && p.y >= 10 && p.y < 20);
    const Color c = RandomHelper::RandColor();
    EXPECT_TRUE(c.r >= 0 && c.r < 1 && c.g >= 0 && c.g < 1 && c.b >= 0 && c.b < 1);
    EXPECT_EQ(c.a, 1.0f);
    // This point lies on the circle itself, unlike the positions above, which may fall anywhere
    // within the radius.
    EXPECT_NEAR(
        Vector2::Distance(RandomHelper::GetRandomRoundPos(Vector2(1, 1), 3.0f), Vector2(1, 1)),
        3.0f, 1e-5f);
  }
}

TEST_F(RandomHelperTest, RoundPosTurnsCounterClockwiseFromUp) {
  const struct {
    float degree;
    Vector2 expected;
  } cases[] = {{0, {1, 3}}, {90, {-1, 1}}, {180, {1, -1}}, {270, {3, 1}}};
  for (const auto& c : cases) {
    const Vector2 p =
        RandomHelper::GetRandomRoundPosWithAngel(Vector2(1, 1), 2.0f, c.degree, c.degree);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.degree;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.degree;
  }
}

TEST_F(RandomHelperTest, RandIndexByNeedCount) {
  // Asking for more indices than exist returns the whole range in ascending order. With equal
  // counts the test accepts any order.
  EXPECT_THAT(RandomHelper::RandIndexByNeedCount(3, 5), ElementsAre(0, 1, 2));
  EXPECT_THAT(RandomHelper::RandIndexByNeedCount(5, 5), UnorderedElementsAre(0, 1, 2, 3, 4));
  bool someOutOfOrder = false;
  for (int i = 0; i < 50; ++i) {
    const auto picked = RandomHelper::RandIndexByNeedCount(6, 2);
    ASSERT_EQ(picked.size(), 2u);
    ASSERT_NE(picked[0], picked[1]);
    ASSERT_TRUE(picked[0] >= 0 && picked[0] < 6 && picked[1] >= 0 && picked[1] < 6);
    someOutOfOrder |= picked[0] > picked[1];
  }
  EXPECT_TRUE(someOutOfOrder);  // draw order, not sorted
}

TEST_F(RandomHelperTest, PermutationsKeepEveryValue) {
  auto ints = RandomHelper::CreateRandIntArray(3, 9);
  EXPECT_THAT(ints, UnorderedElementsAre(3, 4, 5, 6, 7, 8, 9));
  // Both ends are included, so a start above the end leaves nothing to permute.
  EXPECT_TRUE(RandomHelper::CreateRandIntArray(4, 3).empty());

  std::vector<int32_t> numbers(10);
  std::iota(numbers.begin(), numbers.end(), 0);
  auto shuffled = numbers;
  RandomHelper::Shuffle(shuffled);
  // A shuffle could in principle return the original order, but the fixed seed makes this outcome
  // repeatable.
  EXPECT_NE(shuffled, numbers);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), numbers.begin()));

  std::vector<std::string> words = {"a", "b", "c", "d", "e", "f"};
  auto shuffledWords = words;
  RandomHelper::ShuffleT(shuffledWords);
  EXPECT_NE(shuffledWords, words);
  EXPECT_TRUE(std::is_permutation(shuffledWords.begin(), shuffledWords.end(), words.begin()));
}

TEST_F(RandomHelperTest, ExtractionRemovesWhatItReturns) {
  std::vector<int32_t> list = {10, 20, 30, 40};
  const auto picked = RandomHelper::RandGetElement(list, 3);
  ASSERT_EQ(picked.size(), 3u);
  ASSERT_EQ(list.size(), 1u);
  // Joining the picked values with the remainder must rebuild the input, which shows that nothing
  // was lost or duplicated.
  std::vector<int32_t> all = picked;
  all.push_back(list[0]);
  EXPECT_THAT(all, UnorderedElementsAre(10, 20, 30, 40));
  // The request is limited to what is left: one element comes back and the list ends up empty.
  EXPECT_EQ(RandomHelper::RandGetElement(list, 5).size(), 1u);
  EXPECT_TRUE(list.empty());

  std::vector<std::string> one = {"only"};
  EXPECT_EQ(RandomHelper::RandExtract(one), "only");
  EXPECT_TRUE(one.empty());
  // An empty list yields a default-constructed value, here an empty string, which looks the same
  // as a stored one.
  EXPECT_EQ(RandomHelper::RandExtract(one), "");
}

TEST_F(RandomHelperTest, RandPathNumPicksOnePart) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(RandomHelper::RandPathNum("1,3,4"));
  EXPECT_EQ(seen, (std::set<std::string>{"1", "3", "4"}));
  EXPECT_EQ(RandomHelper::RandPathNum("7"), "7");
}

TEST_F(RandomHelperTest, IndexByRateArray) {
  // No weights at all give -1, so callers must check before indexing. Weights that are all zero
  // give index 0 instead.
  EXPECT_EQ(RandomHelper::GetIndexByRateArray(std::vector<float>{}), -1);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(RandomHelper::GetIndexByRateArray(std::vector<int32_t>{0, 0, 5}), 2);
    ASSERT_EQ(RandomHelper::GetIndexByRateArray(std::vector<float>{0, 0, 0}), 0);
  }
  std::map<int32_t, int> counts;
  for (int i = 0; i < 4000; ++i)
    ++counts[RandomHelper::GetIndexByRateArray(std::vector<float>{1, 3})];
  // Weights 1 and 3 share 4000 draws as 1000 and 3000. The margin of 120 is more than four
  // standard deviations.
  EXPECT_NEAR(counts[0], 1000, 120);
  EXPECT_NEAR(counts[1], 3000, 120);
}

TEST_F(RandomHelperTest, RandomItemByWeightValuePairs) {
  // The numbers are read as weight, value pairs: 7 and 8 have weight 0, so 9 with weight 5 is the
  // only possible result.
  for (int i = 0; i < 300; ++i) ASSERT_EQ(RandomHelper::GetRandomItem({0, 7, 5, 9, 0, 8}), 9);
  EXPECT_EQ(RandomHelper::GetRandomItem({5}), 0);
  // With no positive weight the result is 0 rather than one of the listed values.
  EXPECT_EQ(RandomHelper::GetRandomItemInList({0, 7, 0, 9}), 0);
  std::map<int32_t, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[RandomHelper::GetRandomItemInList({1, 100, 3, 200})];
  EXPECT_NEAR(counts[100], 1000, 120);
  EXPECT_NEAR(counts[200], 3000, 120);
}

TEST_F(RandomHelperTest, RandomItemWithUnpairedTrailingNumberIsReported) {
  LogCapture log;
  // The trailing 9 has no partner and is left out of the draw, so the pair 2, 6 still wins and the
  // problem only shows in the log.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(RandomHelper::GetRandomItem({0, 4, 2, 6, 9}), 6);
  EXPECT_TRUE(log.Contains("odd count"));
}

}  // namespace
}  // namespace fg
