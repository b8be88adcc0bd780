#pragma once
// Marks the box of the collider on the same object as walkable ground for the navigation mesh.
// Its top is walked on where it is flat enough; a box too tall to step onto stands in the way.
#include <cstddef>

#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class Collider;
namespace nav {
class SourceIndex;
}

class NavMeshSource : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  friend class nav::SourceIndex;
  bool registered_ = false;
  size_t entry_ = 0;  // slot in the navigation system's source table while registered
};

}  // namespace fg
