#pragma once
// One finger on the screen, as the players of the park use it: down at the stick centre and
// dragged to walk, lifted to stand, a short press on an overlay button to tap it. It only sets
// the pointer; the caller steps the runtime.
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class Finger {
 public:
  // Where the finger goes down to walk, and how far it drags (screen pixels).
  static constexpr Vector2 kStickCentre{540.0f, 700.0f};
  static constexpr float kDragLength = 150.0f;

  bool down() const { return down_; }
  // Down at the stick centre (a new drag), or dragged toward `dir` on the floor plane. A finger
  // lifted this frame goes down again only the next (a recording keeps one of the two per
  // frame): false then.
  bool Press();
  void Drag(Vector2 dir);
  void Lift();
  // The two halves of a tap on `at`: down this frame, up the next. TapDown is refused like
  // Press.
  bool TapDown(Vector2 at);
  void TapUp();

 private:
  bool down_ = false;
};

// A walk of the worker along a route, one frame at a time: Drive, before each frame, puts the
// finger down and drags it toward the next point, and lifts it at the goal. When the worker
// stops answering (a freeze after an unlock eats the touch), the finger is lifted and put down
// again; when he still stands, it drags him the other ways round until he moves.
class PointerWalk {
 public:
  static constexpr float kWaypointReach = 2.0f;

  PointerWalk() = default;
  // `route` ends at the goal; an empty route is a walk that cannot start.
  PointerWalk(std::vector<Vector3> route, float reach) : route_(std::move(route)), reach_(reach) {}

  bool possible() const { return !route_.empty(); }
  // Sets the finger for the coming frame, the worker standing at `at`. True once he is within
  // reach of the goal, or `arrived` says so: the finger is lifted then.
  bool Drive(Finger& finger, Vector3 at, bool arrived = false);

 private:
  std::vector<Vector3> route_;
  float reach_ = 2.0f;
  size_t next_ = 0;
  Vector3 lastCheck_;
  int32_t still_ = -1;  // frames since the last progress check; -1 before the first
  int32_t stops_ = 0;   // progress checks in a row that found him standing
  int32_t turn_ = 0;    // eighths of a turn off the route's way while stuck
};

}  // namespace fg
