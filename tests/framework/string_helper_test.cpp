/*
 * Pins how text is split, parsed, classified, filled in and decoded. Bad input gives a fallback,
 * such as 0, "?" or a replacement character, instead of an error, so callers cannot tell "abc"
 * from a real "0" by the parsed value.
 */
#include "framework/util/string_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fg {
namespace {

using ::testing::ElementsAre;

TEST(StringHelperTest, ArraysFromText) {
  // An unreadable or blank piece becomes 0 and keeps its place, so later values do not shift to
  // another index.
  EXPECT_THAT(StringHelper::ReadIntArrayFromString("1,x,3", ','), ElementsAre(1, 0, 3));
  EXPECT_THAT(StringHelper::ReadIntArrayFromString("4;;-2", ';'), ElementsAre(4, 0, -2));
  EXPECT_THAT(StringHelper::ReadFloatArrayFromString("1.5|abc|-0.25", '|'),
              ElementsAre(1.5f, 0.0f, -0.25f));
  EXPECT_TRUE(StringHelper::ReadIntArrayFromString("", ',').empty());
}

TEST(StringHelperTest, ParseGivesZeroForNonNumbers) {
  // The whole text must be one number: "12abc" gives 0, not 12, though spaces around it and a
  // single sign are accepted. The integer parser does not truncate "2.5" or "1e3", and a value
  // above 2147483647 gives 0 instead of wrapping.
  const struct {
    const char* text;
    int32_t asInt;
    float asFloat;
  } cases[] = {{"42", 42, 42},   {" -7 ", -7, -7}, {"+3", 3, 3},
               {"2.5", 0, 2.5f}, {"1e3", 0, 1000}, {"abc", 0, 0},
               {"", 0, 0},       {"12abc", 0, 0},  {"99999999999", 0, 99999999999.0f},
               {"+-1", 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(StringHelper::IntParse(c.text), c.asInt) << '"' << c.text << '"';
    EXPECT_EQ(StringHelper::FloatParse(c.text), c.asFloat) << '"' << c.text << '"';
  }
}

TEST(StringHelperTest, CharacterCodes) {
  EXPECT_TRUE(StringHelper::isNum("7"));
  EXPECT_FALSE(StringHelper::isNum("77"));
  EXPECT_FALSE(StringHelper::isNum("a"));
  EXPECT_FALSE(StringHelper::isNum(""));
  EXPECT_EQ(StringHelper::getAsc("Abc"), 65);
  // Characters outside ASCII read as 63, the code of "?"; AscToString likewise answers "?" for
  // 200.
  EXPECT_EQ(StringHelper::getAsc("é"), 63);
  EXPECT_EQ(StringHelper::getAsc(""), -1);
  EXPECT_EQ(StringHelper::AscToString(97), "a");
  EXPECT_EQ(StringHelper::AscToString(200), "?");
}

TEST(StringHelperTest, DescriptionPlaceholders) {
  // A number before "%" is a position counted from 1 in the value list, and repeated placeholders
  // are all filled.
  EXPECT_EQ(
      StringHelper::GenerateCompleteDescription("Earn 1% gold in 2% s, 1% again", {"5", "30"}),
      "Earn 5 gold in 30 s, 5 again");
  // A value of "0" leaves its placeholder standing, while the second one is still replaced.
  EXPECT_EQ(StringHelper::GenerateCompleteDescription("Earn 1% in 2%", {"0", "9"}), "Earn 1% in 9");
  EXPECT_EQ(StringHelper::GenerateCompleteDescription("1%", {"x1%"}), "x1%");  // no re-expansion
}

TEST(StringHelperTest, BytesDecodedByTheirMark) {
  using Bytes = std::vector<uint8_t>;
  // A leading mark selects the encoding and is left out of the result. The UTF-32 LE mark begins
  // with the two bytes of the UTF-16 LE mark, so the longer one has to be tried first. Broken
  // input costs one replacement character per bad sequence, and valid characters after it are
  // kept.
  const struct {
    const char* name;
    Bytes bytes;
    std::string text;
  } cases[] = {
      {"plain UTF-8", {'h', 0xC3, 0xA9}, "h\xC3\xA9"},
      {"UTF-8 mark", {0xEF, 0xBB, 0xBF, 'o', 'k'}, "ok"},
      {"UTF-16 LE", {0xFF, 0xFE, 'h', 0, 0xE9, 0}, "h\xC3\xA9"},
      {"UTF-16 BE", {0xFE, 0xFF, 0, 'h', 0, 0xE9}, "h\xC3\xA9"},
      {"UTF-16 surrogate pair", {0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}, "\xF0\x9F\x98\x80"},
      {"UTF-16 lone surrogate",
       {0xFF, 0xFE, 0x3D, 0xD8, 'a', 0},
       "\xEF\xBF\xBD"
       "a"},
      {"UTF-32 LE", {0xFF, 0xFE, 0, 0, 'a', 0, 0, 0, 0x00, 0xF6, 0x01, 0}, "a\xF0\x9F\x98\x80"},
      {"UTF-32 BE", {0, 0, 0xFE, 0xFF, 0, 0, 0, 'z'}, "z"},
      {"malformed UTF-8",
       {'a', 0xFF, 0xC3, 'b', 0xE2, 0x82},
       "a\xEF\xBF\xBD\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"},
      {"overlong UTF-8", {0xC0, 0xAF}, "\xEF\xBF\xBD"},
      {"empty", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringHelper::ReadFromBytes(c.bytes), c.text) << c.name;
}

}  // namespace
}  // namespace fg
