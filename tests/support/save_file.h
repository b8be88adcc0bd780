#pragma once
// A save file opened as the game's current store for the life of the object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/prefs/preference_store.h"

namespace fg::testing {

class ScopedSaveFile {
 public:
  explicit ScopedSaveFile(const std::string& path) {
    std::string error;
    store_ = PreferenceStore::Open(path, &error);
    EXPECT_TRUE(store_) << error;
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
