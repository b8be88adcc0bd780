// Every command a test starts saves into a scratch file, never into the user's data
// directory: FAIRGROUND_SAVE is set for the whole test program (tests that need their own
// file pass --save).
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
  }
  void TearDown() override {
    unsetenv("FAIRGROUND_SAVE");
    dir_.reset();
  }

 private:
  std::unique_ptr<fg::testing::TempDir> dir_;
};

[[maybe_unused]] ::testing::Environment* const g_save_environment =
    ::testing::AddGlobalTestEnvironment(new SaveEnvironment);

}  // namespace
