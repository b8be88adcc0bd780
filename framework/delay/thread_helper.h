#pragma once
// Callbacks posted from any thread, run on the main thread's next frame.
//
// The two queues and the queued flag are guarded by one mutex. Producers hold it only while
// appending; the drain holds it only to take the next entry, and runs each callback outside
// it, so a callback may post more work, which runs in the same drain.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "framework/events/action_with_one_par.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class ThreadHelper : public Component {
 public:
  // The one helper of the process, set on its first frame; null before and after it lives.
  // Main thread only (a handle, so it reads null once the helper is gone); other threads post
  // through RunInMainThread, which looks the helper up under the queue's lock.
  static Ref<ThreadHelper> instance();

  // From any thread. Dropped silently while there is no helper.
  static void RunInMainThread(std::function<void()> action);
  // From any thread, on a helper known to be alive.
  void AddRunINMainThread(std::function<void()> action);
  // Queues `vaction(message)`.
  void AddRunINMainThreadWithMessage(StringValueAction vaction, std::string message);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::mutex& QueueMutex();
  // Set and cleared under QueueMutex, so producers on other threads never see a dead helper.
  static ThreadHelper* instance_;

  // Guarded by QueueMutex.
  std::vector<ActionWithOnePar> actionWithmessageList;
  std::vector<std::function<void()>> actionList;
  bool IsNeedCheckUpdate = false;
};

}  // namespace fg
