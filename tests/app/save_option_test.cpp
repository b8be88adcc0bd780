// The command's save file: chosen by --save or FAIRGROUND_SAVE, refused when damaged.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "runtime/prefs/preference_store.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;

// Starts very short games through a shell and checks which save file they use and how they stop
// when it cannot be used. Each test prepares a file or folder, appends --save or sets
// FAIRGROUND_SAVE, then looks at the exit status, the message and the file afterwards. "frames:"
// in the output serves as the sign that a game was played, so its absence shows that the refusal
// came first. Stores opened by a test are closed before the run unless the lock itself is being
// tested.
std::string ShortRun() { return std::string(FG_APP_PATH) + " run --seconds 0.1"; }

TEST(SaveOption, OptionWinsOverEnvironmentAndMakesAReadableSave) {
  TempDir dir;
  const std::string chosen = dir.File("chosen.db");
  const std::string env = dir.File("env.db");
  auto run = RunShell("FAIRGROUND_SAVE='" + env + "' " + ShortRun() + " --save '" + chosen + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("save: " + chosen), std::string::npos) << run.output;
  // Not just unused but never created: the losing path must not be opened at all.
  EXPECT_FALSE(std::filesystem::exists(env));
  // Reads the file with the separate sqlite3 tool, which has to be installed, so the check does
  // not rely on the game's own reader.
  EXPECT_EQ(RunShell("sqlite3 '" + chosen + "' 'SELECT count(*) FROM prefs'").status, 0);

  run = RunShell("FAIRGROUND_SAVE='" + env + "' " + ShortRun() + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::exists(env));
}

TEST(SaveOption, DamagedOrUnopenableSaveStopsTheCommandUntouched) {
  TempDir dir;
  const std::string damaged = dir.File("damaged.db");
  fg::testing::WriteBytes(damaged, "SQLite format 3 but truncated and scribbled over");
  const std::string one_byte = dir.File("one_byte.db");  // SQLite alone would write over it
  fg::testing::WriteBytes(one_byte, "x");
  // The third path lies in folders that do not exist, so the save can be neither opened nor
  // created there.
  for (const std::string& path : {damaged, one_byte, dir.File("no/dir/save.db")}) {
    const auto run = RunShell(ShortRun() + " --save '" + path + "' 2>&1");
    EXPECT_NE(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("fairground: save file '" + path + "'"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames:"), std::string::npos) << "the game ran: " << run.output;
  }
  EXPECT_EQ(ReadBytes(damaged), "SQLite format 3 but truncated and scribbled over");
  EXPECT_EQ(ReadBytes(one_byte), "x");
}

TEST(SaveOption, ASaveInUseOrFailingToKeepProgressMakesTheCommandFail) {
  TempDir dir;
  const std::string busy = dir.File("busy.db");
  {
    // Must stay open across the run; the lock goes when this block ends.
    auto other = fg::testing::OpenOrFail(busy);  // another game on that save
    ASSERT_TRUE(other);
    const auto run = RunShell(ShortRun() + " --save '" + busy + "' 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("save file is in use by another process"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("frames:"), std::string::npos) << "the game ran: " << run.output;
  }

  // A save that can take no more bytes, as on a full disk: the game's first write fails (the
  // file-size limit's signal would kill it mid-write) and stops the run; the save stays good.
  const std::string full = dir.File("full.db");
  {
    auto made = fg::testing::OpenOrFail(full);
    ASSERT_TRUE(made);
    made->SetInt("GoldPoint", 77);
  }
  // The limit of one block stops writing, not reading, so the save still opens and the failure
  // comes at the first write.
  const auto run = RunShell("ulimit -f 1; " + ShortRun() + " --save '" + full + "' 2>&1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("fairground: save file '" + full + "': cannot write"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("progress would not be kept"), std::string::npos) << run.output;
  auto after = fg::testing::OpenOrFail(full);
  ASSERT_TRUE(after);
  // The earlier value must survive the failed write.
  EXPECT_EQ(after->GetInt("GoldPoint"), 77);
}

// As root, without the capability that writes past permissions, so that a read-only folder
// is read-only to the game.
std::string AsUser() {
  // Root ignores permission bits through these capabilities. A program started by root regains
  // only what the bounding set allows, so removing them there is enough. The trailing space
  // separates the prefix from the command.
  return geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
}

TEST(SaveOption, AReadOnlyFolderIsReportedAsOneTheSaveCannotBeWrittenIn) {
  TempDir dir;
  const std::filesystem::path folder = dir.path() / "locked";
  std::filesystem::create_directory(folder);
  const std::string existing = (folder / "save.db").string();
  {
    ASSERT_TRUE(fg::testing::OpenOrFail(existing));
  }
  // Read and execute let the folder be listed and entered, but nothing can be created in it. That
  // stops the existing save too, although the file itself was not made read-only.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  for (const std::string& path : {existing, (folder / "new.db").string()}) {
    const auto run = RunShell(AsUser() + ShortRun() + " --save '" + path + "' 2>&1");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("fairground: save file '" + path + "': cannot be written: its "
                              "folder '" + folder.string() + "' is read-only"),
              std::string::npos)
        << run.output;
  }
  // Restores write access so that the folder's contents can be deleted. The loop uses only
  // non-fatal checks; a fatal one would return early and skip this line.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace
