#pragma once
// Setting things on a child found by its path below a root ("a/b"; empty: the root itself).
// A missing root, child or component does nothing.
#include <cstdint>
#include <string>

#include "runtime/scene/game_object.h"

namespace fg {

class ObjectFastSetHelper {
 public:
  // The fill amount of the child's image.
  static void SetImageRate(Transform* root, const std::string& path, float rate);
  // The text of the child's text label.
  static void SetText(Transform* root, const std::string& path, std::string textDesc);
  static void SetActive(Transform* root, const std::string& path, bool active);
  static GameObject* FindObject(Transform* root, const std::string& path);
  // Re-parents (keeping the world rotation and scale) and puts the child on the parent's origin.
  static void SetParent(Transform* child, Transform* parent);
  // The object and all its descendants get the layer.
  static void SetAllChildLayer(GameObject* obj, int32_t layer);
  // Destroys randomly chosen children at once until max(leftNum, 0) remain.
  static void RandDestroyChildLeftNum(GameObject* obj, int32_t leftNum);
};

}  // namespace fg
