#pragma once
// The key-value preference store: one int, float or string per key, kept in a SQLite file.
//
// Every set is its own transaction in write-ahead-log mode, so a process killed at any moment
// keeps every value whose set had returned. (Synchronous mode NORMAL: a power cut may lose the
// last sets, never the file.) A key holds one value; a set of any type replaces it. A get of a
// missing key, or of a key holding another type, gives the caller's default.
//
// An open save file is locked to its store (SQLite's exclusive locking mode) until the store is
// closed or its process dies: no other process, nor another store, can read or write it
// meanwhile, so two games never play on one save. A store also holds an advisory lock (flock)
// on the file, so that another store is refused at once: a store keeps its save for as long as
// it lives, while another program's transaction (the sqlite3 tool's) gets a second to end.
//
// Layout, readable with the sqlite3 tool: table prefs(key TEXT PRIMARY KEY, value), the value
// stored as INTEGER, REAL or TEXT by its type, and nothing else: a file with another schema
// (triggers, views, indexes, another key) is refused, since those can drop a write silently.
//
// The save is the file that was opened: one deleted or replaced meanwhile (its device and inode
// differ) fails every later set, which would otherwise go to no file.
//
// The game reads and writes through Current(), the process-wide store that the app (or a test)
// opens and installs. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/resources/load_result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fg {

class PreferenceStore {
 public:
  // Opens the save at `path`, creating it when there is no such file. A file that cannot be
  // opened or written (also: a read-only folder, a newer format's write version), is not an
  // SQLite database (whatever its size), is damaged (a full integrity check), is no save of
  // ours or is in use by another process is refused and left untouched: the error says why,
  // naming the file.
  static Result<std::unique_ptr<PreferenceStore>> Open(const std::string& path);
  // A store that lives as long as the object (tests, or no save file).
  static std::unique_ptr<PreferenceStore> OpenInMemory();

  // The save file to use: `option` when not empty, else $FAIRGROUND_SAVE, else "save.db" in
  // the user's data directory ($XDG_DATA_HOME/fairground/, or ~/.local/share/fairground/),
  // which is created when it is chosen. An error when none can be found.
  static Result<std::string> ResolvePath(const std::string& option);
  // The user's data directory for the game, created when missing; an error when there is none.
  static Result<std::string> DataDirectory();

  // The store the game uses. Until one is installed, a process-wide in-memory store (a
  // warning says that nothing will be kept).
  static PreferenceStore& Current();
  // Installs `store` (not owned; it must outlive its use) and returns the one it replaces;
  // null goes back to the in-memory store.
  static PreferenceStore* SetCurrent(PreferenceStore* store);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Sets return false (and log an error naming the file and key) when the write failed; the
  // value the key held stays. NaN is refused so (the file cannot hold it); infinities are kept.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  // How many keys the store holds.
  int64_t KeyCount() const;

  // One key and its value, for copying a whole save (export, import).
  struct Entry {
    std::string key;
    std::variant<int32_t, float, std::string> value;
  };
  // Every key in key order; a value of a type the game never writes (a blob, an integer
  // beyond 32 bits, put there by another tool) is left out and named in `skipped`.
  std::vector<Entry> Entries(std::vector<std::string>* skipped = nullptr) const;
  // Replaces the whole content by `entries` in one transaction: on any failure nothing has
  // changed, and the error says why.
  Result<void> ReplaceAll(const std::vector<Entry>& entries);
  // Writes a consistent copy of the save to the new file `path`, which must not exist; a copy
  // that fails leaves no file there.
  Result<void> CopyTo(const std::string& path) const;

  // The first failed set since the store was opened, as logged; empty while every set has
  // been kept. Whoever runs the game reports it: progress after it may not be saved.
  const std::string& writeError() const { return write_error_; }

  // The file, or ":memory:".
  const std::string& path() const { return path_; }

 private:
  PreferenceStore(sqlite3* db, std::string path);
  // Checks or creates the schema, switches to WAL and prepares the statements.
  Result<void> Prepare(bool existing);
  // The table alone, exactly as created here; an empty database gets it.
  Result<void> CheckSchema();
  // Notes which file the save is, for FileChanged.
  Result<void> RememberIdentity();
  // Why the file at path() is no longer the one opened, or empty.
  std::string FileChanged() const;
  template <typename Bind>
  bool Write(std::string_view key, Bind&& bind);
  // Looks `key` up; its value is column 0 of get_ until the statement is reset.
  // Gives the value's SQLite type, or 0 when there is none.
  int Lookup(std::string_view key) const;
  // Logs why `what` (read, write) of `key` failed and gives the line.
  std::string LogFailure(const char* what, std::string_view key, std::string_view why) const;
  bool WriteFailed(std::string_view key, std::string_view why);

  sqlite3* db_;
  std::string path_;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  std::string write_error_;
  bool identified_ = false;  // false in memory
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  int store_lock_fd_ = -1;  // holds the advisory lock; closed after the database
};

}  // namespace fg
