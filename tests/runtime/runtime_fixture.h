#pragma once
// A runtime to build small scenes in, and a component that records its calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fairground.h"

namespace fg::testing {

class RuntimeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  void StepFrames(int n) {
    for (int i = 0; i < n; ++i) runtime.Step(kFrame);
  }
  // Declared before the runtime, so objects destroyed with it can still write to it.
  std::vector<std::string> journal;
  Runtime runtime;
};

// Appends "<id>:<hook>" to a shared journal on every lifecycle call.
class Recorder : public Component {
 public:
  Recorder() = default;
  Recorder(std::string id, std::vector<std::string>* journal)
      : id_(std::move(id)), journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (on_update) on_update();
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  std::function<void()> on_update;

 private:
  void Note(const char* hook) {
    if (journal_) journal_->push_back(id_ + ":" + hook);
  }
  std::string id_;
  std::vector<std::string>* journal_ = nullptr;
};

}  // namespace fg::testing
