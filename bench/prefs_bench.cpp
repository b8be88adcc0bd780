// Sets and gets per second of the preference store on a file database (WAL, one transaction
// per set), as the game writes progress: a few hundred keys, ints mostly; each set beside bare
// SQLite doing the same write on a file set up the same way, in the same iterations. And the
// cost of opening a save (its full integrity check), beside bare SQLite opening it with either
// check.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/prefs/preference_store.h"

namespace {

constexpr int kKeys = 256;

class FileStore {
 public:
  FileStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fairground-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    auto opened = fg::PreferenceStore::Open((dir_ / "save.db").string());
    if (!opened) std::abort();
    store_ = std::move(*opened);
    for (int i = 0; i < kKeys; ++i) keys_.push_back("building" + std::to_string(i) + "itemCount");
  }
  ~FileStore() {
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  fg::PreferenceStore& store() { return *store_; }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  const std::string& key(int64_t i) const { return keys_[static_cast<size_t>(i % kKeys)]; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<fg::PreferenceStore> store_;
  std::vector<std::string> keys_;
};

// Bare SQLite, set up as the store sets up a save: exclusive lock, WAL, synchronous NORMAL,
// the same table, one prepared INSERT OR REPLACE committed on its own.
class BareStore {
 public:
  explicit BareStore(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db_,
                 "PRAGMA locking_mode = EXCLUSIVE;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                 "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1,
                       SQLITE_PREPARE_PERSISTENT, &set_, nullptr);
  }
  ~BareStore() {
    sqlite3_finalize(set_);
    sqlite3_close(db_);
  }
  template <typename Bind>
  bool Set(const std::string& key, Bind&& bind) {
    sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    bind(set_);
    const bool ok = sqlite3_step(set_) == SQLITE_DONE;
    sqlite3_reset(set_);
    return ok;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
};

using Clock = std::chrono::steady_clock;

// Our set and the bare one alternately, each iteration timed as ours; the bare figure and the
// ratio go to counters.
template <typename Ours, typename Bare>
void SetBesideBare(benchmark::State& state, Ours&& ours, Bare&& bare) {
  FileStore f;
  BareStore b(f.path("bare.db"));
  Clock::duration ours_time{}, bare_time{};
  int64_t i = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours(f.store(), f.key(i), i);
    const auto t1 = Clock::now();
    if (!bare(b, f.key(i), i)) state.SkipWithError("bare SQLite failed to write");
    bare_time += Clock::now() - t1;
    ours_time += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    ++i;
  }
  const double o = std::chrono::duration<double, std::milli>(ours_time).count();
  const double w = std::chrono::duration<double, std::milli>(bare_time).count();
  state.counters["bare_ms"] = benchmark::Counter(w, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = w > 0 ? o / w : 0.0;
  state.SetItemsProcessed(state.iterations());
}

void BM_PrefsSetInt(benchmark::State& state) {
  SetBesideBare(
      state,
      [](fg::PreferenceStore& s, const std::string& key, int64_t i) {
        s.SetInt(key, static_cast<int32_t>(i));
      },
      [](BareStore& b, const std::string& key, int64_t i) {
        return b.Set(key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, static_cast<int>(i)); });
      });
}
BENCHMARK(BM_PrefsSetInt)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PrefsSetString(benchmark::State& state) {
  SetBesideBare(
      state,
      [](fg::PreferenceStore& s, const std::string& key, int64_t i) {
        s.SetString(key, i % 2 ? "True" : "False");
      },
      [](BareStore& b, const std::string& key, int64_t i) {
        return b.Set(key, [&](sqlite3_stmt* st) {
          sqlite3_bind_text(st, 2, i % 2 ? "True" : "False", -1, SQLITE_STATIC);
        });
      });
}
BENCHMARK(BM_PrefsSetString)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_PrefsGetInt(benchmark::State& state) {
  FileStore f;
  for (int i = 0; i < kKeys; ++i) f.store().SetInt(f.key(i), i);
  int64_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.store().GetInt(f.key(i), -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetMissing(benchmark::State& state) {
  FileStore f;
  int64_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.store().GetInt(f.key(i), -1));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetMissing);

// A closed save of `keys` values: the game's own is a few dozen.
class SavedFile {
 public:
  explicit SavedFile(int64_t keys) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "fairground-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    auto store = fg::PreferenceStore::Open(path());
    if (!store) std::abort();
    for (int64_t i = 0; i < keys; ++i)
      (*store)->SetInt("building" + std::to_string(i) + "itemCount", static_cast<int32_t>(i));
  }
  ~SavedFile() { std::filesystem::remove_all(dir_); }
  std::string path() const { return (dir_ / "save.db").string(); }

 private:
  std::filesystem::path dir_;
};

void BM_PrefsOpen(benchmark::State& state) {
  SavedFile file(state.range(0));
  for (auto _ : state) {
    auto store = fg::PreferenceStore::Open(file.path());
    if (!store) state.SkipWithError(store.error().message.c_str());
  }
}
BENCHMARK(BM_PrefsOpen)->Arg(30)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Bare SQLite: open, run one check pragma, close.
void SqliteOpenAndCheck(benchmark::State& state, const char* pragma) {
  SavedFile file(state.range(0));
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
      state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close(db);
  }
}
void BM_SqliteOpenQuickCheck(benchmark::State& state) {
  SqliteOpenAndCheck(state, "PRAGMA quick_check");
}
void BM_SqliteOpenIntegrityCheck(benchmark::State& state) {
  SqliteOpenAndCheck(state, "PRAGMA integrity_check");
}
BENCHMARK(BM_SqliteOpenQuickCheck)->Arg(30)->Arg(10000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SqliteOpenIntegrityCheck)
    ->Arg(30)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
