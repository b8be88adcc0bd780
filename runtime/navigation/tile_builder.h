#pragma once
// Builds one tile of the navigation mesh from walkable boxes with Recast, as Detour tile data.
// Internal to the navigation system.
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/vector3.h"

namespace fg::nav {

// A source's box in world space.
struct SourceBox {
  Vector3 center;
  Quaternion rotation;
  Vector3 half;    // half size along the box's own axes
  Vector3 lo, hi;  // world axis-aligned bounds
};

struct TileLayout {
  int tx = 0;
  int tz = 0;
  Vector3 origin;  // corner of tile (0, 0)
  float tileSize = 50.0f;
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  float agentHeight = 3.0f;
  float agentRadius = 1.0f;
  float agentClimb = 0.6f;
  float agentSlope = 45.0f;

  int tileCells() const;
  // Cells built beyond each edge, so that tiles join without seams.
  int borderCells() const;
  float borderWidth() const { return borderCells() * cellSize; }
};

// Detour tile data (dtAlloc memory) that the nav mesh takes over, or nothing.
class TileData {
 public:
  TileData() = default;
  TileData(unsigned char* data, int size) : data_(data), size_(size) {}
  TileData(TileData&& o) noexcept : data_(o.data_), size_(o.size_) { o.data_ = nullptr; }
  TileData& operator=(TileData&& o) noexcept;
  ~TileData();
  bool empty() const { return data_ == nullptr; }
  int size() const { return size_; }
  const unsigned char* data() const { return data_; }
  // Hands the memory over (to dtNavMesh::addTile with DT_TILE_FREE_DATA).
  unsigned char* release() {
    unsigned char* d = data_;
    data_ = nullptr;
    return d;
  }

 private:
  unsigned char* data_ = nullptr;
  int size_ = 0;
};

// The tile's walkable surface: box tops that are flat enough, less a border of the agents'
// radius, with room for their height. Empty when nothing in the tile is walkable.
TileData BuildTile(const TileLayout& layout, const std::vector<const SourceBox*>& boxes);

}  // namespace fg::nav
