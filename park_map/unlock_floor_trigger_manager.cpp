#include "park_map/unlock_floor_trigger_manager.h"

#include "framework/delay/fuction_delay_run.h"
#include "game_floor/level_info_config.h"
#include "park_map/unlock_floor_trigger.h"
#include "runtime/scene/game_object.h"

namespace fg {

UnlockFloorTriggerManager* UnlockFloorTriggerManager::Current() {
  // A registry going with its old level does not serve the next one.
  return _instance && !_instance->IsDestroying() ? _instance.get() : nullptr;
}

UnlockFloorTriggerManager* UnlockFloorTriggerManager::instance() {
  if (UnlockFloorTriggerManager* current = Current()) return current;
  GameObject* obj =
      GameObject::Create("UnlockFloorTriggerManager", LevelInfoConfig::levelRoot.get());
  _instance = obj->AddComponent<UnlockFloorTriggerManager>();
  return _instance.get();
}

void UnlockFloorTriggerManager::Start() {
  Ref<UnlockFloorTriggerManager> self(this);
  // The lambda holds a Ref, not a bare this, because the registry can be destroyed with its level
  // before the delay runs out.
  FuctionDelayRun::DelayCall(gameObject(), 0.01f, [self] {
    if (self) self->flushUnlockedMap();
  });
}

void UnlockFloorTriggerManager::flushUnlockedMap() {
  for (size_t i = 0; i < triggerList.size(); ++i)
    if (UnlockFloorTrigger* pad = triggerList[i].get()) pad->flushUnlockedMap();
}

}  // namespace fg
