#pragma once
// Builds the level of the current level number, and builds it again on "GE_ReStartGame".
//
// A build makes an empty level root with a level reader (GridLevelCreator, given the level's
// image) and the building registry on it; everything of the level goes under that root, so a
// restart destroys the whole level at once.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/scene/component.h"

namespace fg {

class GameObject;

class RandomLevelCreator : public Component {
 public:
  static inline Ref<RandomLevelCreator> instance;
  // The root of the level built last, or null.
  static inline Ref<GameObject> createdLevel;

  void CreateLevel();
  // Destroys the current level and builds the one of the level number as it now stands.
  void ReStartGame();

  // The image of level `levelNum` (from 1): the list is used in a cycle; empty for no list.
  static std::string GetLevelFile(const std::vector<std::string>& files, int32_t levelNum);
  // The level number in force: the level record's, else the saved one.
  static int32_t CurrentLevelNum();

  void Start() override;
};

}  // namespace fg
