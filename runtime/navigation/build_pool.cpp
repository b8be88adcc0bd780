/*
 * Shares a batch of jobs between the caller and worker threads under one mutex. Run publishes the
 * batch, wakes the workers, drains it alongside them and waits for the last job. Workers sleep
 * between batches.
 */
#include "runtime/navigation/build_pool.h"

namespace fg::nav {

BuildPool::~BuildPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BuildPool::Run(size_t count, const std::function<void(size_t)>& job) {
  if (count == 0) return;
  if (threads_ == 1 || count == 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  while (workers_.size() + 1 < threads_) workers_.emplace_back([this] { Work(); });
  job_ = &job;
  next_ = 0;
  count_ = count;
  wake_.notify_all();
  Drain(lock);
  done_.wait(lock, [this] { return running_ == 0 && next_ >= count_; });
  // Workers that wake late see no job and sleep again.
  job_ = nullptr;
}

void BuildPool::Drain(std::unique_lock<std::mutex>& lock) {
  while (job_ && next_ < count_) {
    const size_t i = next_++;
    const std::function<void(size_t)>& job = *job_;
    // Counted before unlocking, so Run cannot take the batch for finished while this job runs.
    ++running_;
    lock.unlock();
    job(i);
    lock.lock();
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
  }
}

void BuildPool::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (job_ && next_ < count_); });
    if (stopping_) return;
    Drain(lock);
  }
}

}  // namespace fg::nav
