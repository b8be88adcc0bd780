// Sets and gets per second of the preference store on a file database (WAL, one transaction
// per set), as the game writes progress: a few hundred keys, ints mostly.
#include <benchmark/benchmark.h>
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

}  // namespace
