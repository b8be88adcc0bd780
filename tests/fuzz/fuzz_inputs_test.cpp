// The fuzz targets as tests: each is fed its seeds (fuzz/seeds/<target>/) and every input kept
// from a finding (fuzz/regressions/<target>/), through the same function the fuzzer calls. An
// input that breaks its target crashes or aborts this test program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fg_build_paths.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"

namespace fg {
namespace {

namespace fs = std::filesystem;

// A folder that does not exist gives an empty list, not an error, so a target without a
// regressions folder still runs. Subfolders and .gitkeep files are left out.
std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
      files.push_back(entry.path());
  // directory_iterator promises no order; sorting makes the inputs run in the same order each
  // time.
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzInputs : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzInputs, SeedsAndKeptFindingsPassTheirTarget) {
  const fuzz::TargetFunction target = fuzz::Targets().at(GetParam());
  std::vector<fs::path> inputs = FilesIn(fs::path(FG_FUZZ_DIR) / "seeds" / GetParam());
  // Without this check a target with no seeds could pass having run nothing.
  ASSERT_FALSE(inputs.empty()) << "no seeds for fuzz target " << GetParam();
  for (const fs::path& file : FilesIn(fs::path(FG_FUZZ_DIR) / "regressions" / GetParam()))
    inputs.push_back(file);
  for (const fs::path& file : inputs) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    // Reads the raw bytes unchanged. An empty file is a valid input of size 0, for which data()
    // may be null.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    target(bytes.data(), bytes.size());
  }
}

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, function] : fuzz::Targets()) names.push_back(name);
  return names;
}

// The target's name becomes the test's name, so it must be unique and hold just characters that
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

// A fuzzer stops its workers without letting them exit: the next one to start removes the
// scratch folders of those that have gone, and leaves a live process's folder alone.
TEST(FuzzScratch, AWorkerRemovesTheFoldersOfStoppedWorkersAndKeepsLiveOnes) {
  const pid_t gone = fork();
  ASSERT_GE(gone, 0);
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string prefix = "fairground-fuzz-scratch-test";
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  const fs::path left = base / (prefix + "-" + std::to_string(gone) + "-abcdef");
  const fs::path live = base / (prefix + "-" + std::to_string(getppid()) + "-abcdef");
  for (const fs::path& dir : {left, live}) {
    fs::create_directories(dir);
    std::ofstream(dir / "save.db") << "x";
  }
  const fs::path& mine = fuzz::ScratchDir(prefix);
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(live / "save.db"));
  EXPECT_TRUE(fs::is_directory(mine));
  EXPECT_EQ(mine.filename().string().rfind(prefix + "-" + std::to_string(getpid()) + "-", 0), 0u)
      << mine;
  EXPECT_EQ(&fuzz::ScratchDir(prefix), &mine) << "one folder per process";
  fs::remove_all(live, ec);
}

// The reverse check: the inputs of a misspelt folder would otherwise never run, and no other test
// would notice. Both parent folders must exist, since this iterator throws when one is missing.
TEST(FuzzInputs, EveryInputFolderNamesATarget) {
  for (const char* kind : {"seeds", "regressions"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(FG_FUZZ_DIR) / kind)) {
      if (!entry.is_directory()) continue;
      EXPECT_TRUE(fuzz::Targets().count(entry.path().filename().string()))
          << entry.path() << " is not the folder of a fuzz target";
    }
  }
}

}  // namespace
}  // namespace fg
