#pragma once
// The tiles of the navigation mesh waiting for a rebuild: a tile changed in a frame joins the
// queue at the end of it, the tiles nearest the centre of the frame's changes first, and a
// frame's rebuild takes as many from the front as its budget allows. Internal to the navigation
// system.
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "runtime/navigation/navigation_system.h"
#include "runtime/navigation/tile_builder.h"

namespace fg::nav {

// Tiles x0..x1 by z0..z1, both ends included; empty by default.
struct TileRange {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
};

inline uint64_t TileKey(int x, int z) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}
inline int TileX(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32)); }
inline int TileZ(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }

// How tile (x, z) is built under the settings.
TileLayout LayoutOf(const NavMeshBuildSettings& settings, int x, int z);

class TileQueue {
 public:
  // Marks every tile of the range for a rebuild (once, however often it is marked).
  void MarkDirty(const TileRange& range);
  // Puts the tiles marked since the last call in the queue, nearest the centre of them first.
  void QueueFresh();
  // Takes up to `count` tiles from the front of the queue.
  std::vector<uint64_t> Take(size_t count);
  bool empty() const { return queue_.empty(); }
  // Queued and marked tiles.
  size_t pending() const { return queue_.size() + fresh_.size(); }
  void Clear();

 private:
  std::deque<uint64_t> queue_;  // in build order
  std::unordered_set<uint64_t> queued_;
  std::vector<uint64_t> fresh_;  // marked since the last QueueFresh
};

}  // namespace fg::nav
