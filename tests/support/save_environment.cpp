// Every command a test starts saves into a scratch file, never into the user's data
// directory: FAIRGROUND_SAVE is set for the whole test program (tests that need their own
// file pass --save); FAIRGROUND_REMOTE_CONFIG likewise names a scratch file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/temp_dir.h"

namespace {

class SaveEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<fg::testing::TempDir>();
    setenv("FAIRGROUND_SAVE", dir_->File("save.db").c_str(), 1);
    // Nor do they read the user's remote configuration.
    setenv("FAIRGROUND_REMOTE_CONFIG", dir_->File("remote_config.json").c_str(), 1);
  }
  void TearDown() override {
    unsetenv("FAIRGROUND_SAVE");
    unsetenv("FAIRGROUND_REMOTE_CONFIG");
    dir_.reset();
  }

 private:
  std::unique_ptr<fg::testing::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const g_save_environment =
    ::testing::AddGlobalTestEnvironment(new SaveEnvironment);

}  // namespace
