#include "autopilot/route_planner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <queue>

#include "economy/shop_level_up_trigger.h"
#include "framework/helpers/position_helper.h"
#include "game_floor/floor_landing.h"
#include "park_map/grid_data.h"
#include "park_map/grid_map_manager.h"
#include "runtime/scene/runtime.h"

namespace fg {

// What changes where he can stand: the park, and the cells open in it. Not in the anonymous
// namespace: RoutePlanner::Measure, which has linkage, holds one.
struct ParkShape {
  const GridMapManager* map = nullptr;
  int32_t open = 0;
  float y = 0.0f;
  bool operator==(const ParkShape&) const = default;
};

namespace {

// Level-up pads he does not mean to pay into, kept clear of by this much (their plates are
// 12 by 10).
constexpr float kPadAvoidance = 8.5f;

// Frames a new park shape is left to settle (floor tiles and walls of an opened cell come over
// a few frames) before its measure is kept.
constexpr int64_t kSettleFrames = 60;

// Somewhere the worker can stand: floor under foot and no wall within the clearance.
bool Standable(Vector3 p) {
  if (!FloorLanding::IsInUpFloor(p)) return false;
  const float c = RoutePlanner::kWallClearance;
  const Vector3 around[] = {{0, 0, 0}, {c, 0, 0},  {-c, 0, 0}, {0, 0, c},  {0, 0, -c},
                            {c, 0, c}, {c, 0, -c}, {-c, 0, c}, {-c, 0, -c}};
  for (const Vector3& d : around)
    if (FloorLanding::IsInUpInLayer(p + d, "wall")) return false;
  return true;
}

ParkShape ShapeNow(float y) {
  ParkShape shape;
  shape.map = GridMapManager::instance.get();
  shape.y = y;
  if (shape.map)
    for (const auto& [key, cell] : shape.map->gridDataDic) shape.open += cell->IsUnlocked;
  return shape;
}

}  // namespace

// The route grid: nodes kRouteStep apart over the park's cells and one cell around them. A
// node is probed when a route first asks about it (probing costs a dozen physics queries), so
// a grid measured for one route probes only the nodes that route reaches.
struct RoutePlanner::Measure {
  static constexpr int8_t kUnknown = -1;

  ParkShape shape;
  int64_t shapeSince = 0;  // frame the shape was first seen
  int64_t probedAt = -1;   // frame the probes were taken in
  bool kept = false;
  float x0 = 0.0f, z0 = 0.0f, y = 0.0f;
  int32_t nx = 0, nz = 0;
  std::vector<int8_t> standable;  // per node: kUnknown, 0 or 1
  // A route's working space, kept from one route to the next.
  std::vector<uint8_t> blocked;
  std::vector<int32_t> order, came;
  std::vector<float> distance;

  Vector3 At(int32_t i, int32_t k) const {
    return {x0 + kRouteStep * static_cast<float>(i), y, z0 + kRouteStep * static_cast<float>(k)};
  }
  bool Inside(int32_t i, int32_t k) const { return i >= 0 && k >= 0 && i < nx && k < nz; }
  bool Standable(size_t node) {
    if (standable[node] == kUnknown)
      standable[node] = fg::Standable(At(static_cast<int32_t>(node % static_cast<size_t>(nx)),
                                          static_cast<int32_t>(node / static_cast<size_t>(nx))));
    return standable[node] != 0;
  }
  void ProbeAll() {
    for (size_t node = 0; node < standable.size(); ++node) Standable(node);
  }

  // Lays the grid over the park as it is now, every node still to probe.
  void Lay(float height) {
    y = height;
    nx = nz = 0;
    standable.clear();
    GridMapManager* map = GridMapManager::instance.get();
    if (!map || map->gridDataDic.empty()) return;
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minZ = INT32_MAX, maxZ = INT32_MIN;
    for (const auto& [key, cell] : map->gridDataDic) {
      minX = std::min(minX, cell->x()), maxX = std::max(maxX, cell->x());
      minZ = std::min(minZ, cell->z()), maxZ = std::max(maxZ, cell->z());
    }
    const float cell = GridData::kCellSize;
    x0 = cell * static_cast<float>(minX - 1);
    z0 = cell * static_cast<float>(minZ - 1);
    nx = static_cast<int32_t>(cell * static_cast<float>(maxX - minX + 2) / kRouteStep) + 1;
    nz = static_cast<int32_t>(cell * static_cast<float>(maxZ - minZ + 2) / kRouteStep) + 1;
    standable.assign(static_cast<size_t>(nx * nz), kUnknown);
  }
};

RoutePlanner::RoutePlanner(Runtime& runtime)
    : runtime_(&runtime), measure_(std::make_unique<Measure>()) {}
RoutePlanner::~RoutePlanner() = default;
RoutePlanner::RoutePlanner(RoutePlanner&&) noexcept = default;

std::vector<Vector3> RoutePlanner::Plan(Vector3 from, Vector3 goal) {
  Measure& m = *measure_;
  const ParkShape shape = ShapeNow(from.y);
  const int64_t frame = runtime_->frameCount();
  if (!(shape == m.shape)) m.shape = shape, m.shapeSince = frame, m.kept = false, m.probedAt = -1;
  if (!m.kept) {
    // A new shape is measured afresh for every route until it has stood; the first measure
    // after that is kept, whole, as the park was then.
    if (m.probedAt != frame) m.Lay(from.y), m.probedAt = frame;
    m.kept = frame >= m.shapeSince + kSettleFrames;
    if (m.kept) m.ProbeAll();
  }
  const auto nodes = static_cast<size_t>(m.nx * m.nz);
  // Around the level-up pads, but for one he is going to or standing on. Only the nodes of the
  // square around a pad (and one more on each side) can be near enough.
  std::vector<uint8_t>& blocked = m.blocked;
  blocked.assign(nodes, 0);
  auto column = [&](float x, float origin) {
    return static_cast<int32_t>(std::floor((x - origin) / kRouteStep));
  };
  runtime_->ForEachComponentOfType<shopLevelUPTrigger>([&](shopLevelUPTrigger& trigger) {
    GameObject& go = *trigger.gameObject();
    if (!go.activeInTree() || go.GetComponent<shopLevelUPTrigger>() != &trigger) return;
    const Vector3 pad = go.transform()->position();
    if (PositionHelper::GetXZDistance(pad, goal) <= kPadAvoidance ||
        PositionHelper::GetXZDistance(pad, from) <= kPadAvoidance)
      return;
    const int32_t i0 = std::max(0, column(pad.x - kPadAvoidance, m.x0) - 1);
    const int32_t i1 = std::min(m.nx - 1, column(pad.x + kPadAvoidance, m.x0) + 1);
    const int32_t k0 = std::max(0, column(pad.z - kPadAvoidance, m.z0) - 1);
    const int32_t k1 = std::min(m.nz - 1, column(pad.z + kPadAvoidance, m.z0) + 1);
    for (int32_t k = k0; k <= k1; ++k)
      for (int32_t i = i0; i <= i1; ++i)
        if (PositionHelper::GetXZDistance(m.At(i, k), pad) <= kPadAvoidance)
          blocked[static_cast<size_t>(k * m.nx + i)] = 1;
  });
  auto open = [&](int32_t i, int32_t k) {
    if (!m.Inside(i, k)) return false;
    const size_t node = static_cast<size_t>(k * m.nx + i);
    return !blocked[node] && m.Standable(node);
  };
  // The open node nearest to a point (the first in row order on a tie), or -1. A grid not yet
  // probed whole is probed nearest first until a node is open: the nodes come off a heap, so
  // only those nearer than the first open one are put in order.
  std::vector<int32_t>& order = m.order;
  std::vector<float>& distance = m.distance;
  distance.resize(nodes);
  auto distanceTo = [&](size_t node, Vector3 p) {
    return PositionHelper::GetXZDistance(
        m.At(static_cast<int32_t>(node % m.nx), static_cast<int32_t>(node / m.nx)), p);
  };
  auto nearest = [&](Vector3 p) -> int32_t {
    if (m.kept) {
      int32_t best = -1;
      float bestDistance = 0.0f;
      for (size_t node = 0; node < nodes; ++node) {
        if (blocked[node] || m.standable[node] != 1) continue;
        const float d = distanceTo(node, p);
        if (best < 0 || d < bestDistance) best = static_cast<int32_t>(node), bestDistance = d;
      }
      return best;
    }
    for (size_t node = 0; node < nodes; ++node) distance[node] = distanceTo(node, p);
    order.resize(nodes);
    std::iota(order.begin(), order.end(), 0);
    auto farther = [&](int32_t a, int32_t b) {
      return distance[a] > distance[b] || (distance[a] == distance[b] && a > b);
    };
    std::make_heap(order.begin(), order.end(), farther);
    for (auto end = order.end(); end != order.begin(); --end) {
      std::pop_heap(order.begin(), end, farther);
      const int32_t node = *(end - 1);
      if (open(node % m.nx, node / m.nx)) return node;
    }
    return -1;
  };
  const int32_t start = nearest(from), target = start < 0 ? -1 : nearest(goal);
  if (start < 0 || target < 0) return {};
  // Breadth first over the 8 neighbours; a diagonal needs both sides open.
  std::vector<int32_t>& came = m.came;
  came.assign(nodes, -1);
  std::queue<int32_t> todo;
  came[start] = start;
  todo.push(start);
  while (!todo.empty() && came[target] < 0) {
    const int32_t at = todo.front();
    todo.pop();
    const int32_t i = at % m.nx, k = at / m.nx;
    for (int32_t dk = -1; dk <= 1; ++dk)
      for (int32_t di = -1; di <= 1; ++di) {
        if ((di == 0 && dk == 0) || !open(i + di, k + dk)) continue;
        if (di != 0 && dk != 0 && (!open(i + di, k) || !open(i, k + dk))) continue;
        const int32_t next = (k + dk) * m.nx + (i + di);
        if (came[next] >= 0) continue;
        came[next] = at;
        todo.push(next);
      }
  }
  if (came[target] < 0) return {};
  std::vector<Vector3> route{goal};
  for (int32_t at = came[target]; at != start; at = came[at]) route.push_back(m.At(at % m.nx, at / m.nx));
  std::reverse(route.begin(), route.end());
  return route;
}

}  // namespace fg
