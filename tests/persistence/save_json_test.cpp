// The save's JSON: a file of as many keys as a save may hold is read, one more is refused
// naming the limit (both at the cost of reading the text once).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fg
