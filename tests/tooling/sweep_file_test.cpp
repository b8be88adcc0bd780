// A sweep file: a list of tunings with their ids, or a grid expanded in the file's order; every
// fault names the file and where in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tooling/sweep_file.h"

namespace fg::testing {
namespace {

// Gives SweepFile::Parse short texts and checks the tunings it makes of them or the error it
// returns. A list becomes one tuning per entry, and a grid becomes one per combination of its
// values, with an id spelled from them. Ids() reduces a parsed file to its ids, so that order and
// naming are compared in one step. The last test runs a table of faulty texts and looks for the
// place and reason in each message.
std::vector<std::string> Ids(const SweepFile& f) {
  std::vector<std::string> ids;
  for (const auto& t : f.tunings) ids.push_back(t.id);
  return ids;
}

TEST(SweepFile, AListKeepsItsOrderAndIdsAndNumbersTheRest) {
  auto f = SweepFile::Parse(
      R"([{"shops":{"coffee":{"unlockPrice":50}}}, {"id":"slow","park":{"NPCCreateTime":9}}, {}])", "s.json");
  ASSERT_TRUE(f) << f.error().ToString();
  // The number in a made-up id is the entry's place in the list, not a count of the unnamed ones:
  // the third entry is t3 although only one before it lacked an id.
  EXPECT_EQ(Ids(f.value()), (std::vector<std::string>{"t1", "slow", "t3"}));
  ASSERT_EQ(f->tunings[0].values.values.size(), 1u);
  EXPECT_TRUE(f->tunings[0].values.values[0].shop);
  EXPECT_EQ(f->tunings[0].values.values[0].number, 50);
  ASSERT_EQ(f->tunings[1].values.values.size(), 1u);
  EXPECT_EQ(f->tunings[1].values.values[0].field, "NPCCreateTime");
  EXPECT_TRUE(f->tunings[2].values.values.empty());  // the scene's own tuning
}

TEST(SweepFile, AGridExpandsLikeNestedLoopsTheLastFieldFastest) {
  // Not in alphabetical order: the file's order decides.
  auto f = SweepFile::Parse(
      R"({"shops.coffee.unlockPrice": [50, 100], "park.NPCCreateTime": [3, 4.5, 9]})", "g.json");
  ASSERT_TRUE(f) << f.error().ToString();
  EXPECT_EQ(Ids(f.value()), (std::vector<std::string>{
                                "coffee.unlockPrice=50;NPCCreateTime=3", "coffee.unlockPrice=50;NPCCreateTime=4.5",
                                "coffee.unlockPrice=50;NPCCreateTime=9", "coffee.unlockPrice=100;NPCCreateTime=3",
                                "coffee.unlockPrice=100;NPCCreateTime=4.5", "coffee.unlockPrice=100;NPCCreateTime=9"}));
  // Index 4 is 1 * 3 + 1, so it has the second price, 100, and the second time, 4.5.
  const auto& v = f->tunings[4].values.values;
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].kind, buildingType::coffee);
  EXPECT_EQ(v[0].number, 100);
  EXPECT_FALSE(v[1].shop);
  EXPECT_EQ(v[1].number, 4.5);
}

TEST(SweepFile, RefusesWhatIsWrongNamingWhere) {
  // 101 times by 100 prices make 10100 tunings, just over the limit of 10000. The times start at
  // 2, the lowest value the field takes, so that no single number is refused before the product
  // is.
  const std::string many = "{\"park.NPCCreateTime\": [" + [] {
    std::string s;
    for (int i = 2; i <= 102; ++i) s += (i > 2 ? "," : "") + std::to_string(i);
    return s;
  }() + "], \"shops.coffee.unlockPrice\": [" + [] {
    std::string s;
    for (int i = 1; i <= 100; ++i) s += (i > 1 ? "," : "") + std::to_string(i);
    return s;
  }() + "]}";
  // The texts are std::string because two of them are built at run time, the oversized grid and
  // the file one byte over the limit.
  const std::pair<std::string, const char*> cases[] = {
      {"[", "s.json: is not valid JSON"},
      {"7", "s.json: is neither a list of tunings nor a grid"},
      {"[]", "s.json: lists no tunings"},
      {"{}", "s.json: lists no grid fields"},
      {"[3]", "s.json: [0]: must be an object"},
      {R"([{"id":5}])", "s.json: [0].id: must be a string"},
      {R"([{"id":"a b"}])", "s.json: [0].id: 'a b' is not 1 to 120 letters"},
      {R"([{"id":"x"},{"id":"x"}])", "s.json: [1].id: 'x' is already the id of [0]"},
      {R"([{}, {"park":{"NPCSpeed":1}}])", "s.json: [1].park.NPCSpeed: unknown field"},
      {R"([{"colour":1}])", "s.json: [0].colour: unknown field"},
      {R"({"park.NPCCreateTime": [0]})", "s.json: park.NPCCreateTime[0]: 0 is out of range"},
      {R"({"park.NPCCreateTime": [3, "x"]})", "s.json: park.NPCCreateTime[1]: must be a number"},
      {R"({"park.NPCCreateTime": [3, 3.0]})", "s.json: park.NPCCreateTime[1]: 3.0 repeats park.NPCCreateTime[0]"},
      {R"({"park.NPCCreateTime": []})", "s.json: park.NPCCreateTime: must be a list of one or more"},
      {R"({"park.NPCCreateTime": 3})", "s.json: park.NPCCreateTime: must be a list"},
      {R"({"NPCCreateTime": [3]})", "s.json: NPCCreateTime: is not a field (park.NAME or shops.KIND.NAME)"},
      {R"({"shops.dragon.buyTime": [3]})", "s.json: shops.dragon.buyTime[0]: unknown building kind"},
      {many, "s.json: shops.coffee.unlockPrice: makes more than the limit of 10000 tunings"},
      {R"([{"shops":{"coffee":{"buyTime":[[[1]]]}}}])", "nested deeper than the limit of 5"},
      {std::string(SweepFile::kMaxBytes + 1, ' '), "s.json: larger than the limit of 1048576 bytes"},
  };
  // Each message is looked for as a part of the error, so a row may leave out the tail. Failure
  // output shows only the first 80 characters, since one text is over a megabyte.
  for (const auto& [text, message] : cases) {
    auto f = SweepFile::Parse(text, "s.json");
    ASSERT_FALSE(f) << text.substr(0, 80);
    EXPECT_NE(f.error().ToString().find(message), std::string::npos)
        << text.substr(0, 80) << " -> " << f.error().ToString();
  }
}

}  // namespace
}  // namespace fg::testing
