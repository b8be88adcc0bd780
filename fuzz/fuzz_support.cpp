/*
 * Makes a fresh in-memory store current for the sandbox's lifetime, then restores the previous
 * one.
 */
#include "fuzz/fuzz_support.h"

namespace fg::fuzz {

Sandbox::Sandbox()
    : store_(PreferenceStore::OpenInMemory()),
      previous_store_(PreferenceStore::SetCurrent(store_.get())),
      runtime_(std::make_unique<Runtime>()) {}

Sandbox::~Sandbox() {
  // The runtime is destroyed first, while its own store is still current.
  runtime_.reset();
  PreferenceStore::SetCurrent(previous_store_);
}

void Sandbox::StepFrames(int n) {
  for (int i = 0; i < n; ++i) runtime_->Step(1.0f / 60.0f);
}

}  // namespace fg::fuzz
