// Sets and gets per second of the preference store on a file database (WAL, one transaction
// per set), as the game writes progress: a few hundred keys, ints mostly. And the cost of
// opening a save (its full integrity check), beside bare SQLite opening it with either check.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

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
    std::string error;
    store_ = fg::PreferenceStore::Open((dir_ / "save.db").string(), &error);
    if (!store_) std::abort();
    for (int i = 0; i < kKeys; ++i) keys_.push_back("building" + std::to_string(i) + "itemCount");
  }
  ~FileStore() {
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  fg::PreferenceStore& store() { return *store_; }
  const std::string& key(int64_t i) const { return keys_[static_cast<size_t>(i % kKeys)]; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<fg::PreferenceStore> store_;
  std::vector<std::string> keys_;
};

void BM_PrefsSetInt(benchmark::State& state) {
  FileStore f;
  int64_t i = 0;
  for (auto _ : state) {
    f.store().SetInt(f.key(i), static_cast<int32_t>(i));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetInt)->UseRealTime();

void BM_PrefsSetString(benchmark::State& state) {
  FileStore f;
  int64_t i = 0;
  for (auto _ : state) {
    f.store().SetString(f.key(i), i % 2 ? "True" : "False");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsSetString)->UseRealTime();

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
    std::string error;
    auto store = fg::PreferenceStore::Open(path(), &error);
    if (!store) std::abort();
    for (int64_t i = 0; i < keys; ++i)
      store->SetInt("building" + std::to_string(i) + "itemCount", static_cast<int32_t>(i));
  }
  ~SavedFile() { std::filesystem::remove_all(dir_); }
  std::string path() const { return (dir_ / "save.db").string(); }

 private:
  std::filesystem::path dir_;
};

void BM_PrefsOpen(benchmark::State& state) {
  SavedFile file(state.range(0));
  for (auto _ : state) {
    std::string error;
    auto store = fg::PreferenceStore::Open(file.path(), &error);
    if (!store) state.SkipWithError(error.c_str());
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
