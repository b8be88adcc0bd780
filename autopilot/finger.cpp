#include "autopilot/finger.h"

#include <cmath>

#include "framework/helpers/position_helper.h"
#include "runtime/input/input.h"

namespace fg {

namespace {
// Frames of dragging without moving after which the finger is put down again.
constexpr int32_t kStuckFrames = 20;
constexpr float kStuckDistance = 0.3f;
constexpr float kTurn = 0.785398163f;  // 45°
}  // namespace

bool Finger::Press() {
  if (Pointer::current().releasedThisFrame()) return false;
  Pointer::current().Press(kStickCentre);
  down_ = true;
  return true;
}

void Finger::Drag(Vector2 dir) { Pointer::current().MoveTo(kStickCentre + dir * kDragLength); }

void Finger::Lift() {
  if (!down_) return;
  Pointer::current().Release(Pointer::current().position());
  down_ = false;
}

bool Finger::TapDown(Vector2 at) {
  Pointer& pointer = Pointer::current();
  if (pointer.releasedThisFrame()) return false;
  pointer.MoveTo(at);
  pointer.Press(at);
  down_ = true;
  return true;
}

void Finger::TapUp() { Lift(); }

bool PointerWalk::Drive(Finger& finger, Vector3 at, bool arrived) {
  if (arrived) next_ = route_.size();
  while (next_ < route_.size()) {
    const bool last = next_ + 1 == route_.size();
    if (PositionHelper::GetXZDistance(at, route_[next_]) > (last ? reach_ : kWaypointReach)) break;
    ++next_;
  }
  if (next_ >= route_.size()) {
    finger.Lift();
    return true;
  }
  if (still_ < 0) lastCheck_ = at, still_ = 0;
  if (!finger.down()) {
    finger.Press();
    return false;
  }
  // Stuck for a while (a wall just ahead): try the other ways round, 45° further each time.
  Vector2 dir = PositionHelper::GetXZDir(at, route_[next_]);
  if (turn_ > 0) {
    const float a = kTurn * static_cast<float>(turn_);
    dir = {dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a)};
  }
  finger.Drag(dir);
  if (++still_ >= kStuckFrames) {
    const bool moved = PositionHelper::GetXZDistance(at, lastCheck_) >= kStuckDistance;
    // A first stop may be a freeze that ate the touch: put the finger down again.
    if (!moved && stops_++ == 0) finger.Lift();
    if (moved) stops_ = 0, turn_ = 0;
    else if (stops_ > 1) turn_ = (turn_ + 1) % 8;
    lastCheck_ = at;
    still_ = 0;
  }
  return false;
}

}  // namespace fg
