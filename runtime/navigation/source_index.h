#pragma once
// The navigation sources by slot, the box each was last built from, and per tile the sources
// whose box may reach it, so that a tile's rebuild reads only its own boxes. Internal to the
// navigation system.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector3.h"
#include "runtime/navigation/tile_builder.h"
#include "runtime/navigation/tile_queue.h"
#include "runtime/physics/bounds.h"

namespace fg {

class Collider;
class NavMeshSource;
class Runtime;

namespace nav {

class SourceIndex {
 public:
  // The settings are read at each call (they change with the system's build settings).
  explicit SourceIndex(const NavMeshBuildSettings& settings) : settings_(settings) {}

  void Add(NavMeshSource& source);
  // The tiles its box reached are marked for a rebuild.
  void Remove(NavMeshSource& source, TileQueue& tiles);
  // Re-reads the sources that moved, changed or came since the last call, and marks the tiles
  // their boxes reached before and reach now.
  void RefreshChanged(Runtime& runtime, TileQueue& tiles);
  // The boxes that reach the tile's build area, in the order their sources were added.
  std::vector<const SourceBox*> BoxesFor(int x, int z);
  // Every source is re-read at the next refresh, its tiles listed anew (new build settings).
  void Reset();
  // Lets go of every source: they no longer count as registered, nor are their moves watched.
  void Release();
  size_t count() const { return count_; }

 private:
  struct Entry {
    NavMeshSource* source = nullptr;  // null: a free slot
    uint64_t serial = 0;              // order of addition, unique
    uint32_t placement = 0;           // rises each time the box changes
    bool queued = false;              // waits for a re-read of its box
    Ref<Collider> collider;
    // What the box was last built from.
    bool has_box = false;
    Vector3 position, scale;
    Quaternion rotation;
    Bounds local;
    SourceBox box;
    TileRange tiles;
    bool left_out = false;  // too large to build
  };
  // A source's box reaching a tile, as of one placement of it: stale once the source went or
  // moved.
  struct TileSource {
    size_t slot;
    uint64_t serial;
    uint32_t placement;
  };

  void QueueRefresh(size_t slot);
  // Re-reads a source's box; true when it changed.
  bool Refresh(Entry& e);
  // Tiles whose build area (the tile and its border) the box reaches.
  TileRange RangeOf(const SourceBox& b) const;
  // Lists the source in the tiles its box may reach.
  void IndexSource(size_t slot);

  const NavMeshBuildSettings& settings_;
  std::vector<Entry> sources_;  // by slot; free slots are reused
  std::vector<size_t> free_slots_;
  size_t count_ = 0;
  uint64_t next_serial_ = 1;
  std::vector<std::pair<size_t, uint64_t>> to_refresh_;  // slot, serial
  // Per tile, the sources whose box may reach it (stale entries are dropped when it is built).
  std::unordered_map<uint64_t, std::vector<TileSource>> tile_sources_;
};

}  // namespace nav
}  // namespace fg
