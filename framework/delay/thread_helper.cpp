/*
 * Hands callbacks from other threads to the main thread through two queues, one of plain calls and
 * one of calls bound to a message. Posting appends and raises a flag; Update returns early while
 * the flag is down, and otherwise drains the plain queue before the message queue. The first
 * helper to reach Start becomes the instance and is kept across scenes.
 */
#include "framework/delay/thread_helper.h"

#include <utility>

#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

ThreadHelper* ThreadHelper::instance_ = nullptr;

std::mutex& ThreadHelper::QueueMutex() {
  // A function-local static is initialised once, on first use, even when several threads arrive
  // together.
  static std::mutex mutex;
  return mutex;
}

Ref<ThreadHelper> ThreadHelper::instance() {
  std::lock_guard lock(QueueMutex());
  return Ref<ThreadHelper>(instance_);
}

void ThreadHelper::RunInMainThread(std::function<void()> action) {
  std::lock_guard lock(QueueMutex());
  // Checked under the same lock as the append, so OnDestroy cannot clear the instance in between.
  if (!instance_) return;
  instance_->actionList.push_back(std::move(action));
  instance_->IsNeedCheckUpdate = true;
}

void ThreadHelper::AddRunINMainThread(std::function<void()> action) {
  std::lock_guard lock(QueueMutex());
  actionList.push_back(std::move(action));
  IsNeedCheckUpdate = true;
}

void ThreadHelper::AddRunINMainThreadWithMessage(StringValueAction vaction, std::string message) {
  std::lock_guard lock(QueueMutex());
  actionWithmessageList.emplace_back(std::move(vaction), std::move(message));
  IsNeedCheckUpdate = true;
}

void ThreadHelper::Start() {
  {
    // The lock ends before Destroy below, because OnDestroy takes the same non-recursive mutex.
    std::lock_guard lock(QueueMutex());
    if (!instance_) {
      instance_ = this;
      KeepAcrossScenes(gameObject());
      return;
    }
  }
  Destroy(gameObject());  // there is one already
}

void ThreadHelper::OnDestroy() {
  std::lock_guard lock(QueueMutex());
  // A surplus helper that is destroyed must leave the live instance registered.
  if (instance_ == this) instance_ = nullptr;
}

void ThreadHelper::Update() {
  {
    std::lock_guard lock(QueueMutex());
    if (!IsNeedCheckUpdate) return;
  }
  for (size_t i = 0;; ++i) {
    std::function<void()> action;
    {
      std::lock_guard lock(QueueMutex());
      // The end test and the clear share one lock, so an entry posted in between cannot be lost.
      if (i >= actionList.size()) {
        actionList.clear();
        break;
      }
      // Taken out but not erased: the indexes stay valid, and the callback runs from a local even
      // if an append reallocates the vector.
      action = std::exchange(actionList[i], nullptr);
    }
    if (action) action();
  }
  for (size_t i = 0;; ++i) {
    ActionWithOnePar action;
    {
      std::lock_guard lock(QueueMutex());
      if (i >= actionWithmessageList.size()) {
        actionWithmessageList.clear();
        break;
      }
      action = std::exchange(actionWithmessageList[i], ActionWithOnePar());
    }
    action.Invoke();
  }
  // Work posted to the first queue while the second drained waits for the next frame
  // instead of being stranded behind a cleared flag.
  std::lock_guard lock(QueueMutex());
  IsNeedCheckUpdate = !actionList.empty() || !actionWithmessageList.empty();
}

}  // namespace fg
