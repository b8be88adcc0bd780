// `fairground save export / import / show`: the save as JSON and back, all or nothing.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "persistence/save_json.h"
#include "runtime/prefs/preference_store.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace {

using fg::PreferenceStore;
using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

// Runs the built program's save subcommands through a shell and judges them by exit status,
// printed text and what is left on disk. A test typically fills a store with MakeSave, takes its
// Content, runs a command through Save, then compares Content again and lists the Backups. An open
// store locks its save, so the helpers let go of theirs before returning; a test that kept one
// open would make the next command fail as "in use". Save folds standard error into the output so
// that error messages can be searched, and args reaches the shell as it is, so callers quote their
// own paths.
fg::testing::CommandOutput Save(const std::string& save, const std::string& args) {
  return RunShell(std::string(FG_APP_PATH) + " save --save '" + save + "' " + args + " 2>&1");
}

// The save's whole content, as its JSON.
std::string Content(const std::string& path) {
  // The store lives only for this call, so its lock is gone before a test starts the next command.
  // A store that does not open gives an empty string.
  auto store = fg::testing::OpenOrFail(path);
  return store ? fg::SaveJson::Write(store->Entries()) : std::string();
}

// A played save: money, a levelled and stocked coffee stand, the level number and the mute flag.
void MakeSave(const std::string& path, int gold) {
  auto store = fg::testing::OpenOrFail(path);
  // A fatal assertion returns from this helper only; the calling test carries on, and its later
  // checks then fail on a save that was never filled.
  ASSERT_TRUE(store);
  store->SetInt("GoldPoint", gold);
  store->SetString("coffeeIsActiveBool", "True");
  store->SetInt("coffeelevel", 2);
  // Exports of this save are imported again, so the values must pass the import's own checks: nine
  // items fit the 14 that a coffee stand holds at level 2.
  store->SetInt("coffeeitemCount", 9);
  store->SetInt("LevelNum", 3);
  store->SetString("IsMuteSoundEffctBool", "False");
}

// Matches ".backup" anywhere in the name, so a leftover such as a partly written backup with a
// longer suffix counts too. Directory order is unspecified, which does not matter to callers that
// expect no entry or a single one.
std::vector<std::string> Backups(const TempDir& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".backup") != std::string::npos)
      out.push_back(e.path().string());
  return out;
}

TEST(SaveCommand, ExportThenImportGivesTheSameSaveAndKeepsABackupOfTheOld) {
  TempDir dir;
  const std::string a = dir.File("a.db"), b = dir.File("b.db"), json = dir.File("a.json");
  MakeSave(a, 1234);
  MakeSave(b, 99);
  {
    // Gives b a key that a lacks, so that an import which merged instead of replacing would leave
    // it behind. The temporary store closes at the end of the statement, freeing b for the
    // commands below.
    fg::testing::OpenOrFail(b)->SetInt("bearlevel", 3);
  }
  const std::string old_b = Content(b);
  auto run = Save(a, "export '" + json + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // Pins the layout as well as the value: two spaces of indent for each level, with the type name
  // as the key inside each entry.
  EXPECT_NE(ReadBytes(json).find("\"GoldPoint\": {\n      \"int\": 1234"), std::string::npos)
      << ReadBytes(json);

  run = Save(b, "import '" + json + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Content(b), Content(a));
  const auto backups = Backups(dir);
  ASSERT_EQ(backups.size(), 1u) << run.output;
  // The backup must hold b as it was before the import, with its 99 gold and bearlevel, not the
  // newly imported content.
  EXPECT_EQ(Content(backups[0]), old_b);

  run = Save(b, "show");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("GoldPoint"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("bearlevel"), std::string::npos) << run.output;

  // A second import replaces the one backup with the save it replaced.
  const std::string imported = Content(b);
  run = Save(b, "import '" + json + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // Comparing the whole list checks both the exact name and that the second import added no
  // further backup beside the first.
  ASSERT_EQ(Backups(dir), (std::vector<std::string>{b + ".backup"})) << run.output;
  EXPECT_EQ(Content(b + ".backup"), imported);

  // --save after the subcommand, and "-" for standard output.
  const auto after = RunShell(std::string(FG_APP_PATH) + " save show --save '" + a + "' 2>&1");
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_NE(after.output.find("save: " + a + " ("), std::string::npos) << after.output;
  // Standard error is dropped here, not merged as Save does, because any message mixed into the
  // output would break the byte-for-byte comparison with the exported file.
  const auto out = RunShell(std::string(FG_APP_PATH) + " save export - --save '" + a + "' 2>/dev/null");
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.output, ReadBytes(json));
}

TEST(SaveCommand, AFileThatDoesNotMatchIsRefusedNamingTheFieldAndChangesNothing) {
  // Each row pairs a whole input file with a piece of the message it must cause. The numbers lie
  // just or far outside their type: 4294967296 is 2^32, too big for 32 bits signed or unsigned,
  // and 1e300 fits a double but not a float, whose largest value is about 3.4e38. In the last row
  // the enclosing objects count towards the depth together with the arrays.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "is not valid JSON"},
      {R"({"format":"fairground save","version":1,"values":{},"extra":1})", "extra: unknown field"},
      {R"({"format":"other","version":1,"values":{}})", "format:"},
      {R"({"format":"fairground save","version":2,"values":{}})", "version: is 2"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"int":"x"}}})",
       "values.G.int: is not an integer"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"int":4294967296}}})",
       "values.G.int: out of the 32-bit range"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"float":1e300}}})",
       "values.G.float: out of the float range"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"blob":1}}})",
       "values.G.blob: unknown type"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"int":1,"float":2}}})",
       "values.G: must be an object with one of"},
      {R"({"format":"fairground save","version":1,"values":{"G":{"int":[[[[[[[[[1]]]]]]]]]}}})",
       "nested more than 8 levels deep"},
  };
  TempDir dir;
  const std::string save = dir.File("s.db"), json = dir.File("in.json");
  MakeSave(save, 500);
  const std::string before = Content(save);
  for (const auto& [text, message] : cases) {
    WriteBytes(json, text);
    const auto run = Save(save, "import '" + json + "'");
    EXPECT_EQ(run.status, 1) << text << ": " << run.output;
    // The message must also name the input file, since the field path alone would not tell the
    // user which file to mend.
    EXPECT_NE(run.output.find(json + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << text << ": " << run.output;
  }
  // One comparison after the loop is enough to catch a change made by any row, as nothing in
  // between restores the save. No backup may exist either: a refusal has to come before the backup
  // is made.
  EXPECT_EQ(Content(save), before);
  EXPECT_TRUE(Backups(dir).empty());
}

// Well-formed files whose values the game would never have written: each is refused naming the
// key, and the save and its backup stay as they were. Ranges are the park's own tuning (the
// coffee stand: MaxLevel 5, 10 items at level 1 and 4 more per level).
TEST(SaveCommand, AnImportTheGameCouldNotHaveWrittenIsRefusedNamingTheKey) {
  // Each row is a fragment of the "values" object, spliced in behind a valid LevelNum by the loop
  // below. Capacity is 10 + 4 * (level - 1): 11 items fail at level 1, which also applies when the
  // file gives no coffeelevel, and 15 fail at level 2, which holds 14.
  const std::pair<const char*, const char*> cases[] = {
      {R"("Volume":{"float":0.5})", "values.Volume: not a key the game saves (its keys: GoldPoint,"},
      {R"("ticketlevel":{"int":2})", "values.ticketlevel: not a key the game saves"},
      {R"("GoldPoint":{"int":-1})", "values.GoldPoint: -1 is out of range (0 to 2147483647)"},
      {R"("GoldPoint":{"string":"100"})", "values.GoldPoint: is a string; must be an int"},
      {R"("GoldPoint":{"float":100})", "values.GoldPoint: is a float; must be an int"},
      {R"("LevelNum":{"int":0})", "values.LevelNum: 0 is out of range (1 to 2147483647)"},
      {R"("isNeedDefaultGold":{"int":2})", "values.isNeedDefaultGold: 2 is out of range (0 to 1)"},
      {R"("coffeelevel":{"int":0})", "values.coffeelevel: 0 is out of range (1 to 5"},
      {R"("coffeelevel":{"int":6})",
       "values.coffeelevel: 6 is out of range (1 to 5: the coffee stand's MaxLevel)"},
      {R"("coffeeitemCount":{"int":-3})", "values.coffeeitemCount: -3 is out of range"},
      {R"("coffeeitemCount":{"int":11})",
       "values.coffeeitemCount: 11 is more than the coffee stand holds at level 1 (0 to 10)"},
      {R"("coffeelevel":{"int":2},"coffeeitemCount":{"int":15})",
       "values.coffeeitemCount: 15 is more than the coffee stand holds at level 2 (0 to 14)"},
      {R"("coffeeIsActiveBool":{"string":"yes"})",
       "values.coffeeIsActiveBool: \"yes\" is not \"True\" or \"False\""},
      {R"("coffeeIsActiveBool":{"int":1})", "values.coffeeIsActiveBool: is an int; must be a string"},
      {R"("IsMuteSoundEffct":{"int":1})", "values.IsMuteSoundEffct: not a key the game saves"},
  };
  TempDir dir;
  const std::string save = dir.File("s.db"), json = dir.File("in.json");
  MakeSave(save, 500);
  // A first import that is taken keeps the one backup; the refused ones leave it as it is.
  WriteBytes(json, R"({"format":"fairground save","version":1,"values":{"GoldPoint":{"int":500},)"
                   R"("coffeelevel":{"int":5},"coffeeitemCount":{"int":26},)"
                   R"("coffeeIsActiveBool":{"string":" true "},"LevelNum":{"int":7}}})");
  // This import sits on the upper limits and must pass: level 5 holds 10 + 4 * 4 = 26 items. It
  // also shows that " true ", in lower case and with blanks around it, is accepted as a flag.
  auto run = Save(save, "import '" + json + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  // The two snapshots differ: the save now has LevelNum 7, while the backup still has the 3 from
  // MakeSave. A refused import that renewed the backup would therefore be noticed.
  const std::string before = Content(save), backup = Content(save + ".backup");
  for (const auto& [values, message] : cases) {
    // The valid LevelNum of 2 differs from the saved 7, so an import that applied good entries
    // before meeting the bad one would show in the final comparison. In the LevelNum row the key
    // occurs twice, and the expected message is about the second value, 0.
    WriteBytes(json, std::string(R"({"format":"fairground save","version":1,"values":{)") +
                         R"("LevelNum":{"int":2},)" + values + "}}");
    run = Save(save, "import '" + json + "'");
    EXPECT_EQ(run.status, 1) << values << ": " << run.output;
    EXPECT_NE(run.output.find(json + ": " + message), std::string::npos)
        << values << ": " << run.output;
    EXPECT_NE(run.output.find("the save is unchanged"), std::string::npos) << run.output;
  }
  EXPECT_EQ(Content(save), before);
  EXPECT_EQ(Backups(dir), (std::vector<std::string>{save + ".backup"}));
  EXPECT_EQ(Content(save + ".backup"), backup);
}

TEST(SaveCommand, ASaveInUseByAGameIsNeitherReadNorReplaced) {
  TempDir dir;
  const std::string save = dir.File("s.db"), json = dir.File("s.json");
  MakeSave(save, 7);
  // Exported before the lock is taken, so the import below gets a valid file and can be refused
  // only because the save is in use.
  ASSERT_EQ(Save(save, "export '" + json + "'").status, 0);
  auto game = fg::testing::OpenOrFail(save);  // holds the save's lock, as a game does
  ASSERT_TRUE(game);
  for (const std::string& args : {"export '" + dir.File("x.json") + "'", "import '" + json + "'",
                                  std::string("show")}) {
    const auto run = Save(save, args);
    EXPECT_EQ(run.status, 1) << args << ": " << run.output;
    EXPECT_NE(run.output.find("in use"), std::string::npos) << run.output;
  }
  // A refused export must not leave even an empty target file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.json")));
  EXPECT_TRUE(Backups(dir).empty());
}

// Export replaces a regular file only, and writes nothing through a name planted beside it.
TEST(SaveCommand, ExportNeverReplacesOrWritesThroughWhatIsNotARegularFile) {
  TempDir dir;
  const std::string save = dir.File("s.db"), victim = dir.File("victim.txt");
  MakeSave(save, 5);
  WriteBytes(victim, "keep me");
  std::filesystem::create_symlink(victim, dir.File("link.json"));
  std::filesystem::create_directory(dir.File("folder.json"));
  // Opening a named pipe for writing normally waits for a reader, and there is none here, so an
  // export that opened its target before checking its type would hang.
  ASSERT_EQ(mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
  const std::pair<const char*, const char*> refused[] = {
      {"link.json", "a symbolic link"}, {"folder.json", "a directory"}, {"pipe.json", "a named pipe"}};
  for (const auto& [name, what] : refused) {
    const auto run = Save(save, "export '" + dir.File(name) + "'");
    EXPECT_EQ(run.status, 1) << name << ": " << run.output;
    EXPECT_NE(run.output.find("'" + dir.File(name) + "' exists and is " + what), std::string::npos)
        << run.output;
  }
  // Both the type and the name must survive; a rename over the link or the pipe would have turned
  // it into a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.json")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.json")));
  EXPECT_TRUE(std::filesystem::is_fifo(dir.File("pipe.json")));

  // A link where an export's temporary file could go is left alone, and so is its target.
  std::filesystem::create_symlink(victim, dir.File("out.json.part"));
  const auto run = Save(save, "export '" + dir.File("out.json") + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadBytes(dir.File("out.json")).find("GoldPoint"), std::string::npos);
  EXPECT_EQ(ReadBytes(victim), "keep me");
  // The regular file it replaced is replaced whole, and nothing is left beside it.
  WriteBytes(dir.File("old.json"), std::string(100000, 'x'));
  // The old file is far longer than the export, so writing over it without truncating would leave
  // a tail of x characters. The save has not changed since out.json was written, so both exports
  // must be equal.
  ASSERT_EQ(Save(save, "export '" + dir.File("old.json") + "'").status, 0);
  EXPECT_EQ(ReadBytes(dir.File("old.json")), ReadBytes(dir.File("out.json")));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  // The eight entries are s.db, victim.txt, link.json, folder.json, pipe.json, out.json.part,
  // out.json and old.json. A file added to this test changes the count.
  EXPECT_EQ(files, 8u) << "no temporary file is left";
}

// An import that cannot write its backup (here a file-size limit, as on a full disk) fails
// cleanly: the save is unchanged and no empty or partial backup is left.
TEST(SaveCommand, AnImportThatCannotKeepItsBackupChangesNothingAndLeavesNoBackup) {
  TempDir dir;
  const std::string save = dir.File("s.db"), json = dir.File("in.json");
  MakeSave(save, 8);
  {
    auto store = fg::testing::OpenOrFail(save);
    // The values alone come to 100 * 60 = 6000 bytes, so a copy of the save cannot fit under the
    // limit set below.
    for (int i = 0; i < 100; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'v'));
  }
  WriteBytes(json, R"({"format":"fairground save","version":1,"values":{"LevelNum":{"int":1}}})");
  const std::string before = Content(save);
  // The limit counts blocks of 512 or 1024 bytes, depending on the shell, so it is 2048 or 4096
  // bytes, below 6000 either way. It is set in the same shell and inherited by the program. Exit
  // status 1 shows that the failed write was handled and did not kill the process by signal.
  const auto run = RunShell("ulimit -f 4; " + std::string(FG_APP_PATH) + " save --save '" + save +
                            "' import '" + json + "' 2>&1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot copy the save to"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the save is unchanged"), std::string::npos) << run.output;
  EXPECT_TRUE(Backups(dir).empty());
  EXPECT_EQ(Content(save), before);
}

}  // namespace
