// The Detour mesh, and the queued tiles rebuilt into it at the end of a frame.
#include <algorithm>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/navigation/navigation_system_impl.h"

namespace fg {

using namespace nav;

// Joins the names of the detail bits that are set: out of memory with invalid parameter gives "out
// of memory, invalid parameter". A status with none of these bits gives "failure".
std::string nav::StatusText(dtStatus status) {
  std::string text;
  const std::pair<dtStatus, const char*> details[] = {
      {DT_WRONG_MAGIC, "wrong magic"},           {DT_WRONG_VERSION, "wrong version"},
      {DT_OUT_OF_MEMORY, "out of memory"},       {DT_INVALID_PARAM, "invalid parameter"},
      {DT_BUFFER_TOO_SMALL, "buffer too small"}, {DT_OUT_OF_NODES, "out of nodes"},
      {DT_PARTIAL_RESULT, "partial result"},     {DT_ALREADY_OCCUPIED, "already occupied"}};
  for (auto [bit, name] : details)
    if (status & bit) text += (text.empty() ? "" : ", ") + std::string(name);
  return text.empty() ? "failure" : text;
}

// Agents keep their crowd_index_ here, so a caller with agents in the crowd must reset them, as
// set_buildSettings does. With crowd null, EnsureCrowd makes a new one when it is next needed.
void NavigationSystem::Impl::FreeAll() {
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  crowd = nullptr;
  crowd_capacity = 0;
  query = nullptr;
  mesh = nullptr;
  by_index.clear();
  path_requests.clear();
}

bool NavigationSystem::Impl::CreateMesh() {
  mesh = dtAllocNavMesh();
  query = dtAllocNavMeshQuery();
  dtNavMeshParams p{};
  p.orig[0] = settings.tileOrigin.x;
  p.orig[1] = settings.tileOrigin.y;
  p.orig[2] = settings.tileOrigin.z;
  p.tileWidth = p.tileHeight = settings.tileSize;
  p.maxTiles = kMaxTiles;
  p.maxPolys = kMaxPolysPerTile;
  // The query is initialised on the mesh, so the mesh goes first; a failed allocation takes the
  // same error path as a failed init.
  dtStatus status = mesh && query ? mesh->init(&p) : DT_FAILURE | DT_OUT_OF_MEMORY;
  if (dtStatusSucceed(status)) status = query->init(mesh, kQueryNodes);
  if (dtStatusSucceed(status)) return true;
  Log::Error("navigation: the mesh could not be set up (" + StatusText(status) + ")");
  FreeAll();
  return false;
}

// Order matters: changed sources queue their tiles first, then up to tile_budget of them are
// taken, built on the pool and swapped into the mesh here. With nothing queued it returns early
// and mesh_version stays the same.
void NavigationSystem::Impl::Rebuild() {
  sources.RefreshChanged(runtime, tiles);
  tiles.QueueFresh();
  if (tiles.empty()) return;
  const std::vector<uint64_t> keys = tiles.Take(static_cast<size_t>(tile_budget));
  std::vector<TileJob> jobs(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    jobs[i].x = TileX(keys[i]);
    jobs[i].z = TileZ(keys[i]);
    jobs[i].boxes = sources.BoxesFor(jobs[i].x, jobs[i].z);
  }
  BuildAll(jobs);
  int full = 0;  // tiles the mesh had no room for
  const TileJob* first_full = nullptr;
  for (TileJob& job : jobs) {
    // The old tile goes even if the new one turns out empty or is refused; addTile would not
    // accept a second tile at the same place.
    if (dtTileRef old = mesh->getTileRefAt(job.x, job.z, 0))
      mesh->removeTile(old, nullptr, nullptr);
    if (job.data.empty()) continue;
    const int polys = reinterpret_cast<const dtMeshHeader*>(job.data.data())->polyCount;
    if (polys > kMaxPolysPerTile) {
      Log::Error("navigation tile (" + std::to_string(job.x) + ", " + std::to_string(job.z) +
                 ") has " + std::to_string(polys) + " polygons, more than " +
                 std::to_string(kMaxPolysPerTile) + ": left out of the mesh");
      continue;
    }
    // The size is read before release gives up the buffer. With DT_TILE_FREE_DATA Detour owns the
    // data once addTile succeeds; after a failure it is still ours.
    const int size = job.data.size();
    unsigned char* data = job.data.release();
    const dtStatus status = mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
    if (dtStatusSucceed(status)) continue;
    job.data = TileData(data, size);  // frees it
    if (status & DT_OUT_OF_MEMORY) {  // every tile slot is taken
      // Counted for the single line below instead of logged per tile. The pointer stays valid
      // because jobs is not resized.
      if (full++ == 0) first_full = &job;
    } else {
      Log::Error("navigation tile (" + std::to_string(job.x) + ", " + std::to_string(job.z) +
                 ") could not be added (" + StatusText(status) + ")");
    }
  }
  // One line for a rebuild that overflows, however many frames it takes.
  if (full > 0 && !full_reported)
    Log::Error("navigation mesh is full (" + std::to_string(kMaxTiles) +
               " tiles): " + std::to_string(full) + " tiles left out, the first (" +
               std::to_string(first_full->x) + ", " + std::to_string(first_full->z) + ")");
  // Stays set while tiles are queued and clears when the queue is empty. With a budget of 4, 10
  // tiles and a mesh full from the start, frame 1 logs, frames 2 and 3 are silent, and frame 3
  // clears it for the next rebuild.
  full_reported = (full_reported || full > 0) && !tiles.empty();
  tiles_built += static_cast<int64_t>(jobs.size());
  // Lets agents that failed to join try again: Update compares this with their join_tried_.
  ++mesh_version;
}

size_t NavigationSystem::Impl::ThreadCount() const {
  if (build_threads > 0) return static_cast<size_t>(build_threads);
  // hardware_concurrency may return 0 when the number is unknown, which becomes 1 here. A count
  // set by hand is not held to kMaxBuildThreads.
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  return std::min<size_t>(hw, kMaxBuildThreads);
}

void NavigationSystem::Impl::BuildAll(std::vector<TileJob>& jobs) {
  // The pool is kept from one rebuild to the next and replaced only when the thread count has
  // changed.
  if (!pool || pool->threads() != ThreadCount()) pool = std::make_unique<BuildPool>(ThreadCount());
  pool->Run(jobs.size(), [&](size_t i) {
    // Each call writes only its own job, so the workers need no lock on the vector.
    jobs[i].data = BuildTile(LayoutOf(settings, jobs[i].x, jobs[i].z), jobs[i].boxes);
  });
}

}  // namespace fg
