/*
 * Forwards a component's lookups to the object that carries it, and turns changes of its enabled
 * flag into OnEnable and OnDisable calls. The owner is set by GameObject::Attach, so none of this
 * works inside a component's constructor.
 */
#include "runtime/scene/component.h"

#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

Component::~Component() = default;

Transform* Component::transform() const { return game_object_->transform(); }
const std::string& Component::name() const { return game_object_->name(); }
const std::string& Component::tag() const { return game_object_->tag(); }
bool Component::HasTag(const std::string& t) const { return game_object_->HasTag(t); }

bool Component::live() const { return enabled_ && !destroying_ && game_object_->activeInTree(); }

void Component::SleepHooks(int64_t frames, bool untilFrameTimeChanges) {
  game_object_->runtime()->Sleep(this, frames, untilFrameTimeChanges);
}

void Component::WakeHooks() {
  if (asleep_) game_object_->runtime()->WakeFromSleep(this);
}

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Its neighbours may read whether it is on.
  game_object_->WakeComponents();
  // Before Awake only the flag is stored; Runtime::WakeNow reads it later and makes the first
  // OnEnable call.
  if (!awoken_ || destroying_ || !game_object_->activeInTree()) return;
  WorldLock lock(*game_object_->runtime());
  if (value && !enable_called_) {
    // Set before the hook, so an OnEnable that disables its own component still gets its
    // OnDisable.
    enable_called_ = true;
    game_object_->runtime()->RequeueStart(this);
    OnEnable();
  } else if (!value && enable_called_) {
    enable_called_ = false;
    OnDisable();
  }
}

}  // namespace fg
