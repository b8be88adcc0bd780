/*
 * Exercises a key-value store kept in an SQLite file or in memory: typed reads and writes,
 * reopening, refusal of unsuitable files, failed writes, copying, path lookup and survival of a
 * killed writer. The file tests work in a TempDir and mostly follow one cycle: open, set, close,
 * then open again or look at the file from outside with sqlite3 or as raw bytes. The close
 * matters, because an open store holds its file against a second open and against other programs.
 * A set that fails shows it in its return value, the log and writeError, and the tests compare
 * these with what a later read gives.
 */
#include "runtime/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

#include "runtime/core/log.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace fg {
namespace {

using testing::ReadBytes;
using testing::RunShell;
using testing::TempDir;
using testing::WriteBytes;

using testing::OpenOrFail;

// Why the save at `file` is refused; a save that opens fails the test.
std::string RefusalOf(const std::string& file) {
  // EXPECT_FALSE does not end the test, so a save that opens still returns an empty string, and
  // the caller's search for a message then fails as well.
  const auto opened = PreferenceStore::Open(file);
  EXPECT_FALSE(opened) << file;
  return opened ? std::string() : opened.error().message;
}

TEST(PreferenceStore, OneValuePerKeyAndDefaultsForMissingOrOtherTypes) {
  auto store = PreferenceStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("n", 7), 7);
  EXPECT_EQ(store->GetFloat("f"), 0.0f);
  EXPECT_EQ(store->GetString("s"), "");
  EXPECT_FALSE(store->HasKey("n"));

  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // before the minus sign is applied.
  store->SetInt("n", -2147483647 - 1);
  store->SetFloat("f", 0.1f);
  // The length 3 is passed because building the string from the literal alone would stop at the
  // zero byte and give just "a".
  store->SetString("s", std::string("a\0b", 3));
  EXPECT_EQ(store->GetInt("n", 7), -2147483647 - 1);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);  // exactly the float that was set
  EXPECT_EQ(store->GetString("s"), std::string("a\0b", 3));

  // Reading another type gives the default; writing another type replaces the value.
  EXPECT_EQ(store->GetFloat("n", 3.5f), 3.5f);
  EXPECT_EQ(store->GetString("n", "d"), "d");
  EXPECT_EQ(store->GetInt("s", 9), 9);
  // The text "12" looks like a number, yet GetInt must give its default 7: a value is not
  // converted between types on reading.
  store->SetString("n", "12");
  EXPECT_EQ(store->GetInt("n", 7), 7);
  EXPECT_EQ(store->GetString("n"), "12");
}

TEST(PreferenceStore, KeysAreDataNotSql) {
  auto store = PreferenceStore::OpenInMemory();
  // Pasted into the text of a statement, this key would close the quoted string and drop the
  // table. The second set and both reads show that the table is still there.
  const std::string nasty = "x'); DROP TABLE prefs; --";
  ASSERT_TRUE(store->SetInt(nasty, 1));
  ASSERT_TRUE(store->SetInt("x", 2));
  EXPECT_EQ(store->GetInt(nasty), 1);
  EXPECT_EQ(store->GetInt("x"), 2);
  EXPECT_FALSE(store->HasKey("X"));  // keys are case-sensitive
}

TEST(PreferenceStore, ValuesSurviveReopening) {
  TempDir dir;
  const std::string file = dir.File("save.db");
  {
    // The inner block destroys the first store, which must let go of the file before the second
    // open can succeed.
    auto store = OpenOrFail(file);
    store->SetInt("GoldPoint", 250);
    store->SetString("name", "Fairground");
  }
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetInt("GoldPoint"), 250);
  EXPECT_EQ(store->GetString("name"), "Fairground");
}

TEST(PreferenceStore, ReadableAndWritableWithTheSqliteTool) {
  TempDir dir;
  const std::string file = dir.File("save.db");
  {
    auto store = OpenOrFail(file);
    store->SetInt("GoldPoint", 1234);
    store->SetFloat("volume", 0.75f);
    store->SetString("coffeeIsActiveBool", "True");
  }
  // typeof shows the storage class each setter leaves in the untyped value column. The keys sort
  // by byte, so "GoldPoint" comes before "coffeeIsActiveBool", and 0.75 is exact in binary, so it
  // prints without stray digits.
  testing::CommandOutput dump =
      RunShell("sqlite3 -separator '|' '" + file +
               "' 'SELECT key, typeof(value), value FROM prefs ORDER BY key'");
  ASSERT_EQ(dump.status, 0);
  EXPECT_EQ(dump.output,
            "GoldPoint|integer|1234\ncoffeeIsActiveBool|text|True\nvolume|real|0.75\n");

  // GoldPoint is already a key, so OR REPLACE turns its 1234 into 99, while the other three rows
  // are new. The store was closed above, since the tool cannot write to a save in use.
  ASSERT_EQ(RunShell("sqlite3 '" + file +
                     "' \"INSERT OR REPLACE INTO prefs VALUES ('LevelNum', 4), ('pi', 3.25), "
                     "('GoldPoint', 99), ('who', 'tool')\"")
                .status,
            0);
  auto store = OpenOrFail(file);
  EXPECT_EQ(store->GetInt("LevelNum"), 4);
  EXPECT_EQ(store->GetFloat("pi"), 3.25f);
  EXPECT_EQ(store->GetInt("GoldPoint"), 99);
  EXPECT_EQ(store->GetString("who"), "tool");

  // Whole numbers beyond 32 bits, written by another tool, read as the default, not cut.
  store.reset();
  // 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; -2147483649 is one below the
  // lowest int and would wrap to 2147483647. The default 5 differs from both, so a cut value
  // cannot pass.
  ASSERT_EQ(RunShell("sqlite3 '" + file +
                     "' \"INSERT OR REPLACE INTO prefs VALUES ('big', 4294967297), "
                     "('low', -2147483649)\"")
                .status,
            0);
  store = OpenOrFail(file);
  EXPECT_EQ(store->GetInt("big", 5), 5);
  EXPECT_EQ(store->GetInt("low", 5), 5);
}

TEST(PreferenceStore, RefusesBadFilesAndLeavesThemAsTheyWere) {
  TempDir dir;
  // A save big enough that damage lands inside the table, not just the header.
  const std::string good = dir.File("good.db");
  {
    auto store = OpenOrFail(good);
    for (int i = 0; i < 2000; ++i)
      store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  }
  std::string damaged = ReadBytes(good);
  // Guards the overwrite below, which touches bytes 8192 to 8703 and needs them to exist. 2000
  // values of 40 characters come to 80000 bytes before keys are counted.
  ASSERT_GT(damaged.size(), 20000u);
  for (size_t i = 8192; i < 8192 + 512; ++i) damaged[i] = static_cast<char>(0xA5);
  // Two keys of one length swapped in the file: the rows are out of key order, which SQLite's
  // quick check does not see.
  const std::string small = dir.File("small.db");
  {
    auto store = OpenOrFail(small);
    for (const char* key : {"aaaa1111", "mmmm5555", "zzzz9999"}) store->SetInt(key, 1);
  }
  std::string unordered = ReadBytes(small);
  // Both positions are found before either key is replaced. After the first replacement "zzzz9999"
  // would be in the bytes twice, and a search could return the wrong place.
  const size_t a = unordered.find("aaaa1111");
  const size_t z = unordered.find("zzzz9999");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(z, std::string::npos);
  unordered.replace(a, 8, "zzzz9999");
  unordered.replace(z, 8, "aaaa1111");

  struct Case {
    const char* name;
    std::string bytes;
    const char* expect;
  };
  // A good save's header with one byte changed.
  const std::string good_bytes = ReadBytes(good);
  // Works on a copy of the good save, so a case differs from it in exactly one byte and the
  // refusal can be traced to that byte.
  auto with_byte = [&](size_t at, char value) {
    std::string bytes = good_bytes;
    bytes[at] = value;
    return bytes;
  };
  // The 99 bytes of short_header.db are one fewer than the 100-byte header of an SQLite file. The
  // unordered case expects a more specific message than damaged.db, to show that the row order
  // itself was noticed.
  const Case cases[] = {
      {"text.db", "this is not a database, just some text that happens to be long enough",
       "damaged"},
      // SQLite itself takes a file shorter than a page for an empty database.
      {"one_byte.db", "x", "not an SQLite database"},
      {"short_header.db", good_bytes.substr(0, 99), "not an SQLite database"},
      {"write_version.db", with_byte(18, 127),
       "cannot be written (read-only): its header's write version is 127"},
      {"read_version.db", with_byte(19, 3), "cannot be read: its header's read version is 3"},
      {"damaged.db", damaged, "damaged"},
      {"unordered.db", unordered, "damaged (row not in PRIMARY KEY order"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.File(c.name);
    WriteBytes(file, c.bytes);
    const std::string error = RefusalOf(file);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    // A refusal must not repair, convert or truncate the file, so the bytes are compared whole,
    // and no write-ahead log may be left beside it.
    EXPECT_EQ(ReadBytes(file), c.bytes) << c.name;
    EXPECT_FALSE(std::filesystem::exists(file + "-wal")) << c.name;
  }

  // Another program's database is no save of ours.
  const std::string foreign = dir.File("foreign.db");
  // This file is a sound SQLite database without a prefs table, so it must be refused for its
  // content, not as damaged.
  ASSERT_EQ(RunShell("sqlite3 '" + foreign + "' 'CREATE TABLE notes (body TEXT)'").status, 0);
  const std::string before = ReadBytes(foreign);
  const std::string error = RefusalOf(foreign);
  EXPECT_NE(error.find("not a Fairground save"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(foreign), before);

  // Paths that cannot hold a save.
  for (const std::string& path : {dir.path().string(), dir.File("missing/dir/save.db")}) {
    // The first path is a directory, the second lies in a directory that does not exist. The check
    // after the loop shows that a failed open does not create the missing parents.
    EXPECT_NE(RefusalOf(path).find(path), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

// A file-size limit on this process for the guard's life, with SIGXFSZ ignored as the app
// ignores it: writes beyond the limit fail as on a full disk.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
  // process. Just the soft limit is lowered; the hard one stays as it was, so the destructor can
  // raise the soft limit again without privileges.
  explicit FileSizeLimit(uintmax_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in an order that keeps SIGXFSZ ignored until the old limit is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  // A copy would put the old limit and handler back a second time, possibly in the middle of
  // another guard's life.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  sighandler_t old_handler_ = SIG_DFL;
};

TEST(PreferenceStore, FailedSetIsReportedLoggedAndKeepsTheOldValue) {
  TempDir dir;
  const std::string file = dir.File("save.db");
  auto store = OpenOrFail(file);
  // This first set must succeed before the limit is applied: it leaves a log file whose current
  // size becomes the limit, and a value that the failed set must not disturb.
  ASSERT_TRUE(store->SetInt("GoldPoint", 5));
  EXPECT_EQ(store->writeError(), "");
  // Declared outside the block but filled inside it, so that capture starts just before the
  // failing set and can still be read once the limit is lifted.
  std::optional<LogCapture> log;
  {
    // No file may grow: the next set's log frame cannot be written.
    FileSizeLimit full(std::filesystem::file_size(file + "-wal"));
    log.emplace();
    EXPECT_FALSE(store->SetInt("GoldPoint", 6));
  }
  const std::string line = "save file '" + file + "': cannot write 'GoldPoint': ";
  EXPECT_TRUE(log->Contains(line)) << store->writeError();
  EXPECT_EQ(store->GetInt("GoldPoint"), 5);
  // rfind with position 0 tests for a prefix. The text after the prefix is the underlying reason,
  // which this test leaves open.
  EXPECT_EQ(store->writeError().rfind(line, 0), 0u) << store->writeError();
  const std::string first = store->writeError();
  // With the limit gone the same store writes again, but writeError still holds the earlier
  // failure: a later success does not clear it.
  EXPECT_TRUE(store->SetInt("GoldPoint", 7));
  EXPECT_EQ(store->writeError(), first) << "the first failure is kept";
  // Closing and reopening shows that 7 reached the file and that the failed write of 6 left
  // nothing behind that hinders opening.
  store.reset();
  EXPECT_EQ(OpenOrFail(file)->GetInt("GoldPoint"), 7);
}

TEST(PreferenceStore, CopiesToANewFileOnlyAndLeavesNoFileWhenTheCopyFails) {
  TempDir dir;
  auto store = OpenOrFail(dir.File("save.db"));
  // 200 values of 40 characters are 8000 bytes, so the copy cannot fit in the 4096 bytes allowed
  // further down.
  for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
  const auto copied = store->CopyTo(dir.File("copy.db"));
  ASSERT_TRUE(copied) << copied.error().message;
  EXPECT_EQ(OpenOrFail(dir.File("copy.db"))->GetString("key7"), std::string(40, 'v'));

  // A target that already exists is refused whatever it holds, and its content must stay as it
  // was.
  WriteBytes(dir.File("taken.db"), "someone's file");
  const auto taken = store->CopyTo(dir.File("taken.db"));
  ASSERT_FALSE(taken);
  EXPECT_NE(taken.error().message.find("taken.db"), std::string::npos) << taken.error().message;
  EXPECT_EQ(ReadBytes(dir.File("taken.db")), "someone's file");
  std::string error;
  {
    // The limit applies to the whole process, so the block ends it before the checks that follow;
    // the message is carried out in error.
    FileSizeLimit full(4096);  // smaller than the copy
    const auto cut = store->CopyTo(dir.File("cut.db"));
    ASSERT_FALSE(cut);
    error = cut.error().message;
  }
  EXPECT_NE(error.find("cannot copy the save to '" + dir.File("cut.db") + "'"), std::string::npos)
      << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("cut.db")));
}

// Other tables, triggers, views or another key over the name prefs can drop or redirect a
// write that SQLite reports as done: only the table exactly as the store makes it is a save.
TEST(PreferenceStore, RefusesASaveWhoseSchemaIsNotExactlyTheStoresOwn) {
  const std::string table = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
  struct Case {
    const char* name;
    std::string sql;
    const char* expect;  // empty: a save
  };
  // Several of these schemas would lose data without an error. RAISE(IGNORE) skips the insert and
  // lets the statement succeed, the INSTEAD OF trigger on the view discards the row, and NOCASE
  // makes "x" and "X" one key. The first case has the exact table, so the test also shows that a
  // save made by the sqlite3 tool is accepted.
  const Case cases[] = {
      {"exact.db", table, ""},
      {"no_key.db", "CREATE TABLE prefs (key, value);", "its prefs is not the game's table"},
      {"nocase.db",
       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, value) WITHOUT ROWID;",
       "its prefs is not the game's table"},
      {"trigger.db",
       table + " CREATE TRIGGER lose BEFORE INSERT ON prefs BEGIN SELECT RAISE(IGNORE); END;",
       "it holds the trigger 'lose' besides the table prefs"},
      {"view.db",
       "CREATE TABLE data (k, v); CREATE VIEW prefs AS SELECT k AS key, v AS value FROM data;"
       " CREATE TRIGGER sink INSTEAD OF INSERT ON prefs BEGIN SELECT 1; END;",
       "its prefs is not the game's table but the view"},
      {"view_over.db", table + " CREATE VIEW everything AS SELECT * FROM prefs;",
       "it holds the view 'everything'"},
      {"index.db", table + " CREATE INDEX by_value ON prefs (value);",
       "it holds the index 'by_value'"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::string file = dir.File(c.name);
    // The SQL is passed to the shell in double quotes, so a new case must not contain double
    // quotes, dollar signs or backticks.
    ASSERT_EQ(RunShell("sqlite3 '" + file + "' \"" + c.sql + "\"").status, 0) << c.name;
    const std::string before = ReadBytes(file);
    // An empty expect marks the accepted case. It writes to the file, so it skips the comparison
    // of bytes that the refused cases go through.
    if (!*c.expect) {
      auto store = OpenOrFail(file);
      ASSERT_TRUE(store) << c.name;
      EXPECT_TRUE(store->SetInt("GoldPoint", 3));
      EXPECT_EQ(store->GetInt("GoldPoint"), 3);
      continue;
    }
    const std::string error = RefusalOf(file);
    EXPECT_NE(error.find("save file '" + file + "': is not a Fairground save"), std::string::npos)
        << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(ReadBytes(file), before) << c.name;
  }
}

// A save deleted or replaced while it is open would take every later set into no file.
TEST(PreferenceStore, ASaveDeletedOrReplacedWhileOpenFailsTheNextSet) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; the paths
    // arrive as arguments.
    void (*change)(const std::string& file, const std::string& other);
    const char* expect;
  };
  const Case cases[] = {
      {"deleted", [](const std::string& file, const std::string&) { std::remove(file.c_str()); },
       "the file was deleted since the save was opened"},
      {"replaced",
       [](const std::string& file, const std::string& other) {
         // The rename puts another file at the same path, while the open store still refers to the
         // old file, which no longer has a name.
         std::filesystem::rename(other, file);
       },
       "the file was replaced by another since the save was opened"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = dir.File("save.db"), other = dir.File("other.db");
    WriteBytes(other, "");
    auto store = OpenOrFail(file);
    ASSERT_TRUE(store->SetInt("GoldPoint", 5)) << c.name;
    c.change(file, other);
    LogCapture log;
    EXPECT_FALSE(store->SetInt("GoldPoint", 6)) << c.name;
    // The whole message is compared, not a prefix, since the store itself words the reason and no
    // system error text follows.
    const std::string line = "save file '" + file + "': cannot write 'GoldPoint': " + c.expect;
    EXPECT_EQ(store->writeError(), line) << c.name;
    EXPECT_TRUE(log.Contains(line)) << c.name;
    EXPECT_FALSE(store->SetString("Name", "x")) << c.name << ": every later set fails too";
  }
}

TEST(PreferenceStore, FloatsKeepInfinitiesAndRefuseNaN) {
  auto store = PreferenceStore::OpenInMemory();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  ASSERT_TRUE(store->SetFloat("far", kInf));
  ASSERT_TRUE(store->SetFloat("near", -kInf));
  EXPECT_EQ(store->GetFloat("far"), kInf);
  EXPECT_EQ(store->GetFloat("near"), -kInf);

  ASSERT_TRUE(store->SetFloat("volume", 0.5f));
  LogCapture log;
  // SQLite turns a bound NaN into NULL, so the number would not come back. The set has to fail and
  // leave the earlier 0.5, which the default of -1 below tells apart from a lost value.
  EXPECT_FALSE(store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(log.Contains("cannot write 'volume': NaN"));
  EXPECT_EQ(store->GetFloat("volume", -1.0f), 0.5f);
  EXPECT_NE(store->writeError(), "");
}

TEST(PreferenceStore, ASaveInUseIsRefusedUntilItsStoreCloses) {
  TempDir dir;
  const std::string file = dir.File("save.db");
  auto first = OpenOrFail(file);
  ASSERT_TRUE(first->SetInt("GoldPoint", 40));
  // Both stores live in this one process, so the refusal covers a second open by the same program
  // too, although the message speaks of another process.
  const std::string error = RefusalOf(file);
  EXPECT_NE(error.find("save file is in use by another process"), std::string::npos) << error;
  EXPECT_NE(error.find(file), std::string::npos) << error;
  // Other programs cannot change it under the game either.
  EXPECT_NE(RunShell("sqlite3 '" + file + "' 'DELETE FROM prefs' 2>/dev/null").status, 0);
  // The owner can still write after the refused open and the failed DELETE, so neither attempt
  // cost it its hold on the file.
  EXPECT_TRUE(first->SetInt("GoldPoint", 41));
  first.reset();
  auto second = OpenOrFail(file);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetInt("GoldPoint"), 41);
}

TEST(PreferenceStore, SavePathOptionWinsThenEnvironmentThenDataDirectory) {
  TempDir dir;
  struct Env {
    const char* name;
    // Empty means the variable was not set, which is different from set to an empty string. The
    // value is copied because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> old;
  } env[] = {{"FAIRGROUND_SAVE", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
  for (Env& e : env)
    if (const char* v = std::getenv(e.name)) e.old = v;

  setenv("FAIRGROUND_SAVE", dir.File("env.db").c_str(), 1);
  setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  setenv("HOME", dir.File("home").c_str(), 1);
  // Folds both outcomes into one string, so that a refusal shows up in a comparison as "(refused)"
  // and its message.
  auto resolved = [](const std::string& option) {
    const auto path = PreferenceStore::ResolvePath(option);
    return path ? *path : "(refused) " + path.error().message;
  };
  // All three variables are set at this point, and the option still wins and comes back unchanged.
  // The steps below take away one source at a time to reach the next.
  EXPECT_EQ(resolved("opt.db"), "opt.db");
  EXPECT_EQ(resolved(""), dir.File("env.db"));
  unsetenv("FAIRGROUND_SAVE");
  EXPECT_EQ(resolved(""), dir.File("xdg/fairground/save.db"));
  // Resolving a default path also creates the directory for the save, which Open would not do.
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("xdg/fairground")));
  // A relative XDG_DATA_HOME is passed over, so the path falls through to the one under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(resolved(""),
            dir.File("home/.local/share/fairground/save.db"));
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  const std::string refused = resolved("");
  EXPECT_EQ(refused.rfind("(refused) no data directory", 0), 0u) << refused;
  EXPECT_NE(refused.find("FAIRGROUND_SAVE"), std::string::npos);

  // The environment belongs to the whole test program, so it is put back for later tests. The
  // checks above are EXPECTs, which do not leave the function, so this loop is reached even when
  // one fails.
  for (Env& e : env) {
    if (e.old)
      setenv(e.name, e.old->c_str(), 1);
    else
      unsetenv(e.name);
  }
}

// A writer process sets values in a loop and reports each set that returned; it is killed
// at an arbitrary moment, three times over the same file.
TEST(PreferenceStoreCrash, KilledWriterLosesNoReturnedSet) {
  TempDir dir;
  const std::string file = dir.File("save.db");
  std::vector<int32_t> acked_per_round;
  for (int round = 0; round < 3; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The writer loops without end, so it asks to be killed if the test process dies before it
      // can send the signal itself.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(acks[0]);
      auto opened = PreferenceStore::Open(file);
      // _exit leaves without running the parent's exit handlers or flushing its copied buffers.
      // The codes 2, 3 and 4 tell a failed open, set and report apart.
      if (!opened) _exit(2);
      const auto store = std::move(*opened);
      const std::string prefix = "r" + std::to_string(round) + "_";
      for (int32_t i = 0;; ++i) {
        const std::string key = prefix + std::to_string(i);
        bool ok = true;
        // The type follows from i, so the check at the end can work out each value again: in round
        // 0, i = 4 gives r0_4 = 4.5 and i = 5 gives r0_5 = "v5".
        switch (i % 3) {
          case 0:
            ok = store->SetInt(key, i);
            break;
          case 1:
            ok = store->SetFloat(key, static_cast<float>(i) + 0.5f);
            break;
          default:
            ok = store->SetString(key, "v" + std::to_string(i));
            break;
        }
        ok = ok && store->SetInt("counter", round * 1000000 + i);
        if (!ok) _exit(3);
        // The number is sent only after both sets have returned. Once in the pipe it outlives the
        // writer, so what the parent reads is a lower bound on what must be in the file.
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
      }
    }
    // The parent has to close its own copy of the write end, or the reads below would never see
    // the end of the pipe after the child dies.
    close(acks[1]);
    // Kill once a few hundred sets have returned, at a point that differs each round.
    const int32_t kill_after = 200 + round * 97;
    // Stays -1 if nothing was reported. The targets are 200, 297 and 394 for the three rounds.
    int32_t last = -1;
    int32_t v;
    while (last < kill_after && read(acks[0], &v, sizeof v) == sizeof v) last = v;
    // After the signal the pipe is read to its end, because sets reported between the last read
    // and the kill had returned too and must be found later.
    kill(child, SIGKILL);
    while (read(acks[0], &v, sizeof v) == sizeof v) last = v;
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A writer that gave up on its own fails the test here, with the raw wait status: _exit(2)
    // shows as 512.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed: " << status;
    ASSERT_GE(last, kill_after);
    acked_per_round.push_back(last);
  }

  // The last writer was killed without closing its store, so this open must recover whatever that
  // writer left in the log.
  auto store = OpenOrFail(file);
  for (int round = 0; round < 3; ++round) {
    const std::string prefix = "r" + std::to_string(round) + "_";
    for (int32_t i = 0; i <= acked_per_round[round]; ++i) {
      const std::string key = prefix + std::to_string(i);
      switch (i % 3) {
        case 0:
          ASSERT_EQ(store->GetInt(key, -1), i) << key;
          break;
        case 1:
          ASSERT_EQ(store->GetFloat(key, -1.0f), static_cast<float>(i) + 0.5f) << key;
          break;
        default:
          ASSERT_EQ(store->GetString(key), "v" + std::to_string(i)) << key;
          break;
      }
    }
  }
  // The last counter set had returned (or the one after it had, too).
  EXPECT_GE(store->GetInt("counter"), 2000000 + acked_per_round[2]);
  // The writer may die after setting the counter but before reporting it. If the last report was
  // 394, the counter is 2000394 or 2000395; it cannot be further on, since 396 is set only after
  // 395 has been reported.
  EXPECT_LE(store->GetInt("counter"), 2000000 + acked_per_round[2] + 1);
}

TEST(PreferenceStore, CurrentFallsBackToMemoryUntilOneIsInstalled) {
  auto mine = PreferenceStore::OpenInMemory();
  // Installs a raw pointer and returns the one before it; mine remains the owner. The old pointer
  // has to go back before mine is destroyed, or Current would refer to a dead store.
  PreferenceStore* before = PreferenceStore::SetCurrent(mine.get());
  PreferenceStore::Current().SetInt("k", 5);
  EXPECT_EQ(mine->GetInt("k"), 5);
  EXPECT_EQ(PreferenceStore::SetCurrent(before), mine.get());
  EXPECT_NE(&PreferenceStore::Current(), mine.get());
}

}  // namespace
}  // namespace fg
