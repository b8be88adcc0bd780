/*
 * Checks the sorting, list and array helpers on small literal inputs. Some helpers change the
 * vector they are given, such as BubbleSort and AddAll, while others return a new one, such as
 * GetSubList and Concat. Several tests carry one vector through a row of calls, so changing an
 * early step shifts the values expected further down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/util/array_helper.h"
#include "framework/util/list_helper.h"
#include "framework/util/sort_helper.h"

namespace fg {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SortHelperTest, FloatsBothWays) {
  std::vector<float> v = {3, -1, 2.5f, 0};
  // The last argument picks the direction: false sorts upwards, true downwards.
  SortHelper::BubbleSort(v, false);
  EXPECT_THAT(v, ElementsAre(-1, 0, 2.5f, 3));
  SortHelper::BubbleSort(v, true);
  EXPECT_THAT(v, ElementsAre(3, 2.5f, 0, -1));
}

TEST(SortHelperTest, EqualKeysKeepTheirOrder) {
  // Each entry is a key and its starting position, which later shows which of two equal keys came
  // first.
  std::vector<SortData> data = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {3, 4}};
  auto indices = [&] {
    std::vector<int32_t> out;
    for (const auto& d : data) out.push_back(d.IndexBeforeSort);
    return out;
  };
  SortHelper::BubbleSort(data, false);
  EXPECT_THAT(indices(), ElementsAre(1, 3, 0, 2, 4));
  SortHelper::BubbleSort(data, true);
  // Not the ascending result reversed, which would be 4, 2, 0, 3, 1: equal keys keep their order
  // in both directions.
  EXPECT_THAT(indices(), ElementsAre(4, 0, 2, 1, 3));

  std::vector<std::string> words = {"ccc", "a", "bb", "dd"};
  SortHelper::BubbleSort(
      words, [](const std::string& s) { return static_cast<int32_t>(s.size()); }, true);
  EXPECT_THAT(words, ElementsAre("ccc", "bb", "dd", "a"));
}

TEST(ListHelperTest, Text) {
  EXPECT_EQ(ListHelper::ToString(std::vector<int32_t>{1, 2, 3}), "1,2,3");
  EXPECT_EQ(ListHelper::ToString(std::vector<float>{1.5f, 2, 0.1f}), "1.5,2,0.1");
  EXPECT_EQ(ListHelper::ToString(std::vector<std::string>{"a", "b"}), "a,b");
  EXPECT_EQ(ListHelper::ToString(std::vector<int32_t>{}), "");
}

TEST(ListHelperTest, SubLists) {
  const std::vector<int32_t> v = {0, 1, 2, 3, 4, 5};
  // Both bounds are included here.
  EXPECT_THAT(ListHelper::GetSubList(v, 1, 3), ElementsAre(1, 2, 3));
  // Drops only what lies strictly between the two indices: 2 and 3 go, while the ends 1 and 4
  // stay.
  EXPECT_THAT(ListHelper::SubListFromIndexToIndex(v, 1, 4), ElementsAre(0, 1, 4, 5));
  EXPECT_THAT(ListHelper::SubListFromIndexToIndex(v, 0, 5), ElementsAre(0, 5));
  // In turn: a negative start, equal bounds, reversed bounds, and an end one past the last index,
  // 5.
  const struct { int32_t start, end; } invalid[] = {{-1, 2}, {3, 3}, {4, 2}, {1, 6}};
  for (const auto& c : invalid) {
    EXPECT_THAT(ListHelper::GetSubList(v, c.start, c.end), IsEmpty());
    EXPECT_THAT(ListHelper::SubListFromIndexToIndex(v, c.start, c.end), IsEmpty());
  }
}

TEST(ListHelperTest, RateIndexRoundsHalvesToEven) {
  // The index is count times rate, rounded: 2.5 gives 2 and 1.5 gives 2. A result equal to the
  // count wraps to 0, as 3.5 does for a count of 4.
  const struct {
    int32_t count;
    float rate;
    int32_t index;
  } cases[] = {{4, 0.625f, 2}, {4, 0.375f, 2}, {4, 1.0f, 0},  {4, 0.875f, 0},
               {3, 0.5f, 2},   {0, 0.5f, 0},   {10, 0.33f, 3}};
  for (const auto& c : cases)
    EXPECT_EQ(ListHelper::GetRateIndex(c.count, c.rate), c.index) << c.count << " " << c.rate;
}

TEST(ListHelperTest, CopiesAndAppends) {
  std::vector<int32_t> list = {1, 2};
  // An empty source leaves the destination as it was instead of clearing it.
  ListHelper::CopyToList(list, {});
  EXPECT_THAT(list, ElementsAre(1, 2));
  ListHelper::CopyToList(list, {7});
  EXPECT_THAT(list, ElementsAre(7));
  ListHelper::AddAll(list, std::map<std::string, int32_t>{{"a", 8}, {"b", 9}});
  ListHelper::AddAll(list, std::vector<int32_t>{10});
  EXPECT_THAT(list, ElementsAre(7, 8, 9, 10));
  ListHelper::Push(list, std::vector<int32_t>{20, 21, 22, 23}, 2, 5);  // as far as source reaches
  EXPECT_THAT(list, ElementsAre(7, 8, 9, 10, 22, 23));
  EXPECT_THAT(ListHelper::Concat(std::vector<int32_t>{1}, std::vector<int32_t>{2, 3}),
              ElementsAre(1, 2, 3));
  EXPECT_THAT(ListHelper::ListTest(list), ElementsAre(8, 9, 10, 11, 23, 24));
  ListHelper::ClearAndNull(list);
  EXPECT_TRUE(list.empty());
}

TEST(ArrayHelperTest, FillAndCreate) {
  EXPECT_THAT(ArrayHelper::Fill(std::vector<int32_t>{1, 2}, 0, 3), ElementsAre(1, 2, 0, 0, 0));
  std::vector<int32_t> dest = {0, 0, 0, 0};
  // Copies two elements from the start of the source to index 1 onwards; the other slots keep
  // their values.
  ArrayHelper::Fill(std::vector<int32_t>{5, 6, 7}, dest, 1, 2);
  EXPECT_THAT(dest, ElementsAre(0, 5, 6, 0));
  ArrayHelper::Fill(std::vector<int32_t>{5, 6, 7}, dest, 2, 3);  // only what fits
  EXPECT_THAT(dest, ElementsAre(0, 5, 5, 6));
  EXPECT_THAT(ArrayHelper::CreateArray<std::string>(2), ElementsAre("", ""));
  const std::vector<std::vector<int32_t>> nested = {{1}, {2, 3}};
  auto copy = ArrayHelper::Clone(nested);
  // The inner vectors must be copied too, or this write would show in the original.
  copy[1][0] = 9;
  EXPECT_EQ(nested[1][0], 2);
}

}  // namespace
}  // namespace fg
