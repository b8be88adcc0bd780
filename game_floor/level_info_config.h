#pragma once
// Owns the level record for the scene and publishes the current level's root object.
#include "game_floor/level_info.h"
#include "runtime/scene/component.h"

namespace fg {

class GameObject;
class Transform;

class LevelInfoConfig : public Component {
 public:
  static inline Ref<LevelInfoConfig> instance;
  // The root of the level built last: everything that dies with the level is under it.
  static inline Ref<Transform> levelRoot;

  // The player object of other game modes; the park has none.
  static GameObject* playerObj() { return nullptr; }

  // Play is held back (a count-down at the level's start).
  bool IsLevelPlayStoped = true;
  LevelInfo info;

  // True when an instance exists and holds play back.
  static bool IsLevelStoped();
  // Lets play go after `DelayTime` seconds.
  void StartGamePlayWithDelay(float DelayTime);

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
