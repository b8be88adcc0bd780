/*
 * Moves changed tiles through two stages: MarkDirty collects them in fresh_, QueueFresh sorts that
 * batch and appends it to queue_, and Take pops from the front. The set queued_ covers both
 * stages, so a tile waits in one place only. Marks reach Take only after QueueFresh has run.
 */
#include "runtime/navigation/tile_queue.h"

#include <algorithm>

namespace fg::nav {

TileLayout LayoutOf(const NavMeshBuildSettings& settings, int x, int z) {
  TileLayout s;
  s.tx = x;
  s.tz = z;
  s.origin = settings.tileOrigin;
  s.tileSize = settings.tileSize;
  s.cellSize = settings.cellSize();
  s.cellHeight = settings.cellHeight;
  s.agentHeight = settings.agentHeight;
  s.agentRadius = settings.agentRadius;
  s.agentClimb = settings.agentClimb;
  s.agentSlope = settings.agentSlope;
  return s;
}

void TileQueue::MarkDirty(const TileRange& r) {
  for (int z = r.z0; z <= r.z1; ++z)
    for (int x = r.x0; x <= r.x1; ++x) {
      const uint64_t key = TileKey(x, z);
      // A tile still waiting keeps its earlier place when marked again.
      if (queued_.insert(key).second) fresh_.push_back(key);
    }
}

void TileQueue::QueueFresh() {
  if (fresh_.empty()) return;
  double cx = 0.0, cz = 0.0;
  for (uint64_t key : fresh_) {
    cx += TileX(key);
    cz += TileZ(key);
  }
  cx /= static_cast<double>(fresh_.size());
  cz /= static_cast<double>(fresh_.size());
  auto far = [cx, cz](uint64_t key) {
    const double dx = TileX(key) - cx, dz = TileZ(key) - cz;
    return dx * dx + dz * dz;
  };
  std::sort(fresh_.begin(), fresh_.end(), [&](uint64_t a, uint64_t b) {
    const double da = far(a), db = far(b);
    // Ties go by z, then x, so marking order has no effect: x = 0, 1, 2 in one row leave as 1, 0,
    // 2.
    if (da != db) return da < db;
    if (TileZ(a) != TileZ(b)) return TileZ(a) < TileZ(b);
    return TileX(a) < TileX(b);
  });
  queue_.insert(queue_.end(), fresh_.begin(), fresh_.end());
  fresh_.clear();
}

std::vector<uint64_t> TileQueue::Take(size_t count) {
  std::vector<uint64_t> keys(std::min(queue_.size(), count));
  for (uint64_t& key : keys) {
    key = queue_.front();
    queue_.pop_front();
    // Forgetting the key here lets a later change queue the tile again.
    queued_.erase(key);
  }
  return keys;
}

void TileQueue::Clear() {
  queue_.clear();
  queued_.clear();
  fresh_.clear();
}

}  // namespace fg::nav
