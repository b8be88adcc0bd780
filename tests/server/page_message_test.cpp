// The page's messages as the server reads them: what is taken and what is refused, and why.
#include "server/page_message.h"

#include <gtest/gtest.h>

#include <string>

namespace fg {
namespace {

TEST(PageMessage, ReadsEveryKind) {
  auto down = ParsePageMessage(R"({"type":"pointer","phase":"down","x":540,"y":700.5})");
  ASSERT_TRUE(down) << down.error().ToString();
  EXPECT_EQ(down->type, PageMessage::Type::pointer);
  EXPECT_EQ(down->phase, PageMessage::Phase::down);
  EXPECT_FLOAT_EQ(down->at.x, 540.0f);
  EXPECT_FLOAT_EQ(down->at.y, 700.5f);
  // The keys come in a different order, and x = 1080 with y = 0 lies on the limits, which still
  // count as in range.
  auto up = ParsePageMessage(R"({"y":0,"x":1080,"phase":"up","type":"pointer"})");
  ASSERT_TRUE(up) << up.error().ToString();
  EXPECT_EQ(up->phase, PageMessage::Phase::up);
  auto tap = ParsePageMessage(R"({"type":"tap","button":"button-12"})");
  ASSERT_TRUE(tap) << tap.error().ToString();
  EXPECT_EQ(tap->button, "button-12");
  auto mute = ParsePageMessage(R"({"type":"mute","on":true})");
  ASSERT_TRUE(mute) << mute.error().ToString();
  EXPECT_TRUE(mute->on);
  auto take = ParsePageMessage(R"({"type":"takeOver"})");
  ASSERT_TRUE(take) << take.error().ToString();
  EXPECT_EQ(take->type, PageMessage::Type::takeOver);
}

// One row of the table: a message and a fragment that its error must contain. The fragment can be
// shorter than the full error, so rows may leave out its variable parts.
struct Refused {
  const char* text;
  const char* reason;
};

class RefusedMessage : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedMessage, SaysWhy) {
  const auto message = ParsePageMessage(GetParam().text);
  ASSERT_FALSE(message);
  const std::string error = message.error().ToString();
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The rows go from text that is not JSON, through wrong shapes and unknown names, to single values
// out of range or of the wrong type. 1080.5 shows that the limit is not applied to a rounded
// value, and 1e400 is too large for a double, so it is refused as not JSON before a range check
// could see it.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedMessage,
    ::testing::Values(
        Refused{"", "not JSON"}, Refused{"{\"type\":", "not JSON"},
        Refused{"[1,2]", "not a JSON object"}, Refused{"{}", "no string field 'type'"},
        Refused{R"({"type":7})", "no string field 'type'"},
        Refused{R"({"type":"jump"})", "unknown message type 'jump'"},
        Refused{R"({"type":"pointer","phase":"down","x":1})", "missing field 'y'"},
        Refused{R"({"type":"pointer","phase":"down","x":1,"y":2,"z":3})", "unknown field 'z'"},
        Refused{R"({"type":"pointer","phase":"hold","x":1,"y":2})", "phase is not"},
        Refused{R"({"type":"pointer","phase":"move","x":1080.5,"y":2})", "x out of range 0..1080"},
        Refused{R"({"type":"pointer","phase":"move","x":-1,"y":2})", "x out of range"},
        Refused{R"({"type":"pointer","phase":"move","x":1,"y":1e400})", "not JSON"},
        Refused{R"({"type":"pointer","phase":"move","x":1,"y":1921})", "y out of range 0..1920"},
        Refused{R"({"type":"pointer","phase":"move","x":"1","y":2})", "x is not a number"},
        Refused{R"({"type":"tap","button":""})", "button id of 0 characters"},
        Refused{R"({"type":"tap","button":"a b"})", "letters, digits and '-'"},
        Refused{R"({"type":"tap","button":["nextLevel"]})", "button is not a string"},
        Refused{R"({"type":"mute","on":1})", "on is not true or false"},
        Refused{R"({"type":"takeOver","please":true})", "unknown field 'please'"}));

TEST(PageMessage, RefusesAnOversizeMessageBeforeReadingIt) {
  std::string text = R"({"type":"takeOver","pad":")";
  // The padding alone fills the limit, and the 28 bytes around it take the text to 1052. The field
  // pad is also unknown, so getting the size error and not that one shows that the length is
  // checked first.
  text += std::string(PageMessage::kMaxBytes, 'x') + "\"}";
  const auto message = ParsePageMessage(text);
  ASSERT_FALSE(message);
  const std::string error = message.error().ToString();
  EXPECT_NE(error.find("over the limit of 1024"), std::string::npos) << error;
}

TEST(PageMessage, QuotesOutsideTextPrintably) {
  // The doubled backslashes leave JSON escapes in the text, so it parses, and the type becomes a
  // bell and a newline that the error must quote without passing them on raw.
  const auto message = ParsePageMessage("{\"type\":\"\\u0007\\n\"}");
  ASSERT_FALSE(message);
  const std::string error = message.error().ToString();
  // Only 0x20 to 0x7e pass. Bytes from 0x80 up fail whether char is signed or not, being either
  // negative or too large.
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << error;
}

}  // namespace
}  // namespace fg
