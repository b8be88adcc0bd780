#include "app/scripted_player.h"

#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <utility>

#include "framework/helpers/position_helper.h"
#include "park_map/grid_data.h"
#include "park_map/grid_map_manager.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
#include "player/player_worker.h"
#include "runtime/input/input.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg::app {
namespace {

// Where the finger goes down, how far it drags to walk, how close to a pad's centre the worker
// stops, and how far from the line through his cell's centre he may stray before he turns.
constexpr Vector2 kStickCentre{540, 700};
constexpr float kDragPixels = 150.0f;
constexpr float kReach = 3.0f;
constexpr float kLane = 8.0f;
// The worker is held at the start for a few frames; a touch before that would not be taken.
constexpr int64_t kFirstTouchFrame = 12;

struct Cell {
  int32_t x, z;
  bool operator==(const Cell&) const = default;
};
constexpr Cell kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

Cell CellAt(Vector3 p) {
  return {static_cast<int32_t>(std::lround(p.x / GridData::kCellSize)),
          static_cast<int32_t>(std::lround(p.z / GridData::kCellSize))};
}

// The worker walks on open road cells; buildings stand in the way.
bool Walkable(const GridMapManager& map, Cell c) {
  const GridData* cell = map.FindCell(c.x, c.z);
  return cell && cell->IsUnlocked && cell->gridType == LevelCubeType::none;
}

// The first cell after `from` on a shortest walk over road cells to `to`; `from` itself when
// it is `to`; nullopt when `to` cannot be reached.
std::optional<Cell> NextCell(const GridMapManager& map, Cell from, Cell to) {
  if (from == to) return from;
  std::set<std::pair<int32_t, int32_t>> seen{{to.x, to.z}};
  std::deque<Cell> open{to};  // searched backwards, so the step from `from` is at hand
  while (!open.empty()) {
    const Cell c = open.front();
    open.pop_front();
    for (const Cell& step : kSteps) {
      const Cell n{c.x + step.x, c.z + step.z};
      if (n == from) return c;
      if (seen.contains({n.x, n.z}) || !Walkable(map, n)) continue;
      seen.insert({n.x, n.z});
      open.push_back(n);
    }
  }
  return std::nullopt;
}

// A pad of a closed cell, and the road cell to pay it from.
struct Goal {
  UnlockFloorTrigger* pad = nullptr;
  Cell from{};
};

// The open road beside the pad's cell nearest to the pad.
std::optional<Cell> PayingCell(const GridMapManager& map, const UnlockFloorTrigger& trigger) {
  const Cell closed{trigger.unlockData->x(), trigger.unlockData->z()};
  const Vector3 pad = trigger.transform()->position();
  std::optional<Cell> best;
  float bestDistance = 0.0f;
  for (const Cell& step : kSteps) {
    const Cell n{closed.x + step.x, closed.z + step.z};
    if (!Walkable(map, n)) continue;
    const float d = PositionHelper::GetXZDistance(GridData::GetGridPos(n.x, n.z), pad);
    if (!best || d < bestDistance) best = n, bestDistance = d;
  }
  return best;
}

// The reachable pad nearest to `from` as the crow flies.
std::optional<Goal> NearestPad(const GridMapManager& map, Vector3 from) {
  UnlockFloorTriggerManager* pads = UnlockFloorTriggerManager::Current();
  if (!pads) return std::nullopt;
  std::optional<Goal> best;
  float bestDistance = 0.0f;
  for (const Ref<UnlockFloorTrigger>& pad : pads->triggerList) {
    if (!pad || !pad->gameObject()->activeInHierarchy() || !pad->unlockData) continue;
    const Vector3 at = pad->transform()->position();
    const std::optional<Cell> paying = PayingCell(map, *pad);
    if (!paying || !NextCell(map, CellAt(from), *paying)) continue;
    const float d = PositionHelper::GetXZDistance(at, from);
    if (!best || d < bestDistance) best = Goal{pad.get(), *paying}, bestDistance = d;
  }
  return best;
}

// Where to walk now: straight to the pad from its paying cell; else along the road, from cell
// centre to cell centre, back onto the centre line first when he is off it.
Vector3 Waypoint(const GridMapManager& map, Vector3 at, const Goal& goal) {
  const Cell here = CellAt(at);
  const Vector3 pad = goal.pad->transform()->position();
  if (here == goal.from) return pad;
  const std::optional<Cell> next = NextCell(map, here, goal.from);
  if (!next) return pad;
  const Vector3 centre = GridData::GetGridPos(here.x, here.z);
  const bool alongX = next->x != here.x;
  const float off = alongX ? std::fabs(at.z - centre.z) : std::fabs(at.x - centre.x);
  return off > kLane ? centre : GridData::GetGridPos(next->x, next->z);
}

}  // namespace

void ScriptedPlayer::BeforeFrame() {
  Pointer& pointer = Pointer::current();
  playerWorker* worker = playerWorker::instance.get();
  GridMapManager* map = GridMapManager::instance.get();
  if (++frame_ < kFirstTouchFrame || !worker || !map) return;
  const Vector3 at = worker->transform()->position();
  const std::optional<Goal> goal = NearestPad(*map, at);
  if (!goal) {
    if (pointer.held()) pointer.Release(pointer.position());
    return;
  }
  if (!pointer.held()) {
    pointer.Press(kStickCentre);
    return;
  }
  const Vector3 to = Waypoint(*map, at, *goal);
  if (to == goal->pad->transform()->position() && PositionHelper::GetXZDistance(at, to) <= kReach)
    pointer.MoveTo(kStickCentre);  // stand on the pad while it takes the money
  else
    pointer.MoveTo(kStickCentre + PositionHelper::GetXZDir(at, to) * kDragPixels);
}

}  // namespace fg::app
