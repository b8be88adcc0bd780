#pragma once
// Queries of the current runtime's navigation mesh, as game code asks them.
#include <cstdint>

#include "runtime/navigation/navigation_system.h"

namespace fg {

class NavMesh {
 public:
  static constexpr int32_t kAnyArea = -1;

  // The nearest point on the mesh within maxDistance of sourcePosition, on the areas of the mask.
  static bool SamplePosition(Vector3 sourcePosition, NavMeshPoint& hit, float maxDistance,
                             int32_t areaMask) {
    return Runtime::Current()->system<NavigationSystem>().SamplePosition(
        sourcePosition, maxDistance, areaMask, hit);
  }
};

}  // namespace fg
