// The command plays the park and prints it; bad level images stop it with the file's name.
#include <gtest/gtest.h>
#include "fg_build_paths.h"

#include <cstdlib>
#include <filesystem>

#include "runtime/image/texture2d.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

std::string Park(const TempDir& dir, const std::string& args) {
  return std::string(FG_APP_PATH) + " run --save '" + dir.File("save.db") + "' " + args + " 2>&1";
}

TEST(ParkCommand, PrintsTheParkOfTheChosenLevelAndTheMoney) {
  TempDir dir;
  auto run = RunShell(Park(dir, "--seconds 0.5 --level 2"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("park: level 2 (Game/levels/level02)"), std::string::npos)
      << run.output;
  // The start cell with the worker on it, below the ticket booth.
  EXPECT_NE(run.output.find("T . .\n      S@\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("money: 0"), std::string::npos) << run.output;
  // Each building's level and next level-up price; no prize wheel is on offer yet.
  EXPECT_NE(run.output.find("ticket     level 1  next -     stock -"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("prize wheel: no offer\n"), std::string::npos) << run.output;
  // --level is for one run: the saved level is still the first.
  run = RunShell(Park(dir, "--seconds 0.1"));
  EXPECT_NE(run.output.find("park: level 1 (Game/levels/level01)"), std::string::npos)
      << run.output;
  EXPECT_NE(RunShell(Park(dir, "--level 0")).status, 0);
  // A saved level below 1 is the first.
  ASSERT_EQ(RunShell("sqlite3 '" + dir.File("save.db") +
                     "' \"INSERT OR REPLACE INTO prefs VALUES ('LevelNum', -5)\"")
                .status,
            0);
  run = RunShell(Park(dir, "--seconds 0.1"));
  EXPECT_NE(run.output.find("park: level 1 (Game/levels/level01)"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("level number -5 under 'LevelNum' is below 1: playing level 1"),
            std::string::npos)
      << run.output;
}

TEST(ParkCommand, TheScriptedPlayerPaysThePadsThroughThePointer) {
  TempDir dir;
  ASSERT_EQ(RunShell(Park(dir, "--seconds 0")).status, 0);
  ASSERT_EQ(RunShell("sqlite3 '" + dir.File("save.db") +
                     "' \"INSERT OR REPLACE INTO prefs VALUES ('GoldPoint', 100000)\"")
                .status,
            0);
  const auto run = RunShell(Park(dir, "--seconds 300 --autoplay"));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string map = run.output.substr(0, run.output.find("key:"));
  EXPECT_EQ(map.find('$'), std::string::npos) << "a pad is left: " << run.output;
  const auto opened = RunShell("sqlite3 '" + dir.File("save.db") +
                               "' \"SELECT count(*) FROM prefs WHERE key LIKE '%IsActiveBool' AND "
                               "value = 'True'\"");
  EXPECT_EQ(opened.output, "6\n");
  // A line per open building with its next level-up price, the warehouse's boxes, the prize
  // wheel's offer, and the visitors; the rides tell their riders.
  for (const char* line :
       {"\nticket     level 1  next -     stock -      queues ",
        "\ncoffee     level 1  next 150   stock ", "\nbear       level 1  next 300   stock ",
        "\nbaloon     level 1  next 450   stock ", "\nmuma       level 1  next 700   stock ",
        "\nmotianlun  level 1  next 1200  stock ", "\ncangKu     level 1  next 250   boxes coffee ",
        "\nprize wheel: ", "\nvisitors in park: ", "\nvisitors served: "})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in:\n" << run.output;
  for (const char* ride : {"\nmuma       level 1", "\nmotianlun  level 1"}) {
    const size_t at = run.output.find(ride);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string row = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
    EXPECT_NE(row.find("  riders "), std::string::npos) << row;
  }
}

TEST(ParkCommand, APlainRunShowsVisitorsComingInAndQueueing) {
  TempDir dir;
  const auto run = RunShell(Park(dir, "--seconds 40"));
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t at = run.output.find("\nvisitors in park: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  EXPECT_GT(std::atoi(run.output.c_str() + at + 19), 0) << run.output;
  EXPECT_EQ(run.output.find("queues 0,0,0 "), std::string::npos) << run.output;
}

TEST(ParkCommand, LevelImagesThatCannotBeBuiltAreNamed) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Scenes");
  std::filesystem::create_directories(dir.path() / "levels");
  WriteBytes(dir.File("levels/damaged.png"), "\x89PNG but not really");
  // A good image of one road cell, without a start cell.
  std::string error;
  ASSERT_TRUE(
      fg::Texture2D(1, 1, {{128, 128, 128, 255}}).SavePng(dir.File("levels/flat.png"), &error))
      << error;
  const std::pair<const char*, const char*> cases[] = {
      {"levels/missing", "levels/missing.png"},
      {"levels/damaged", "levels/damaged.png"},
      {"levels/flat", "'levels/flat' has no start cell"},
  };
  for (auto [image, message] : cases) {
    WriteBytes(dir.File("Scenes/SLGLoad.json"), std::string(R"({"objects": [
                 {"name": "Files", "components": [{"type": "FileConfig",
                   "fields": {"level_file": [")") + image +
                                                    R"("]}}]},
                 {"name": "Level", "components": [{"type": "LevelInfoConfig"}]},
                 {"name": "Creator", "components": [{"type": "RandomLevelCreator"}]}]})");
    auto run =
        RunShell("FAIRGROUND_CONTENT='" + dir.path().string() + "' " + Park(dir, "--seconds 1"));
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << image << ": " << run.output;
    EXPECT_EQ(run.output.find("frames:"), std::string::npos) << image << ": " << run.output;
  }
}

}  // namespace

namespace {

TEST(ParkCommand, ABadRemoteConfigurationIsNamedAndTheParkPlaysOn) {
  TempDir dir;
  WriteBytes(dir.File("remote.json"), "{\"HiddenItem\": ");
  auto run = RunShell(Park(dir, "--seconds 0.5 --remote-config '" + dir.File("remote.json") + "'"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(dir.File("remote.json") + ": not JSON: "), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("analytics client: initialize"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("park: level 1"), std::string::npos) << run.output;
}

}  // namespace
