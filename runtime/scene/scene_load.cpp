// Background scene loads: the Runtime's side (runtime/scene/scene_load.h).
#include "runtime/scene/scene_load.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {
// Progress of a load that is prepared but not yet active.
constexpr float kPreparedProgress = 0.9f;
}  // namespace

std::shared_ptr<BackgroundSceneLoad> Runtime::StartSceneLoad(const std::string& name) {
  auto operation = std::make_shared<BackgroundSceneLoad>(name);
  background_loads_.push_back(
      {operation, scene_preparer_ ? scene_preparer_(name) : std::unique_ptr<ScenePreparation>()});
  return operation;
}

// One slice of the first load, or its activation; later loads wait their turn.
void Runtime::AdvanceBackgroundLoad() {
  if (background_loads_.empty()) return;
  BackgroundLoad& load = background_loads_.front();
  const std::shared_ptr<BackgroundSceneLoad> op = load.operation;
  if (!op->prepared_) {
    ScenePreparation::Progress step;
    step.fraction = 1.0f;
    step.finished = true;
    if (load.preparation) step = load.preparation->Step();
    if (!step.error.empty()) {
      Log::Error("scene '" + op->scene_name_ + "' could not be loaded: " + step.error);
      op->error_ = std::move(step.error);
      op->done_ = true;
      background_loads_.pop_front();
      return;
    }
    op->progress_ = kPreparedProgress * std::clamp(step.fraction, 0.0f, 1.0f);
    if (!step.finished) return;
    op->prepared_ = true;
    op->progress_ = kPreparedProgress;
    load.preparation.reset();
  }
  if (!op->activationAllowed) return;
  // Off the queue first: the new scene's components may start loads of their own.
  background_loads_.pop_front();
  if (LoadSceneNow(op->scene_name_))
    op->progress_ = 1.0f;
  else
    op->error_ = "the scene loader failed";
  op->done_ = true;
}

}  // namespace fg
