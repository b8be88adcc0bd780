// The save's JSON: a file of as many keys as a save may hold is read, one more is refused
// naming the limit (both at the cost of reading the text once).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "persistence/save_json.h"

namespace fg {
namespace {

std::string ValuesOf(size_t keys) {
  std::string text = R"({"format": "fairground save", "version": 1, "values": {)";
  for (size_t i = 0; i < keys; ++i)
    text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"int\":" + std::to_string(i) + "}";
  return text + "}}";
}

TEST(SaveJson, TheKeyLimitHoldsAtAnySize) {
  auto most = SaveJson::Parse(ValuesOf(SaveJson::kMaxKeys), "most.json");
  ASSERT_TRUE(most) << most.error().ToString();
  EXPECT_EQ(most->size(), SaveJson::kMaxKeys);
  EXPECT_EQ(std::get<int32_t>(most->back().value), 99999);  // in key order: "k99999" is last
  auto over = SaveJson::Parse(ValuesOf(SaveJson::kMaxKeys + 1), "over.json");
  ASSERT_FALSE(over);
  EXPECT_EQ(over.error().ToString(), "over.json: values: more keys than the limit of 100000");
}

// Floats (infinity too) and UTF-8 strings come back exactly as they were written.
TEST(SaveJson, WrittenValuesReadBackExactly) {
  const std::vector<PreferenceStore::Entry> entries = {
      {"a", int32_t{-2147483647 - 1}},
      {"b", 0.1f},
      {"c", std::numeric_limits<float>::infinity()},
      {"d", -std::numeric_limits<float>::infinity()},
      {"e", std::numeric_limits<float>::denorm_min()},
      {"f", std::string("caf\xc3\xa9 \"quoted\"")},
  };
  auto back = SaveJson::Parse(SaveJson::Write(entries), "w.json");
  ASSERT_TRUE(back) << back.error().ToString();
  ASSERT_EQ(back->size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(back.value()[i].key, entries[i].key);
    EXPECT_EQ(back.value()[i].value, entries[i].value) << entries[i].key;
  }
}

}  // namespace
}  // namespace fg
