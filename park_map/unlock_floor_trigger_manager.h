#pragma once
// The registry of a level's unlock pads: at most one pad per cell, and the placement pass that
// re-places or hides every pad (at level start and 0.03 s after each opening).
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "runtime/scene/component.h"

namespace fg {

class UnlockFloorTrigger;

class UnlockFloorTriggerManager : public Component {
 public:
  // Cell key -> its pad; entries are never removed.
  tsl::ordered_map<std::string, Ref<UnlockFloorTrigger>> triggerDic;
  // Every pad that has run its first frame, in that order; destroyed ones are skipped.
  std::vector<Ref<UnlockFloorTrigger>> triggerList;

  // The registry of the current level, created under the level root on first use.
  static UnlockFloorTriggerManager* instance();
  // The registry of the current level, or null when none was made yet.
  static UnlockFloorTriggerManager* Current();

  void flushUnlockedMap();
  void Start() override;

 private:
  static inline Ref<UnlockFloorTriggerManager> _instance;
};

}  // namespace fg
