#include "runtime/navigation/tile_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace fg::nav {
namespace {

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

constexpr unsigned short kWalkableFlag = 1;  // poly flag of area 0

// Fills the heightfield with the solid of one box: in every column whose centre line passes
// through it, one span from its bottom to its top; the top is walkable when the face there is
// flat enough.
void RasterizeBox(rcContext& ctx, rcHeightfield& hf, const SourceBox& box, float cosSlope,
                  int mergeThreshold) {
  const float cs = hf.cs, ch = hf.ch;
  const int x0 = std::max(0, static_cast<int>(std::floor((box.lo.x - hf.bmin[0]) / cs)));
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((box.hi.x - hf.bmin[0]) / cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((box.lo.z - hf.bmin[2]) / cs)));
  const int z1 =
      std::min(hf.height - 1, static_cast<int>(std::floor((box.hi.z - hf.bmin[2]) / cs)));
  if (x0 > x1 || z0 > z1) return;
  // The vertical line through a column centre, in the box's frame: o + up * t at world y = t.
  // o moves by a fixed step from one column to the next.
  const Quaternion inv = Quaternion::Inverse(box.rotation);
  const Vector3 up = inv * Vector3::up();
  const Vector3 step_x = inv * Vector3(cs, 0.0f, 0.0f);
  const Vector3 step_z = inv * Vector3(0.0f, 0.0f, cs);
  const Vector3 first{hf.bmin[0] + (x0 + 0.5f) * cs, 0.0f, hf.bmin[2] + (z0 + 0.5f) * cs};
  const Vector3 o_first = inv * (first - box.center);
  // Per axis: 1/up, and which face the line leaves through.
  float inv_up[3];
  Vector3 exit_normal[3];
  for (int i = 0; i < 3; ++i) {
    // Zero marks an axis the line runs (nearly) parallel to: it does not cross that pair of faces,
    // so the loop only checks that it lies between them.
    inv_up[i] = std::fabs(up[i]) < 1e-7f ? 0.0f : 1.0f / up[i];
    Vector3 n;
    n[i] = up[i] >= 0.0f ? 1.0f : -1.0f;
    exit_normal[i] = n;
  }
  bool walkable_exit[3];
  // The y of the turned unit normal is the cosine of the face's slope: a box tilted by 30 degrees
  // has its top at 0.87, which passes a 45 degree limit of 0.71, and its raised side at 0.5, which
  // does not.
  for (int i = 0; i < 3; ++i) walkable_exit[i] = (box.rotation * exit_normal[i]).y >= cosSlope;

  for (int z = z0; z <= z1; ++z) {
    Vector3 o = o_first + step_z * static_cast<float>(z - z0);
    for (int x = x0; x <= x1; ++x, o += step_x) {
      float t0 = -INFINITY, t1 = INFINITY;
      int top_axis = -1;
      bool inside = true;
      // Cuts the line against the three pairs of faces, leaving the stretch t0 to t1 inside the
      // box. An unrotated box with centre y = 1 and half height 1 has o.y = -1, so a = 0 and b =
      // 2. The axis with the smallest exit gives the top face.
      for (int i = 0; i < 3 && inside; ++i) {
        if (inv_up[i] == 0.0f) {
          inside = std::fabs(o[i]) <= box.half[i];
          continue;
        }
        float a = (-box.half[i] - o[i]) * inv_up[i], b = (box.half[i] - o[i]) * inv_up[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        if (b < t1) {
          t1 = b;
          top_axis = i;
        }
        inside = t0 <= t1;
      }
      if (!inside || top_axis < 0) continue;
      // Bottoms round down, tops up, and a span is at least one cell thick, so thin boxes still
      // count. With ch = 0.2 and bmin[1] = -0.2, a box from 0.1 to 0.5 gets smin 1 and smax 4.
      const int smin = std::clamp(static_cast<int>(std::floor((t0 - hf.bmin[1]) / ch)), 0,
                                  RC_SPAN_MAX_HEIGHT - 1);
      const int smax = std::clamp(static_cast<int>(std::ceil((t1 - hf.bmin[1]) / ch)), smin + 1,
                                  RC_SPAN_MAX_HEIGHT);
      rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                static_cast<unsigned short>(smax),
                walkable_exit[top_axis] ? RC_WALKABLE_AREA : RC_NULL_AREA, mergeThreshold);
    }
  }
}

}  // namespace

// Rounded, not truncated: a quotient of 49.9999 must still give 50 cells.
int TileLayout::tileCells() const { return static_cast<int>(std::lround(tileSize / cellSize)); }

// The erosion in BuildTile also eats in from the grid's rim by the radius in cells, so the border
// has to be wider than that. Radius 1 with cells of 0.5 gives 2 + 3 = 5.
int TileLayout::borderCells() const {
  return static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
}

// Frees the block held so far and leaves o without one, so that a block has a single owner and is
// freed once.
TileData& TileData::operator=(TileData&& o) noexcept {
  if (this != &o) {
    if (data_) dtFree(data_);
    data_ = o.data_;
    size_ = o.size_;
    o.data_ = nullptr;
  }
  return *this;
}

TileData::~TileData() {
  if (data_) dtFree(data_);
}

TileData BuildTile(const TileLayout& layout, const std::vector<const SourceBox*>& boxes) {
  if (boxes.empty()) return {};
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = layout.cellSize;
  cfg.ch = layout.cellHeight;
  cfg.walkableSlopeAngle = layout.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(layout.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(layout.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(layout.agentRadius / cfg.cs));
  // Edges are not split by length: the park's ground is boxes, so a tile's walkable area is a few
  // large pieces, and split edges would only cut them into more polygons, each one more step of
  // every corridor the crowd walks every frame (a park tile is then mostly one polygon, and the
  // longest corridor of a level-3 sweep 11 polygons instead of 37).
  cfg.maxEdgeLen = 0;
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = layout.tileCells();
  cfg.borderSize = layout.borderCells();
  cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
  // Box tops are planes, so the detail pass finds nothing to add; the library needs a positive
  // sample distance all the same.
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;

  float lo_y = INFINITY, hi_y = -INFINITY;
  for (const SourceBox* b : boxes) {
    lo_y = std::min(lo_y, b->lo.y);
    hi_y = std::max(hi_y, b->hi.y);
  }
  cfg.bmin[0] = layout.origin.x + layout.tx * layout.tileSize - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = lo_y - cfg.ch;
  cfg.bmin[2] = layout.origin.z + layout.tz * layout.tileSize - cfg.borderSize * cfg.cs;
  cfg.bmax[0] = cfg.bmin[0] + cfg.width * cfg.cs;
  cfg.bmax[1] = hi_y + layout.agentHeight;
  cfg.bmax[2] = cfg.bmin[2] + cfg.height * cfg.cs;

  std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
  if (!hf ||
      !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  const float cos_slope = std::cos(cfg.walkableSlopeAngle * 3.14159265f / 180.0f);
  for (const SourceBox* b : boxes) RasterizeBox(ctx, *hf, *b, cos_slope, cfg.walkableClimb);
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  // No ledge filter: every drop off a box leaves its edge spans unconnected, and the erosion
  // below keeps the agents' radius from unconnected edges anyway.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return {};
  hf.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  // Layer partitioning: nearly as quick as monotone regions, without their long slivers.
  if (!rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea)) return {};

  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return {};
  if (cset->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh))
    return {};
  if (pmesh->npolys == 0) return {};
  for (int i = 0; i < pmesh->npolys; ++i) {
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    pmesh->flags[i] = static_cast<unsigned short>(kWalkableFlag << pmesh->areas[i]);
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = layout.agentHeight;
  params.walkableRadius = layout.agentRadius;
  params.walkableClimb = layout.agentClimb;
  params.tileX = layout.tx;
  params.tileY = layout.tz;
  params.tileLayer = 0;
  std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
  std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  return {data, size};
}

}  // namespace fg::nav
