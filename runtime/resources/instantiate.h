#pragma once
// New objects from a template or from a live object.
#include "runtime/resources/template.h"

namespace fg {

class GameObject;
class Transform;

// A copy of `original` and its subtree: name, tag, layer, active flag, local placement and
// every component with its field values. Handles that point into the copied tree point at the
// copies; handles to anything outside keep their target. The copy is named after the original
// + "(Clone)" and goes under `parent` with the original's local placement, or its world
// placement with `keepWorld`. Its components wake after every field of the tree is
// set. A component whose type is not registered cannot be copied: it is left out, with an
// error in the log. Objects and components being destroyed are left out.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr, bool keepWorld = false);

inline GameObject* Instantiate(const Template& source, Transform* parent = nullptr,
                               bool keepWorld = false) {
  return source.Instantiate(parent, keepWorld);
}

}  // namespace fg
