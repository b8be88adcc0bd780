#pragma once
// The colliders of one layer mask filed by their boxes' footprint on the ground (x and z), for
// rays straight up or down: such a ray meets only the boxes over its one point, which a small
// grid finds without walking the broadphase's trees. Internal to the physics world.
#include <cstdint>
#include <vector>

namespace fg {

struct ColliderProxy;

class VerticalRayIndex {
 public:
  explicit VerticalRayIndex(int32_t mask) : mask_(mask) {}

  int32_t mask() const { return mask_; }
  bool built() const { return built_; }
  void Invalidate() { built_ = false; }
  // Files the given colliders (all of the mask, each in the broadphase) by their broadphase
  // boxes as they are now.
  void Build(const std::vector<ColliderProxy*>& proxies);

  // Calls fn(proxy) once for each filed collider whose box holds the point (x, z) and reaches
  // into [yLow, yHigh], boundaries included.
  template <typename Fn>
  void ForEachOver(float x, float z, float yLow, float yHigh, Fn&& fn) const {
    // Outside the footprint, or not a number: nothing is over it.
    if (!(x >= min_x_ && x <= max_x_ && z >= min_z_ && z <= max_z_)) return;
    const uint32_t cell = CellOf(x, z);
    for (uint32_t i = cell_start_[cell]; i < cell_start_[cell + 1]; ++i) {
      const Entry& e = entries_[items_[i]];
      if (x >= e.lo[0] && x <= e.hi[0] && z >= e.lo[2] && z <= e.hi[2] && yHigh >= e.lo[1] &&
          yLow <= e.hi[1])
        fn(*e.proxy);
    }
  }

 private:
  struct Entry {
    float lo[3];
    float hi[3];
    ColliderProxy* proxy;
  };
  // Monotonic in x and in z, so a box's first and last cells bound every cell of a point in it.
  uint32_t Column(float v, float lo, float per_unit, uint32_t cells) const {
    const float f = (v - lo) * per_unit;
    if (!(f > 0.0f)) return 0;
    return f < static_cast<float>(cells) ? static_cast<uint32_t>(f) : cells - 1;
  }
  uint32_t CellOf(float x, float z) const {
    return Column(z, min_z_, per_unit_z_, cells_z_) * cells_x_ +
           Column(x, min_x_, per_unit_x_, cells_x_);
  }

  int32_t mask_;
  bool built_ = false;
  float min_x_ = 0.0f, max_x_ = -1.0f, min_z_ = 0.0f, max_z_ = -1.0f;  // empty: holds nothing
  float per_unit_x_ = 0.0f, per_unit_z_ = 0.0f;
  uint32_t cells_x_ = 1, cells_z_ = 1;
  std::vector<Entry> entries_;
  std::vector<uint32_t> cell_start_;  // cells_x_ * cells_z_ + 1 offsets into items_
  std::vector<uint32_t> items_;       // entry indices, cell by cell
};

}  // namespace fg
