/*
 * Gives each fuzz input its own runtime and in-memory save, and gives the process scratch folders
 * that are made once per prefix and shared by later calls.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "tests/support/temp_dir.h"

namespace fg::fuzz {

// The store becomes current before the runtime is built, so the runtime starts with it in place.
// Nested sandboxes must end in reverse order, since each restores the store it replaced.
Sandbox::Sandbox()
    : store_(PreferenceStore::OpenInMemory()),
      previous_store_(PreferenceStore::SetCurrent(store_.get())),
      runtime_(std::make_unique<Runtime>()) {}

Sandbox::~Sandbox() {
  // The runtime goes first, while the sandbox's store is still current and alive.
  runtime_.reset();
  PreferenceStore::SetCurrent(previous_store_);
}

void Sandbox::StepFrames(int n) {
  for (int i = 0; i < n; ++i) runtime_->Step(1.0f / 60.0f);
}

namespace {

std::mutex scratch_mutex;
std::map<std::string, std::filesystem::path>& ScratchDirs() {
  static auto* dirs = new std::map<std::string, std::filesystem::path>();  // outlives atexit
  return *dirs;
}

}  // namespace

const std::filesystem::path& ScratchDir(const std::string& prefix) {
  std::lock_guard lock(scratch_mutex);
  auto& dirs = ScratchDirs();
  if (auto it = dirs.find(prefix); it != dirs.end()) return it->second;
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  testing::TempDir::RemoveDeadProcessesDirs(base, prefix);
  std::string pattern = (base / (prefix + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern then holds the real folder name.
  if (!mkdtemp(pattern.data())) std::abort();
  // The map is empty only before the first folder is added, so the exit handler is registered once
  // and covers later prefixes too.
  if (dirs.empty())
    std::atexit([] {
      std::lock_guard lock(scratch_mutex);
      std::error_code ec;
      for (const auto& [name, dir] : ScratchDirs()) std::filesystem::remove_all(dir, ec);
    });
  return dirs.emplace(prefix, pattern).first->second;
}

}  // namespace fg::fuzz
