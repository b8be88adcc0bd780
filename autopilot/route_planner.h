#pragma once
// Routes for the worker over a 5-unit grid of the places he can stand (floor under foot, no
// wall close by), around the level-up pads he does not mean to pay into. The grid is measured
// afresh while the park's shape is new (an opened cell's floor and walls come over a few
// frames) and kept once it has stood.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/vector3.h"

namespace fg {

class Runtime;

class RoutePlanner {
 public:
  // Spacing of the route grid, and the clearance kept from walls (world units).
  static constexpr float kRouteStep = 5.0f;
  static constexpr float kWallClearance = 3.0f;

  explicit RoutePlanner(Runtime& runtime);
  ~RoutePlanner();
  RoutePlanner(RoutePlanner&&) noexcept;

  // Route points from `from` to `goal` (the goal last); empty when there is none.
  std::vector<Vector3> Plan(Vector3 from, Vector3 goal);

 private:
  struct Measure;

  Runtime* runtime_;
  std::unique_ptr<Measure> measure_;
};

}  // namespace fg
