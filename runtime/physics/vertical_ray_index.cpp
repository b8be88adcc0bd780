#include "runtime/physics/vertical_ray_index.h"

#include <algorithm>
#include <cmath>

#include "runtime/physics/collider_proxy.h"

namespace fg {
namespace {
// About this many boxes per cell side; a park's floor and walls are a few hundred boxes.
constexpr uint32_t kMaxCellsPerSide = 64;
constexpr size_t kMaxFilingsPerBox = 16;  // on average
}  // namespace

void VerticalRayIndex::Build(const std::vector<ColliderProxy*>& proxies) {
  entries_.clear();
  min_x_ = min_z_ = 0.0f;
  max_x_ = max_z_ = -1.0f;
  for (ColliderProxy* p : proxies) {
    const btBroadphaseProxy* handle = p->object.getBroadphaseHandle();
    Entry e{{handle->m_aabbMin.x(), handle->m_aabbMin.y(), handle->m_aabbMin.z()},
            {handle->m_aabbMax.x(), handle->m_aabbMax.y(), handle->m_aabbMax.z()},
            p};
    if (entries_.empty()) {
      min_x_ = e.lo[0], max_x_ = e.hi[0], min_z_ = e.lo[2], max_z_ = e.hi[2];
    } else {
      min_x_ = std::min(min_x_, e.lo[0]), max_x_ = std::max(max_x_, e.hi[0]);
      min_z_ = std::min(min_z_, e.lo[2]), max_z_ = std::max(max_z_, e.hi[2]);
    }
    entries_.push_back(e);
  }
  auto each_cell = [&](const Entry& e, auto&& fn) {
    const uint32_t x0 = Column(e.lo[0], min_x_, per_unit_x_, cells_x_);
    const uint32_t x1 = Column(e.hi[0], min_x_, per_unit_x_, cells_x_);
    const uint32_t z0 = Column(e.lo[2], min_z_, per_unit_z_, cells_z_);
    const uint32_t z1 = Column(e.hi[2], min_z_, per_unit_z_, cells_z_);
    for (uint32_t z = z0; z <= z1; ++z)
      for (uint32_t x = x0; x <= x1; ++x) fn(z * cells_x_ + x);
  };
  const size_t n = entries_.size();
  auto side = static_cast<uint32_t>(std::ceil(std::sqrt(static_cast<double>(n))));
  // Counted, then filled: each entry goes into every cell its box covers. Where boxes are large
  // against the cells, they would be filed over and over: coarser cells serve them as well.
  for (;;) {
    cells_x_ = cells_z_ = std::clamp<uint32_t>(side, 1, kMaxCellsPerSide);
    const float width = max_x_ - min_x_, depth = max_z_ - min_z_;
    per_unit_x_ = width > 0.0f ? static_cast<float>(cells_x_) / width : 0.0f;
    per_unit_z_ = depth > 0.0f ? static_cast<float>(cells_z_) / depth : 0.0f;
    const uint32_t cells = cells_x_ * cells_z_;
    cell_start_.assign(cells + 1, 0);
    for (const Entry& e : entries_) each_cell(e, [&](uint32_t c) { ++cell_start_[c + 1]; });
    for (uint32_t c = 0; c < cells; ++c) cell_start_[c + 1] += cell_start_[c];
    if (cells == 1 || cell_start_[cells] <= kMaxFilingsPerBox * n) break;
    side = std::max<uint32_t>(cells_x_ / 2, 1);
  }
  const uint32_t cells = cells_x_ * cells_z_;
  items_.assign(cell_start_[cells], 0);
  std::vector<uint32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
  for (uint32_t i = 0; i < entries_.size(); ++i)
    each_cell(entries_[i], [&](uint32_t c) { items_[fill[c]++] = i; });
  built_ = true;
}

}  // namespace fg
