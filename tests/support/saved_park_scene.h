#pragma once
// The park scene loaded into a fresh runtime on the save file at a path, which is the current
// save while it lives: what a game on that save runs. The end-to-end tests build their
// players on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/events/event_dispacher.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/runtime.h"
#include "support/save_file.h"

namespace fg::testing {

struct SavedParkScene {
  explicit SavedParkScene(const std::string& path) {
    store = OpenOrFail(path);
    EXPECT_TRUE(store);
    previous = PreferenceStore::SetCurrent(store.get());
    Resources::InstallSceneLoader(runtime);
    EXPECT_TRUE(runtime.LoadSceneNow("SLGLoad"));
  }
  ~SavedParkScene() {
    EventDispacher::GetInstance().Clear();
    PreferenceStore::SetCurrent(previous);
  }
  SavedParkScene(const SavedParkScene&) = delete;
  SavedParkScene& operator=(const SavedParkScene&) = delete;

  std::unique_ptr<PreferenceStore> store;
  PreferenceStore* previous = nullptr;
  Runtime runtime;
};

}  // namespace fg::testing
