#include "runtime/prefs/preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <type_traits>

#include "runtime/core/log.h"

namespace fg {
namespace {

// Not owned: whoever calls SetCurrent keeps the store alive, and the destructor clears this
// pointer if it still refers to the dying store.
PreferenceStore* g_current = nullptr;

// The files (device, inode) that stores of this process hold. A second store on one of them is
// refused before it opens the file: closing any descriptor of a file drops the POSIX locks this
// process holds on it, the database's own among them.
std::mutex g_held_mutex;
std::set<std::pair<uint64_t, uint64_t>>& HeldFiles() {
  static auto* held = new std::set<std::pair<uint64_t, uint64_t>>();
  return *held;
}

// Why a step on the save failed, for Open to put after the file's name.
LoadError Failed(std::string why) { return LoadError{"", "", std::move(why)}; }

constexpr char kInUse[] = "save file is in use by another process";

// Takes the store lock of the file at `path` (created empty when missing) for a new store: the
// descriptor that holds it. A file that another store holds is refused as in use.
Result<int> TakeStoreLock(const std::string& path) {
  std::lock_guard lock(g_held_mutex);
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 &&
      HeldFiles().count({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}))
    return Failed(kInUse);
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 || fstat(fd, &st) != 0) {
    LoadError error = Failed(std::string("cannot be opened: ") + std::strerror(errno));
    if (fd >= 0) close(fd);
    return error;
  }
  const std::pair<uint64_t, uint64_t> file{st.st_dev, st.st_ino};
  if (HeldFiles().count(file)) {
    // Another name (a link) of a file a store holds: closing this descriptor would drop that
    // store's locks, so it stays open.
    static std::vector<int>* kept = new std::vector<int>();
    kept->push_back(fd);
    return Failed(kInUse);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);  // no store of this process holds the file: no lock of ours goes with it
    if (err == EWOULDBLOCK) return Failed(kInUse);
    return Failed(std::string("cannot be locked: ") + std::strerror(err));
  }
  HeldFiles().insert(file);
  return fd;
}

void ReleaseStoreLock(int fd) {
  if (fd < 0) return;
  struct stat st {};
  std::lock_guard lock(g_held_mutex);
  if (fstat(fd, &st) == 0)
    HeldFiles().erase({static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)});
  close(fd);
}

// The one object a save holds, exactly as this store creates it. Anything else (another key
// column, a trigger, a view, an index) can make a write vanish while SQLite reports success.
constexpr char kTableSql[] =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Leaves a statement ready for its next use, whatever happened in this one.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  // Without the reset, a SELECT left on its row would keep its read open and the next bind would
  // be refused. Clearing the bindings stops a value from carrying over into the next use.
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

// Both shared statements take the key as ?1. A string_view need not end in a zero, so its length
// is passed, and SQLITE_TRANSIENT makes SQLite take its own copy.
bool BindKey(sqlite3_stmt* s, std::string_view key) {
  return sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
         SQLITE_OK;
}

Result<void> Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
  LoadError error = Failed(message ? message : sqlite3_errmsg(db));
  sqlite3_free(message);
  return error;
}

// The first column of the first row of `sql` as text; empty when there is no row.
Result<std::string> QueryText(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return Failed(sqlite3_errmsg(db));
  const int rc = sqlite3_step(s);
  Result<std::string> out = std::string();
  if (rc == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(s, 0);
    if (text) out.value() = reinterpret_cast<const char*>(text);
  } else if (rc != SQLITE_DONE) {
    out = Failed(sqlite3_errmsg(db));
  }
  sqlite3_finalize(s);
  return out;
}

// The first bytes of an existing file, checked before SQLite reads it: SQLite takes a file
// shorter than a page for an empty database and writes over it, and opens a file of a newer
// write version only to refuse every write later. Read through SQLite's own handle: closing
// another descriptor of the file would drop the locks this process holds on it. An error says
// why the file cannot be a save.
// (SQLite's own size query reports a 1-byte file as empty, so the size is the caller's.)
Result<void> CheckHeader(sqlite3* db, uintmax_t size) {
  if (size == 0) return {};  // an empty file becomes a new save
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
      !file->pMethods)
    return Failed("cannot be opened: no file handle");
  std::array<unsigned char, 100> header{};
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  if (size < header.size() ||
      file->pMethods->xRead(file, header.data(), static_cast<int>(header.size()), 0) !=
          SQLITE_OK ||
      std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
    return Failed("is damaged or not a save (it is not an SQLite database)");
  // Bytes 18 and 19: the format versions a writer and a reader need (1 rollback journal, 2 WAL).
  if (header[19] < 1 || header[19] > 2)
    return Failed("cannot be read: its header's read version is " + std::to_string(header[19]) +
                  " (1 or 2 can be read)");
  if (header[18] < 1 || header[18] > 2)
    return Failed("cannot be written (read-only): its header's write version is " +
                  std::to_string(header[18]) + " (1 or 2 can be written)");
  return {};
}

// Whether the folder of `path` takes new files (the write-ahead log goes beside the save).
Result<void> CheckFolderWritable(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
  // A missing folder is left for the open to report.
  if (errno != EACCES && errno != EPERM && errno != EROFS) return {};
  return Failed("cannot be written: its folder '" + folder + "' is read-only (" +
                std::strerror(errno) + ")");
}

}  // namespace

PreferenceStore::PreferenceStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

PreferenceStore::~PreferenceStore() {
  if (g_current == this) g_current = nullptr;
  sqlite3_finalize(set_);
  sqlite3_finalize(get_);
  sqlite3_close(db_);
  ReleaseStoreLock(store_lock_fd_);
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const std::string& path) {
  auto fail = [&](const std::string& why) {
    return LoadError{"", "", "save file '" + path + "': " + why};
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  const bool existing = std::filesystem::exists(status);
  if (existing && !std::filesystem::is_regular_file(status)) return fail("is not a regular file");
  if (auto writable = CheckFolderWritable(path); !writable) return fail(writable.error().message);

  const auto lock_fd = TakeStoreLock(path);
  if (!lock_fd) return fail(lock_fd.error().message);
  // The file exists now (the lock made it when missing), so nothing replaces it.
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, path));
  store->store_lock_fd_ = *lock_fd;
  if (rc != SQLITE_OK) return fail(std::string("cannot be opened: ") + sqlite3_errmsg(db));
  if (existing)
    if (auto header = CheckHeader(db, std::filesystem::file_size(path, ec)); !header)
      return fail(header.error().message);
  if (sqlite3_db_readonly(db, "main") == 1) return fail("cannot be written (read-only)");
  if (auto prepared = store->Prepare(existing); !prepared) {
    if (sqlite3_errcode(db) == SQLITE_BUSY) return fail(kInUse);
    return fail(prepared.error().message);
  }
  if (auto identified = store->RememberIdentity(); !identified)
    return fail(identified.error().message);
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, ":memory:"));
  // Only memory exhaustion could fail here; nothing sensible remains to be done then.
  if (auto prepared = store->Prepare(false); !prepared) {
    Log::Error("in-memory preference store: " + prepared.error().message);
    std::abort();
  }
  return store;
}

Result<void> PreferenceStore::Prepare(bool existing) {
  // Another program's transaction on the file gets a second to end.
  sqlite3_busy_timeout(db_, 1000);
  // Before the first read: the file stays locked from it until the store closes.
  if (auto locked = Exec(db_, "PRAGMA locking_mode = EXCLUSIVE"); !locked) return locked;
  if (existing) {
    // Refuse a damaged file before anything writes to it. The full check, not quick_check:
    // rows out of key order pass the quick one, and a store on them loses writes.
    const auto check = QueryText(db_, "PRAGMA integrity_check");
    if (!check) {
      const int code = sqlite3_errcode(db_);
      return Failed((code == SQLITE_READONLY || code == SQLITE_CANTOPEN
                         ? "cannot be written ("
                         : "is damaged or not a save (") +
                    check.error().message + ")");
    }
    if (*check != "ok") return Failed("is damaged (" + *check + ")");
  }
  if (auto schema = CheckSchema(); !schema) return schema;
  const auto mode = QueryText(db_, "PRAGMA journal_mode = WAL");
  if (!mode) return mode.error();
  if (auto synchronous = Exec(db_, "PRAGMA synchronous = NORMAL"); !synchronous)
    return synchronous;
  if (*mode != "wal" && *mode != "memory")
    return Failed("cannot use a write-ahead log (journal mode " + *mode + ")");
  if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                         SQLITE_PREPARE_PERSISTENT, &set_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1,
                         SQLITE_PREPARE_PERSISTENT, &get_, nullptr) != SQLITE_OK)
    return Failed(sqlite3_errmsg(db_));
  return {};
}

Result<void> PreferenceStore::CheckSchema() {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_schema", -1, &s, nullptr) !=
      SQLITE_OK)
    return Failed(sqlite3_errmsg(db_));
  auto text = [s](int column) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return std::string(t ? t : "");
  };
  int rows = 0;
  bool ours = false;
  std::string prefs;  // what holds the name prefs, when it is not our table
  std::string other;  // the first object of another name
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    ++rows;
    const std::string type = text(0), name = text(1), sql = text(2);
    if (type == "table" && name == "prefs" && sql == kTableSql)
      ours = true;
    else if (name == "prefs")
      prefs = type + " '" + sql + "'";
    else if (other.empty())
      other = "the " + type + " '" + name + "'";
  }
  if (rc != SQLITE_DONE) {
    LoadError error = Failed(sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return error;
  }
  sqlite3_finalize(s);
  if (rows == 0) return Exec(db_, kTableSql);
  if (ours && other.empty()) return {};
  std::string why;
  if (ours)
    why = "it holds " + other + " besides the table prefs; a save holds that table only";
  else if (!prefs.empty())
    why = "its prefs is not the game's table but the " + prefs;
  else
    why = "it has no table prefs(key, value)";
  return Failed("is not a Fairground save (" + why + ")");
}

Result<void> PreferenceStore::RememberIdentity() {
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0)
    return Failed(std::string("cannot be checked: ") + std::strerror(errno));
  device_ = static_cast<uint64_t>(st.st_dev);
  inode_ = static_cast<uint64_t>(st.st_ino);
  identified_ = true;
  return {};
}

std::string PreferenceStore::FileChanged() const {
  if (!identified_) return {};
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) {
    if (errno == ENOENT) return "the file was deleted since the save was opened";
    return std::string("the file cannot be checked: ") + std::strerror(errno);
  }
  if (static_cast<uint64_t>(st.st_dev) != device_ || static_cast<uint64_t>(st.st_ino) != inode_)
    return "the file was replaced by another since the save was opened";
  return {};
}

Result<std::string> PreferenceStore::ResolvePath(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("FAIRGROUND_SAVE"); env && *env) return std::string(env);
  const auto dir = DataDirectory();
  if (!dir) return dir;
  return (std::filesystem::path(*dir) / "save.db").string();
}

Result<std::string> PreferenceStore::DataDirectory() {
  std::filesystem::path dir;
  // XDG_DATA_HOME must be absolute to count; a relative one is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    dir = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share";
  } else {
    return LoadError{"", "", "no data directory: set HOME or XDG_DATA_HOME (or FAIRGROUND_SAVE, --save)"};
  }
  dir /= "fairground";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    return LoadError{"", "", "cannot create the data directory '" + dir.string() + "': " + ec.message()};
  }
  return dir.string();
}

// The fallback is made on first need and lives until the program exits. It never becomes
// g_current, so a store set later takes over at once, and values written to the fallback are not
// carried across.
PreferenceStore& PreferenceStore::Current() {
  if (g_current) return *g_current;
  static std::unique_ptr<PreferenceStore> fallback;
  if (!fallback) {
    Log::Warning("no save file is open: preferences are kept in memory only");
    fallback = OpenInMemory();
  }
  return *fallback;
}

// Returns the store that was current, or null, so that a caller can put it back afterwards.
PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) {
  PreferenceStore* previous = g_current;
  g_current = store;
  return previous;
}

std::string PreferenceStore::LogFailure(const char* what, std::string_view key,
                                        std::string_view why) const {
  std::string line = "save file '" + path_ + "': cannot " + what + " '";
  line += key;
  line += "': ";
  line += why;
  Log::Error(line);
  return line;
}

// Every failure is logged, but write_error_ keeps only the first. Always returns false, so that
// setters can return the call directly.
bool PreferenceStore::WriteFailed(std::string_view key, std::string_view why) {
  const std::string line = LogFailure("write", key, why);
  if (write_error_.empty()) write_error_ = line;
  return false;
}

template <typename Bind>
bool PreferenceStore::Write(std::string_view key, Bind&& bind) {
  // A write into a file that is no longer the save's would keep nothing.
  if (const std::string changed = FileChanged(); !changed.empty()) return WriteFailed(key, changed);
  StatementUse use(set_);
  // One statement outside any open transaction: SQLite commits it on its own.
  if (!BindKey(set_, key) || bind(set_) != SQLITE_OK || sqlite3_step(set_) != SQLITE_DONE)
    return WriteFailed(key, sqlite3_errmsg(db_));
  return true;
}

bool PreferenceStore::SetInt(std::string_view key, int32_t value) {
  return Write(key, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
}

// Widening to double is exact, so GetFloat's narrowing loses no precision.
bool PreferenceStore::SetFloat(std::string_view key, float value) {
  // SQLite would keep NaN as NULL, which reads back as no value at all.
  if (std::isnan(value)) return WriteFailed(key, "NaN is not a number the save can hold");
  return Write(key, [&](sqlite3_stmt* s) { return sqlite3_bind_double(s, 2, value); });
}

bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, [&](sqlite3_stmt* s) {
    return sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
}

// Returns the SQLite type of the stored value, or 0 when the key is absent or the read failed;
// SQLite's type codes start at 1. On a hit the statement stays on its row for the caller to read,
// so callers hold a StatementUse before calling.
int PreferenceStore::Lookup(std::string_view key) const {
  if (!BindKey(get_, key)) {
    LogFailure("read", key, sqlite3_errmsg(db_));
    return 0;
  }
  const int rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return sqlite3_column_type(get_, 0);
  if (rc != SQLITE_DONE) LogFailure("read", key, sqlite3_errmsg(db_));
  return 0;
}

// A stored 3000000000 gives the default, as does a value stored by SetFloat or SetString.
int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  StatementUse use(get_);
  if (Lookup(key) != SQLITE_INTEGER) return defaultValue;
  const sqlite3_int64 v = sqlite3_column_int64(get_, 0);
  // A value put there by another tool may not fit.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return defaultValue;
  return static_cast<int32_t>(v);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  StatementUse use(get_);
  if (Lookup(key) != SQLITE_FLOAT) return defaultValue;
  return static_cast<float>(sqlite3_column_double(get_, 0));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  StatementUse use(get_);
  if (Lookup(key) != SQLITE_TEXT) return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
  // The length comes from SQLite, so zero bytes inside the text survive. The copy is made before
  // the statement is reset, which would invalidate the pointer.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

// True for a value of any type, even one for which every getter would return its default.
bool PreferenceStore::HasKey(std::string_view key) const {
  StatementUse use(get_);
  return Lookup(key) != 0;
}

int64_t PreferenceStore::KeyCount() const {
  const auto count = QueryText(db_, "SELECT count(*) FROM prefs");
  if (!count) {
    Log::Error("save file '" + path_ + "': cannot count the keys: " + count.error().message);
    return 0;
  }
  return std::strtoll(count->c_str(), nullptr, 10);
}

std::vector<PreferenceStore::Entry> PreferenceStore::Entries(
    std::vector<std::string>* skipped) const {
  std::vector<Entry> out;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &s, nullptr) !=
      SQLITE_OK) {
    Log::Error("save file '" + path_ + "': cannot list the keys: " + sqlite3_errmsg(db_));
    return out;
  }
  while (sqlite3_step(s) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    // In this switch, continue moves on to the next row after storing an entry, while break falls
    // through to the skipped list. Integers outside 32 bits, blobs and NULLs take the second way;
    // their key has not been moved from yet.
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
          out.push_back({std::move(key), static_cast<int32_t>(v)});
          continue;
        }
        break;
      }
      case SQLITE_FLOAT:
        out.push_back({std::move(key), static_cast<float>(sqlite3_column_double(s, 1))});
        continue;
      case SQLITE_TEXT: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        out.push_back({std::move(key),
                       std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)))});
        continue;
      }
      default:
        break;
    }
    if (skipped) skipped->push_back(key);
  }
  sqlite3_finalize(s);
  return out;
}

Result<void> PreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
  if (auto begun = Exec(db_, "BEGIN IMMEDIATE"); !begun)
    return LoadError{"", "",
                     "save file '" + path_ + "': cannot start the import: " + begun.error().message};
  std::string why;
  auto noted = [&why](const Result<void>& step) {
    if (!step) why = step.error().message;
    return step.ok();
  };
  bool ok = noted(Exec(db_, "DELETE FROM prefs"));
  for (size_t i = 0; ok && i < entries.size(); ++i) {
    const Entry& e = entries[i];
    StatementUse use(set_);
    if (std::holds_alternative<float>(e.value) && std::isnan(std::get<float>(e.value))) {
      why = "'" + e.key + "': NaN is not a number the save can hold";
      ok = false;
      break;
    }
    const int bound = std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) return sqlite3_bind_int(set_, 2, v);
          else if constexpr (std::is_same_v<T, float>) return sqlite3_bind_double(set_, 2, v);
          else
            return sqlite3_bind_text(set_, 2, v.data(), static_cast<int>(v.size()),
                                     SQLITE_TRANSIENT);
        },
        e.value);
    if (!BindKey(set_, e.key) || bound != SQLITE_OK || sqlite3_step(set_) != SQLITE_DONE) {
      why = "'" + e.key + "': " + sqlite3_errmsg(db_);
      ok = false;
    }
  }
  if (ok && noted(Exec(db_, "COMMIT"))) return {};
  (void)Exec(db_, "ROLLBACK");  // the error to report is the one that stopped the import
  return LoadError{"", "", "save file '" + path_ + "': import undone, nothing changed: " + why};
}

Result<void> PreferenceStore::CopyTo(const std::string& path) const {
  // Made here, so that a failed copy removes only what it made. VACUUM INTO takes an empty file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return LoadError{"", "", "cannot copy the save to '" + path + "': " + std::strerror(errno)};
  close(fd);
  // Through this connection: the save is locked to it, and VACUUM INTO writes a consistent copy.
  sqlite3_stmt* s = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(s, 1, path.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_DONE;
  std::string failed;
  if (!ok) {
    failed = "cannot copy the save to '" + path + "': " + sqlite3_errmsg(db_);
    unlink(path.c_str());
  }
  sqlite3_finalize(s);
  if (!ok) return LoadError{"", "", failed};
  return {};
}

}  // namespace fg
