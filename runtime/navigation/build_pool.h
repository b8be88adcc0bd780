#pragma once
// The worker threads that build navigation tiles: started on first use, kept for the
// navigation system's life (a runtime's), so a rebuild costs no thread start-up. Internal to the
// navigation system.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fg::nav {

class BuildPool {
 public:
  // `threads` counts the calling thread: 1 runs every job on the caller.
  explicit BuildPool(size_t threads) : threads_(threads < 1 ? 1 : threads) {}
  ~BuildPool();
  BuildPool(const BuildPool&) = delete;
  BuildPool& operator=(const BuildPool&) = delete;

  size_t threads() const { return threads_; }
  // Runs job(0) ... job(count - 1), each once, on the workers and the caller; returns when all
  // are done. Jobs must not touch each other's data.
  void Run(size_t count, const std::function<void(size_t)>& job);

 private:
  void Work();
  // Takes and runs jobs of the current batch until none is left.
  void Drain(std::unique_lock<std::mutex>& lock);

  const size_t threads_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* job_ = nullptr;
  size_t next_ = 0, count_ = 0, running_ = 0;
  bool stopping_ = false;
};

}  // namespace fg::nav
