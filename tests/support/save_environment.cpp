// Every command a test starts saves into a scratch file of that test alone, never into the
// user's data directory nor into a file another test left: FAIRGROUND_SAVE names a fresh file
// before each test and the file is removed after it (tests that need their own file pass
// --save). FAIRGROUND_REMOTE_CONFIG likewise names a scratch file that no test writes, so no
// test reads the user's remote configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace {

class SaveFilePerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!dir_) dir_ = std::make_unique<fg::testing::TempDir>();
    file_ = dir_->File("save-" + std::to_string(++count_) + ".db");
    setenv("FAIRGROUND_SAVE", file_.c_str(), 1);
    setenv("FAIRGROUND_REMOTE_CONFIG", dir_->File("remote_config.json").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    unsetenv("FAIRGROUND_SAVE");
    unsetenv("FAIRGROUND_REMOTE_CONFIG");
    std::error_code ec;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
      std::filesystem::remove(file_ + suffix, ec);
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { dir_.reset(); }

 private:
  std::unique_ptr<fg::testing::TempDir> dir_;
  std::string file_;
  int count_ = 0;
};

[[maybe_unused]] const bool g_save_file_per_test = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SaveFilePerTest);
  return true;
}();

}  // namespace
