// The command's save file: chosen by --save or FAIRGROUND_SAVE, refused when damaged.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/prefs/preference_store.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;

// Plays the game for a tenth of a second on various save files and checks the exit status, the
// printed text and what is on disk. App returns the command without a redirect, so that a test can
// put an environment variable before it and --save after it. Where a save must be refused up
// front, the absence of "frames:" in the output shows that the game never ran. The cases are the
// choice of file, files that cannot be opened, a save in use, and one that takes no writes.
std::string App() { return std::string(FG_APP_PATH) + " run --seconds 0.1"; }

TEST(SaveOption, OptionWinsOverEnvironmentAndMakesAReadableSave) {
  TempDir dir;
  const std::string chosen = dir.File("chosen.db");
  const std::string env = dir.File("env.db");
  auto run = RunShell("FAIRGROUND_SAVE='" + env + "' " + App() + " --save '" + chosen + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("save: " + chosen), std::string::npos) << run.output;
  EXPECT_FALSE(std::filesystem::exists(env));
  // Needs the sqlite3 tool on the path. It succeeds only if the file is a database with a prefs
  // table; an empty table would pass too.
  EXPECT_EQ(RunShell("sqlite3 '" + chosen + "' 'SELECT count(*) FROM prefs'").status, 0);

  // The first run left no file at env, so the one found now comes from this run.
  run = RunShell("FAIRGROUND_SAVE='" + env + "' " + App() + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(env));
}

TEST(SaveOption, DamagedOrUnopenableSaveStopsTheCommandUntouched) {
  TempDir dir;
  const std::string damaged = dir.File("damaged.db");
  // Begins like a real database, but SQLite's header has a zero byte after "format 3" where this
  // has a space.
  fg::testing::WriteBytes(damaged, "SQLite format 3 but truncated and scribbled over");
  // The first path exists with bad content; the second lies in a folder that does not exist, so no
  // file can be created there.
  for (const std::string& path : {damaged, dir.File("no/dir/save.db")}) {
    const auto run = RunShell(App() + " --save '" + path + "' 2>&1");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fairground: save file '" + path + "'"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames:"), std::string::npos) << "the game ran: " << run.output;
  }
  EXPECT_EQ(ReadBytes(damaged), "SQLite format 3 but truncated and scribbled over");
}

TEST(SaveOption, ASaveInUseOrFailingToKeepProgressMakesTheCommandFail) {
  TempDir dir;
  const std::string busy = dir.File("busy.db");
  {
    // The scope keeps the other store, and with it the lock, alive until the command has ended.
    std::string error;
    auto other = fg::PreferenceStore::Open(busy, &error);  // another game on that save
    ASSERT_TRUE(other) << error;
    const auto run = RunShell(App() + " --save '" + busy + "' 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("save file is in use by another process"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames:"), std::string::npos) << "the game ran: " << run.output;
  }

  // A save that takes no more writes, as a full disk: the game's first write stops the run.
  const std::string full = dir.File("full.db");
  // The table is already there, so the save can be opened; the trigger then aborts each insert,
  // and the failure comes at a write. The SQL stands in double quotes for the shell because it
  // holds single quotes itself.
  ASSERT_EQ(RunShell("sqlite3 '" + full +
                     "' \"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                     " CREATE TRIGGER full BEFORE INSERT ON prefs"
                     " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END\"")
                .status,
            0);
  const auto run = RunShell(App() + " --save '" + full + "' 2>&1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("fairground: save file '" + full + "': cannot write"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("progress would not be kept"), std::string::npos) << run.output;
}

}  // namespace
