// A file opened as the save: refused and left as it was, or opened, read by the player's
// progress and the level record as the game starts, and written to: a file that opens is
// empty or an SQLite database, and takes a write that reads back.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fairground.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "tests/support/park_holders.h"

namespace {

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FG_FUZZ_TARGET(save_file) {
  using namespace fg;
  const std::string path = (fuzz::ScratchDir("fairground-fuzz-save") / "save.db").string();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::remove((path + suffix).c_str());
  const std::string bytes = fuzz::Text(data, size);
  std::ofstream(path, std::ios::binary) << bytes;

  LogCapture quiet;
  auto opened = PreferenceStore::Open(path);
  if (!opened) {
    FG_FUZZ_CHECK(opened.error().message.find(path) != std::string::npos);
    FG_FUZZ_CHECK(ReadAll(path) == bytes);  // refused untouched
    return;
  }
  std::unique_ptr<PreferenceStore> store = std::move(*opened);
  FG_FUZZ_CHECK(bytes.empty() || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) == 0);
  PreferenceStore* previous = PreferenceStore::SetCurrent(store.get());
  {
    Runtime runtime;
    fg::testing::CreateParkHolders();
    LevelInfo level;
    level.ReadLevel();
    runtime.Step(1.0f / 60.0f);
    // A save that opened keeps what is written: nothing in it may refuse or drop a write.
    FG_FUZZ_CHECK(store->SetInt("FuzzProbe", 12345));
    FG_FUZZ_CHECK(store->GetInt("FuzzProbe") == 12345);
  }
  PreferenceStore::SetCurrent(previous);
}
