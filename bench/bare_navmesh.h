/*
 * Turns a list of axis-aligned boxes into a tiled Detour mesh and replaces single tiles of it
 * later. SourceBoxes reads the boxes from the runtime; BuildAll or RebuildAround picks tile
 * coordinates and passes them to Build, which has BuildTile run the Recast steps for each on
 * worker threads. The workers only read the boxes and settings, and the mesh itself is changed on
 * the calling thread alone. BuildAll has to come first, as RebuildAround and tiles() use the mesh
 * it allocates.
 */
#pragma once
// The bare library's share of a park build: Recast and Detour building the same tiled mesh
// from the same walkable boxes, in the textbook way (each box as 12 triangles through
// rcRasterizeTriangles), with the tile settings the navigation system uses and on as many
// threads as it takes (tiles built in parallel, added to the mesh on the calling thread).
// Benchmarks quote it beside what the park pays for the same change.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "fairground.h"

namespace fg::bench {

class BareNavMesh {
 public:
  struct Box {
    Vector3 lo, hi;
  };

  // The world boxes of every navigation source's collider in the current runtime.
  static std::vector<Box> SourceBoxes(Runtime& runtime) {
    std::vector<Box> boxes;
    runtime.ForEachObject([&](GameObject& go) {
      if (!go.activeInTree() || !go.GetComponent<NavMeshSource>()) return;
      if (const Collider* c = go.GetComponent<Collider>()) {
        const Bounds b = c->bounds();
        boxes.push_back({b.min(), b.max()});
      }
    });
    return boxes;
  }

  explicit BareNavMesh(const NavMeshBuildSettings& s) : s_(s) {}
  ~BareNavMesh() { dtFreeNavMesh(mesh_); }
  BareNavMesh(const BareNavMesh&) = delete;
  BareNavMesh& operator=(const BareNavMesh&) = delete;

  // A fresh mesh with every tile the boxes touch.
  void BuildAll(const std::vector<Box>& boxes) {
    dtFreeNavMesh(mesh_);
    mesh_ = dtAllocNavMesh();
    dtNavMeshParams p{};
    p.orig[0] = s_.tileOrigin.x;
    p.orig[1] = s_.tileOrigin.y;
    p.orig[2] = s_.tileOrigin.z;
    p.tileWidth = p.tileHeight = s_.tileSize;
    // With 32-bit polygon refs, 14 bits for tiles and 6 for polygons (64 a tile) leave 12 for the
    // salt; Detour's init refuses fewer than 10, so raising either limit eats into that.
    p.maxTiles = 1 << 14;
    p.maxPolys = 1 << 6;
    mesh_->init(&p);
    // A set, because neighbouring boxes share tiles and each location can hold only one tile on
    // layer 0.
    std::set<std::pair<int, int>> tiles;
    for (const Box& b : boxes) {
      const auto [x0, z0] = TileOf(b.lo);
      const auto [x1, z1] = TileOf(b.hi);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) tiles.insert({x, z});
    }
    Build(boxes, {tiles.begin(), tiles.end()});
  }

  // Replaces the tiles within one tile of `where` (a cell that opened or closed) from `boxes`.
  void RebuildAround(const std::vector<Box>& boxes, Vector3 where) {
    const auto [cx, cz] = TileOf(where);
    std::vector<std::pair<int, int>> tiles;
    for (int z = cz - 1; z <= cz + 1; ++z)
      for (int x = cx - 1; x <= cx + 1; ++x) {
        // The old tile has to go first, since addTile refuses an occupied location. The null
        // out-pointers are fine because the mesh owns the tile data and frees it here.
        if (const dtTileRef ref = mesh_->getTileRefAt(x, z, 0))
          mesh_->removeTile(ref, nullptr, nullptr);
        // Listed even where no tile stood, so a cell that opens gains one; where no box is left,
        // BuildTile returns nothing and the place stays empty.
        tiles.push_back({x, z});
      }
    Build(boxes, tiles);
  }

  int tiles() const {
    int n = 0;
    // The const pointer picks Detour's public getTile; the non-const overload is private.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) n += m->getTile(i)->header != nullptr;
    return n;
  }

 private:
  std::pair<int, int> TileOf(Vector3 p) const {
    // Floor, not a plain cast, which rounds towards zero: with 50-unit tiles, 10 units below the
    // origin is tile -1, not 0.
    return {static_cast<int>(std::floor((p.x - s_.tileOrigin.x) / s_.tileSize)),
            static_cast<int>(std::floor((p.z - s_.tileOrigin.z) / s_.tileSize))};
  }

  static void AddBoxTriangles(const Box& b, std::vector<float>& verts, std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size() / 3);
    // The bits of i choose the corner: 1 for high x, 2 for high y, 4 for high z. Corner 6 is low
    // x, high y, high z, and the top face uses 2, 3, 6 and 7.
    for (int i = 0; i < 8; ++i) {
      verts.push_back(i & 1 ? b.hi.x : b.lo.x);
      verts.push_back(i & 2 ? b.hi.y : b.lo.y);
      verts.push_back(i & 4 ? b.hi.z : b.lo.z);
    }
    // Counter-clockwise seen from outside (Recast's winding for an upward face).
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4},
                                          {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5},
                                          {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& f : kFaces)
      for (int v : f) tris.push_back(base + v);
  }

  // A built tile's bytes from Detour's allocator, owned by whoever holds it until addTile
  // succeeds; null data means there is nothing to add.
  struct Tile {
    unsigned char* data = nullptr;
    int size = 0;
  };

  // Builds `tiles` on up to 8 threads (the navigation system's limit) and adds them in order.
  void Build(const std::vector<Box>& boxes, const std::vector<std::pair<int, int>>& tiles) {
    // One slot per tile, sized before the threads start, so each writes its own element without a
    // lock.
    std::vector<Tile> built(tiles.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i; (i = next++) < tiles.size();)
        built[i] = BuildTile(boxes, tiles[i].first, tiles[i].second);
    };
    // hardware_concurrency may return 0, hence the floor of 1. The calling thread works too, so
    // nine tiles on a 16-core machine use 8 threads, 7 of them spawned.
    const size_t threads = std::min<size_t>(
        {tiles.size(), std::max(1u, std::thread::hardware_concurrency()), size_t{8}});
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    // On success the mesh takes over the data; after a failed add it is still ours to free.
    for (const Tile& t : built)
      if (t.data && dtStatusFailed(mesh_->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr)))
        dtFree(t.data);
  }

  Tile BuildTile(const std::vector<Box>& boxes, int tx, int tz) const {
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s_.cellSize();
    cfg.ch = s_.cellHeight;
    cfg.walkableSlopeAngle = s_.agentSlope;
    // Height and radius round up and climb rounds down, so the grid never allows more than the
    // agent can do: at 0.2 a cell, a height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s_.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s_.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s_.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = static_cast<int>(std::lround(s_.tileSize / cfg.cs));
    // The margin lets erosion see walls in the next tile, so edges meet across the border. A
    // radius of 4 cells gives a border of 7, and a 100-cell tile is rasterized 114 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.bmin[0] = s_.tileOrigin.x + tx * s_.tileSize - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = s_.tileOrigin.z + tz * s_.tileSize - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = cfg.bmin[0] + cfg.width * cfg.cs;
    cfg.bmax[2] = cfg.bmin[2] + cfg.height * cfg.cs;

    std::vector<float> verts;
    std::vector<int> tris;
    float lo_y = INFINITY, hi_y = -INFINITY;
    for (const Box& b : boxes) {
      if (b.hi.x < cfg.bmin[0] || b.lo.x > cfg.bmax[0] || b.hi.z < cfg.bmin[2] ||
          b.lo.z > cfg.bmax[2])
        continue;
      AddBoxTriangles(b, verts, tris);
      lo_y = std::min(lo_y, b.lo.y);
      hi_y = std::max(hi_y, b.hi.y);
    }
    // Also keeps the infinite starting heights out of the bounds below.
    if (tris.empty()) return {};
    cfg.bmin[1] = lo_y - cfg.ch;
    cfg.bmax[1] = hi_y + s_.agentHeight;
    const int ntris = static_cast<int>(tris.size() / 3);
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(),
                            static_cast<int>(verts.size() / 3), tris.data(), ntris, areas.data());

    rcHeightfield* hf = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                         areas.data(), ntris, *hf, cfg.walkableClimb);
    // Both filters must precede the compact heightfield, which keeps walkable spans only.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    rcFreeHeightField(hf);
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    rcBuildLayerRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    Tile tile;
    // Each step needs the one before it; if one fails or no polygon results, the tile stays empty
    // and the frees below still run.
    if (cset->nconts > 0 && rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
        rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                              cfg.detailSampleMaxError, *dmesh) &&
        pmesh->npolys > 0) {
      for (int i = 0; i < pmesh->npolys; ++i) {
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
        // Detour's default query filter skips polygons with no flag set, so every polygon needs
        // one.
        pmesh->flags[i] = 1;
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
      // Detour takes these in world units, unlike the cell counts in cfg.
      params.walkableHeight = s_.agentHeight;
      params.walkableRadius = s_.agentRadius;
      params.walkableClimb = s_.agentClimb;
      params.tileX = tx;
      // Detour calls the second grid axis y; here it runs along world z.
      params.tileY = tz;
      std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
      std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
      params.cs = cfg.cs;
      params.ch = cfg.ch;
      params.buildBvTree = true;
      if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) tile = {};
    }
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    return tile;
  }

  NavMeshBuildSettings s_;
  dtNavMesh* mesh_ = nullptr;
};

}  // namespace fg::bench
