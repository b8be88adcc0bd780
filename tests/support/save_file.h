#pragma once
// Save files opened in tests: checked, or as the game's current store for the life of an object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/prefs/preference_store.h"

namespace fg::testing {

// The save at `path`; a refusal fails the test (naming why) and gives null.
inline std::unique_ptr<PreferenceStore> OpenOrFail(const std::string& path) {
  auto opened = PreferenceStore::Open(path);
  EXPECT_TRUE(opened) << (opened ? "" : opened.error().message);
  return opened ? std::move(*opened) : nullptr;
}

class ScopedSaveFile {
 public:
  explicit ScopedSaveFile(const std::string& path) {
    store_ = OpenOrFail(path);
    previous_ = PreferenceStore::SetCurrent(store_.get());
  }
  ~ScopedSaveFile() { PreferenceStore::SetCurrent(previous_); }
  ScopedSaveFile(const ScopedSaveFile&) = delete;
  ScopedSaveFile& operator=(const ScopedSaveFile&) = delete;

  PreferenceStore& operator*() { return *store_; }
  PreferenceStore* operator->() { return store_.get(); }

 private:
  std::unique_ptr<PreferenceStore> store_;
  PreferenceStore* previous_ = nullptr;
};

}  // namespace fg::testing
