#pragma once
// What several targets share: a quiet world for one input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/scene/runtime.h"

namespace fg::fuzz {

// A runtime of its own with a fresh save in memory; log lines are kept, not printed. Everything
// made in it goes with it.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  Runtime& runtime() { return *runtime_; }
  void StepFrames(int n);

 private:
  LogCapture log_;
  std::unique_ptr<PreferenceStore> store_;
  PreferenceStore* previous_store_;
  std::unique_ptr<Runtime> runtime_;
};

// A scratch folder of this process for files a target must write, PREFIX-PID-XXXXXX in /dev/shm
// (else the temporary directory), removed at exit. Made at the first call for `prefix`, after
// removing that prefix's folders whose process has gone: the fuzzer stops its workers without
// letting them exit.
const std::filesystem::path& ScratchDir(const std::string& prefix);

inline std::string Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

}  // namespace fg::fuzz
