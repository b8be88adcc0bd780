// `fairground tuning show`: every field with its name, unit, range and value, and a file's
// values over the park's own.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <string>

#include "persistence/shop_game_data.h"
#include "support/temp_dir.h"
#include "tooling/scene_tuning.h"
#include "tooling/tuning_file.h"

namespace {

using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

fg::testing::CommandOutput Tuning(const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " tuning show " + args + " 2>&1");
}

// The line of a field within the block that `header` opens.
std::string FieldLine(const std::string& output, const std::string& header, const std::string& field) {
  // The header must fill a whole line, so "park" does not match inside a longer one. The space
  // after the field name likewise keeps a name from matching another that merely begins with it.
  const size_t block = output.find("\n" + header + "\n");
  if (block == std::string::npos) return {};
  const size_t at = output.find("\n  " + field + " ", block + 1);
  if (at == std::string::npos) return {};
  // `at` is the newline before the line, so the text starts one further on. With newlines at 10
  // and 40, substr(11, 29) takes 11 to 39. If no newline follows, the count becomes huge and
  // substr stops at the end of the output.
  return output.substr(at + 1, output.find('\n', at + 1) - at - 1);
}

TEST(TuningCommand, ShowsEveryFieldWithItsNameUnitRangeAndTheParksValue) {
  const auto run = Tuning("");
  ASSERT_EQ(run.status, 0) << run.output;
  // The expected values are read here through the library, not written into the test, so they
  // follow the scene when its tuning changes.
  auto config = fg::ReadSceneTuning();
  ASSERT_TRUE(config) << config.error().ToString();
  for (const fg::TuningField& f : fg::TuningFile::ParkFields()) {
    const std::string line = FieldLine(run.output, "park", f.name);
    EXPECT_NE(line.find(f.display), std::string::npos) << f.name << ": " << line;
    EXPECT_NE(line.find(std::string(" ") + f.unit + " "), std::string::npos) << line;
  }
  for (fg::buildingType kind : fg::TuningFile::Kinds()) {
    const std::string header = "shops." + fg::ToString(kind) + ": " + fg::DisplayName(kind);
    for (const fg::TuningField& f : fg::TuningFile::ShopFields()) {
      const std::string line = FieldLine(run.output, header, f.name);
      EXPECT_NE(line.find(f.display), std::string::npos) << header << " " << f.name << "\n" << run.output;
      char value[32];
      // The leading space is part of the expected text because the substr below starts at the
      // line's last space. An integer field prints as " 120", another as " 1.5"; the value must be
      // the last word on the line.
      std::snprintf(value, sizeof value, f.integer ? " %.0f" : " %g",
                    f.Read(*config.value()->shopDataDic.at(kind)));
      EXPECT_EQ(line.substr(line.rfind(' ')), value) << line;
    }
  }
  EXPECT_NE(FieldLine(run.output, "park", "NPCCreateTime").find(" 2 to 3600 "), std::string::npos);
  // The star marks a value that came from a file, and this run was given none.
  EXPECT_EQ(run.output.find(" *"), std::string::npos) << "no value from a file";
}

TEST(TuningCommand, AFilesValuesShowOverTheParksAndItsFaultsListTheValidNames) {
  TempDir dir;
  const std::string file = dir.File("t.json");
  // Just three values are set, so the rest, such as the coffee stand's row checked below, must
  // stay unmarked.
  WriteBytes(file, R"({"park":{"NPCCreateTime":4},"shops":{"bear":{"unlockPrice":120,"buyTime":1.5}}})");
  const auto run = Tuning("--tuning '" + file + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("tuning: " + file + " over the park's own"), std::string::npos);
  const std::string bear = "shops.bear: bear stand";
  const std::pair<std::string, std::string> shown[] = {
      {FieldLine(run.output, "park", "NPCCreateTime"), " 4 *"},
      {FieldLine(run.output, bear, "unlockPrice"), " 120 *"},
      {FieldLine(run.output, bear, "buyTime"), " 1.5 *"},
  };
  // Taking the smaller size keeps the subtraction from wrapping below zero when a line is shorter
  // than its ending. An empty line then compares as "" and fails with a message instead of
  // throwing.
  for (const auto& [line, end] : shown)
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), end.size())), end) << line;
  // Another kind's row is the park's own.
  EXPECT_EQ(FieldLine(run.output, "shops.coffee: coffee stand", "unlockPrice").find(" *"),
            std::string::npos);

  // The expected lists of known names break off after the first entries, so a name added at the
  // end does not disturb these cases.
  const std::pair<const char*, const char*> refused[] = {
      {R"({"park":{"speed":1}})", "park.speed: unknown field (known: NPCMoveTimeOut, NPCCreateTime,"},
      {R"({"shops":{"dragon":{}}})",
       "shops.dragon: unknown building kind (known: ticket (ticket booth), coffee (coffee stand),"},
      {R"({"shops":{"muma":{"seats":1}}})", "shops.muma.seats: unknown field (known: itemCountMax,"},
      {R"({"visitors":{}})", "visitors: unknown field (park or shops)"},
  };
  // The same path is rewritten for each case, and each message must begin with that path and then
  // the place of the fault within the file.
  for (const auto& [text, message] : refused) {
    WriteBytes(file, text);
    const auto bad = Tuning("--tuning '" + file + "'");
    EXPECT_EQ(bad.status, 1) << text << ": " << bad.output;
    EXPECT_NE(bad.output.find(file + ": " + message), std::string::npos) << bad.output;
  }
}

}  // namespace
