#pragma once
// Installs a fresh in-memory preference store for the life of the object.
#include <memory>

#include "runtime/prefs/preference_store.h"

namespace fg::testing {

class ScopedPreferenceStore {
 public:
  ScopedPreferenceStore() : store_(PreferenceStore::OpenInMemory()) {
    previous_ = PreferenceStore::SetCurrent(store_.get());
  }
  ~ScopedPreferenceStore() { PreferenceStore::SetCurrent(previous_); }
  ScopedPreferenceStore(const ScopedPreferenceStore&) = delete;
  ScopedPreferenceStore& operator=(const ScopedPreferenceStore&) = delete;

  PreferenceStore& operator*() { return *store_; }
  PreferenceStore* operator->() { return store_.get(); }

 private:
  std::unique_ptr<PreferenceStore> store_;
  PreferenceStore* previous_;
};

}  // namespace fg::testing
