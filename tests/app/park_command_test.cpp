// The command plays the park and prints it; bad level images stop it with the file's name.
#include <gtest/gtest.h>
#include "fg_build_paths.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "runtime/image/texture2d.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;
using fg::testing::ReadBytes;

// Builds a run command whose save lives in the test's own directory: runs sharing a TempDir
// continue from one save, and tests do not disturb each other. The single quotes protect the paths
// from the shell.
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
  EXPECT_NE(run.output.find("ticket booth   level 1  next -     stock -"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("prize wheel: no offer\n"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("level images are shipped"), std::string::npos) << run.output;
  // Past the shipped images a level reuses one, and says which.
  run = RunShell(Park(dir, "--seconds 0.1 --level 99"));
  EXPECT_NE(run.output.find("park: level 99 (Game/levels/level03)\n"
                            "  (3 level images are shipped: level 99 replays the image of level 3)\n"),
            std::string::npos) << run.output;
  // --level is for one run: the saved level is still the first.
  run = RunShell(Park(dir, "--seconds 0.1"));
  EXPECT_NE(run.output.find("park: level 1 (Game/levels/level01)"), std::string::npos)
      << run.output;
  EXPECT_NE(RunShell(Park(dir, "--seconds 0.1 --level 0")).status, 0);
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

TEST(ParkCommand, TheAutopilotPlaysTheLevelToItsEndAndTellsItsTally) {
  TempDir dir;
  ASSERT_EQ(RunShell(Park(dir, "--seconds 0")).status, 0);
  ASSERT_EQ(RunShell("sqlite3 '" + dir.File("save.db") +
                     "' \"INSERT OR REPLACE INTO prefs VALUES ('GoldPoint', 100000)\"")
                .status,
            0);
  // Level 1 ends after about 300 s of game time.
  const auto run = RunShell(Park(dir, "--autopilot --levels 1 --seconds 1200"));
  ASSERT_EQ(run.status, 0) << run.output;
  const auto opened = RunShell("sqlite3 '" + dir.File("save.db") +
                               "' \"SELECT count(*) FROM prefs WHERE key LIKE '%IsActiveBool' AND "
                               "value = 'True'\"");
  EXPECT_EQ(opened.output, "6\n");
  const auto level = RunShell("sqlite3 '" + dir.File("save.db") +
                              "' \"SELECT value FROM prefs WHERE key = 'LevelNum'\"");
  EXPECT_EQ(level.output, "2\n") << "the next-level button was pressed";
  // The tally of level 1: its end, the money, the visitors, each cell opened with its time.
  const size_t tally = run.output.find("\nautopilot:\nlevel 1: ended after ");
  ASSERT_NE(tally, std::string::npos) << run.output;
  for (const char* part : {"; money earned ", ", spent ", "; visitors served ", " s  opened coffee stand 0_3",
                           " s  opened Ferris wheel 5_4"})
    EXPECT_NE(run.output.find(part, tally), std::string::npos) << part << " in:\n" << run.output;
  EXPECT_EQ(run.output.find("level 2:", tally), std::string::npos) << run.output;
  // A rich purse levels buildings up five times in a level, and no more.
  int levelUps = 0;
  for (size_t at = run.output.find("  levelled ", tally); at != std::string::npos;
       at = run.output.find("  levelled ", at + 1))
    ++levelUps;
  EXPECT_EQ(levelUps, 5) << run.output;
  // Not a terminal: no live progress line.
  EXPECT_EQ(run.output.find('\r'), std::string::npos);
  // The park of the level played, as it stood at its end, every building open; then the level
  // the save goes on with.
  for (const char* line :
       {"park: level 1 (Game/levels/level01)", "\nticket booth   level 1  next -     stock -      queues ",
        "\ncoffee stand   level ", "\nbear stand     level ", "\nballoon stand  level ", "\ncarousel       level ",
        "\nFerris wheel   level ", "\nwarehouse      level ", "\nprize wheel: ", "\nvisitors in park: ",
        "\nvisitors served: ", "\nnext: level 2, saved to play on\n"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " missing in:\n" << run.output;
  for (const char* ride : {"\ncarousel       level ", "\nFerris wheel   level "}) {
    const size_t at = run.output.find(ride);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string row = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
    EXPECT_NE(row.find("  riders "), std::string::npos) << row;
  }
  EXPECT_NE(RunShell(Park(dir, "--seconds 1 --levels 2")).status, 0) << "--levels needs --autopilot";
  EXPECT_NE(RunShell(Park(dir, "--autopilot --seconds 1 --levels 0")).status, 0);
}

// On a terminal one progress line is redrawn in place while the autopilot plays.
TEST(ParkCommand, TheAutopilotRedrawsItsProgressLineOnATerminal) {
  // The pipe that RunShell reads is not a terminal, so script(1) has to provide one; without it
  // the test is skipped rather than failed.
  if (RunShell("command -v script >/dev/null").status != 0) GTEST_SKIP() << "no script(1) for a pty";
  TempDir dir;
  // With -e, script passes on the command's exit status, and its own recording goes to /dev/null.
  // Park quotes with single quotes, which leaves the double quotes free to wrap the whole command.
  const auto run = RunShell("script -qec \"" + Park(dir, "--autopilot --seconds 5") + "\" /dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\rlevel 1  game 0.0 s  money 0  garbage "), std::string::npos)
      << run.output;
  // The sequence \033[K erases to the end of the line, so a shorter progress line leaves no tail
  // of a longer one.
  EXPECT_NE(run.output.find(" open\033[K"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\r\033[Kscene: SLGLoad"), std::string::npos) << "cleared at the end";
}

// A level without garbage cannot end: the autopilot says so once and plays to --seconds.
TEST(ParkCommand, TheAutopilotSaysWhenALevelHasNoGarbage) {
  TempDir dir;
  const std::filesystem::path content = dir.path() / "content";
  // The content is copied because the test edits a prefab, and the shared directory must stay as
  // it is for other tests.
  std::filesystem::copy(FG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::string group = (content / "Game/prefabs/group/group01.json").string();
  auto park = nlohmann::json::parse(fg::testing::ReadBytes(group));
  auto& children = park["objects"][0]["children"];
  // The loop has no increment of its own: erase returns the element after the removed one, and a
  // kept child steps on by one. Searching the dumped text also finds a GarbageItem nested deep
  // inside a child.
  for (auto it = children.begin(); it != children.end();)
    it = it->dump().find("\"GarbageItem\"") != std::string::npos ? children.erase(it) : it + 1;
  WriteBytes(group, park.dump());
  const auto run = RunShell("FAIRGROUND_CONTENT='" + content.string() + "' " +
                            Park(dir, "--autopilot --seconds 30"));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string line =
      "autopilot: level 1 has no garbage, so it cannot end; playing on until the time runs out";
  const size_t at = run.output.find(line);
  EXPECT_NE(at, std::string::npos) << run.output;
  // Searching from one past the first match finds a second copy only. Had the first search failed,
  // npos + 1 wraps to 0 and this merely searches from the start.
  EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said once";
  EXPECT_NE(run.output.find("game time: 30.00 s"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("level 1: not ended after 30.0 s"), std::string::npos) << run.output;
}

// The content folder is found around the program, as an installed tree lays it out
// (<prefix>/bin/fairground, <prefix>/share/fairground/content): a copied tree plays its own copy
// of the content, not the build's; FAIRGROUND_CONTENT still wins; a folder that is not there is
// named.
TEST(ParkCommand, AMovedTreeFindsItsOwnContentAndTheEnvironmentWins) {
  TempDir dir;
  const std::filesystem::path prefix = dir.path() / "moved";
  std::filesystem::create_directories(prefix / "bin");
  // A hard link, where the file system allows, saves copying the program.
  std::error_code linked;
  std::filesystem::create_hard_link(FG_APP_PATH, prefix / "bin/fairground", linked);
  if (linked) std::filesystem::copy_file(FG_APP_PATH, prefix / "bin/fairground");
  const std::filesystem::path content = prefix / "share/fairground/content";
  std::filesystem::create_directories(content.parent_path());
  std::filesystem::copy(FG_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  const std::string moved = (prefix / "bin/fairground").string();
  const std::string run = " run --seconds 0.1 --save '" + dir.File("save.db") + "' 2>&1";
  struct Case {
    std::string environment;
    bool withoutScene;  // the moved content's park scene removed
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"", false, 0, "park: level 1 (Game/levels/level01)"},
      {"", true, 1, "the park scene could not be loaded"},
      {"FAIRGROUND_CONTENT='" + std::string(FG_CONTENT_DIR) + "' ", true, 0, "park: level 1"},
      {"FAIRGROUND_CONTENT='" + dir.File("nowhere") + "' ", true, 1,
       "fairground: no content folder at '" + dir.File("nowhere") + "'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment + (c.withoutScene ? "without the scene" : "with the scene"));
    if (c.withoutScene) std::filesystem::remove(content / "Scenes/SLGLoad.json");
    const auto out = RunShell("env -u FAIRGROUND_CONTENT " + c.environment + "timeout 20 '" +
                              moved + "'" + run);
    EXPECT_EQ(out.status, c.status) << out.output;
    EXPECT_NE(out.output.find(c.says), std::string::npos) << out.output;
  }
}

TEST(ParkCommand, APlainRunShowsVisitorsComingInAndQueueing) {
  TempDir dir;
  const auto run = RunShell(Park(dir, "--seconds 40"));
  ASSERT_EQ(run.status, 0) << run.output;
  const size_t at = run.output.find("\nvisitors in park: ");
  ASSERT_NE(at, std::string::npos) << run.output;
  // 19 is the length of the searched label with its leading newline, so atoi starts at the number
  // and stops at the first character that is not a digit.
  EXPECT_GT(std::atoi(run.output.c_str() + at + 19), 0) << run.output;
  // A row with three empty queues would contain this text; the trailing space ends the third
  // number.
  EXPECT_EQ(run.output.find("queues 0,0,0 "), std::string::npos) << run.output;
}

int VisitorsInPark(const std::string& output) {
  const size_t at = output.find("\nvisitors in park: ");
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + 19);
}

// A tuning file plays the run with its values, the recording keeps it for the replay, and a
// refused file stops the run naming it.
TEST(ParkCommand, ATuningFileChangesTheRunAndItsRecordingReplaysWithIt) {
  TempDir dir;
  WriteBytes(dir.File("busy.json"), R"({"park": {"NPCCreateTime": 2}})");
  const auto plain = RunShell(Park(dir, "--seconds 40"));
  const auto tuned = RunShell(std::string(FG_APP_PATH) + " run --save '" + dir.File("tuned.db") +
                              "' --seconds 40 --tuning '" + dir.File("busy.json") + "' --record '" +
                              dir.File("run.rec") + "' 2>&1");
  ASSERT_EQ(plain.status, 0) << plain.output;
  ASSERT_EQ(tuned.status, 0) << tuned.output;
  // A visitor every 2 s instead of the scene's slower waves.
  EXPECT_GT(VisitorsInPark(tuned.output), 2 * VisitorsInPark(plain.output)) << tuned.output;
  EXPECT_NE(ReadBytes(dir.File("run.rec")).find("\ntuning {"), std::string::npos);
  std::filesystem::remove(dir.File("busy.json"));  // the recording carries the values
  const auto replay = RunShell(std::string(FG_APP_PATH) + " replay '" + dir.File("run.rec") + "' 2>&1");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_NE(replay.output.find("replay matches the recording"), std::string::npos) << replay.output;

  WriteBytes(dir.File("bad.json"), R"({"park": {"NoSuchField": 1}})");
  const auto refused = RunShell(Park(dir, "--seconds 1 --tuning '" + dir.File("bad.json") + "'"));
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("bad.json"), std::string::npos) << refused.output;
  EXPECT_NE(refused.output.find("NoSuchField"), std::string::npos) << refused.output;
}

TEST(ParkCommand, LevelImagesThatCannotBeBuiltAreNamed) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Scenes");
  std::filesystem::create_directories(dir.path() / "levels");
  WriteBytes(dir.File("levels/damaged.png"), "\x89PNG but not really");
  // A good image of one road cell, without a start cell.
  const auto saved = fg::Texture2D(1, 1, {{128, 128, 128, 255}}).SavePng(dir.File("levels/flat.png"));
  ASSERT_TRUE(saved) << saved.error().message;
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
  auto run = RunShell(Park(dir, "--verbose --seconds 0.5 --remote-config '" + dir.File("remote.json") + "'"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(dir.File("remote.json") + ": not JSON: "), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("analytics client: initialize"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("park: level 1"), std::string::npos) << run.output;
}

}  // namespace
