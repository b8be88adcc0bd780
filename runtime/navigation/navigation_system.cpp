#include "runtime/navigation/navigation_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "runtime/core/log.h"
#include "runtime/navigation/build_pool.h"
#include "runtime/navigation/crowd_config.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/navigation/tile_builder.h"
#include "runtime/physics/collider.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/transform.h"

namespace fg {
namespace {

// A polygon reference is 32 bits: tile index, polygon index and the tile's salt, which rises
// each time the tile is rebuilt so that references into the old tile read as stale. 16384 tiles
// (14 bits: the largest level, 128 x 128 cells of one tile each; the tiles around its edge hold
// nothing walkable and stay empty) and 64 polygons a tile (6 bits; park tiles have about ten)
// leave 12 bits of salt: a tile is rebuilt 4095 times before an old reference could name a
// polygon again, and the crowd checks every reference it holds each frame, while a tile is
// rebuilt at most once a frame.
constexpr int kMaxTiles = 1 << 14;
constexpr int kMaxPolysPerTile = 1 << 6;
constexpr int kQueryNodes = 4096;
constexpr int kFirstCrowdSize = 256;
constexpr int kMaxBuildThreads = 8;
constexpr int32_t kDefaultTileBudget = 64;
// The longest path a plan gives the crowd (its corridors hold as many polygons).
constexpr int kMaxPath = 256;
// A source larger than this many tiles is a mistake (a sea plane marked walkable, say).
constexpr int64_t kMaxTilesPerSource = 1024;
// How far from a requested target or warp point the mesh is looked for.
constexpr float kTargetSearch[3] = {5.0f, 20.0f, 5.0f};
// An agent with no stopping distance stops this near its destination.
constexpr float kArriveDistance = 0.05f;

struct Vec {
  float v[3];
  explicit Vec(Vector3 p) : v{p.x, p.y, p.z} {}
};
Vector3 ToVector(const float* a) { return {a[0], a[1], a[2]}; }

std::string StatusText(dtStatus status) {
  std::string text;
  const std::pair<dtStatus, const char*> details[] = {
      {DT_WRONG_MAGIC, "wrong magic"},       {DT_WRONG_VERSION, "wrong version"},
      {DT_OUT_OF_MEMORY, "out of memory"},   {DT_INVALID_PARAM, "invalid parameter"},
      {DT_BUFFER_TOO_SMALL, "buffer too small"}, {DT_OUT_OF_NODES, "out of nodes"},
      {DT_PARTIAL_RESULT, "partial result"}, {DT_ALREADY_OCCUPIED, "already occupied"}};
  for (auto [bit, name] : details)
    if (status & bit) text += (text.empty() ? "" : ", ") + std::string(name);
  return text.empty() ? "failure" : text;
}

struct TileRange {
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
};

uint64_t TileKey(int x, int z) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}
int TileX(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32)); }
int TileZ(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key)); }

bool SameQuaternion(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct SourceEntry {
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
  nav::SourceBox box;
  TileRange tiles;
  bool left_out = false;  // too large to build
};

// A source's box reaching a tile, as of one placement of it: stale once the source went or moved.
struct TileSource {
  size_t slot;
  uint64_t serial;
  uint32_t placement;
};

struct TileJob {
  int x = 0, z = 0;
  std::vector<const nav::SourceBox*> boxes;
  nav::TileData data;
};

struct PathRequest {
  Ref<NavMeshAgent> agent;
  uint64_t id = 0;
  int64_t frame = 0;  // when it was asked
};

}  // namespace

float NavMeshBuildSettings::cellSize() const {
  const float wanted = std::max(agentRadius, 0.05f);
  return tileSize / std::ceil(tileSize / wanted - 1e-4f);
}

struct NavigationSystem::Impl {
  Runtime& runtime;
  NavMeshBuildSettings settings;
  AvoidanceQuality quality = AvoidanceQuality::Medium;
  CrowdTuning tuning;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowd_capacity = 0;

  // Sources by slot; free slots are reused.
  std::vector<SourceEntry> sources;
  std::vector<size_t> free_slots;
  size_t source_count = 0;
  uint64_t next_serial = 1;
  std::vector<std::pair<size_t, uint64_t>> to_refresh;  // slot, serial
  // Per tile, the sources whose box may reach it (stale entries are dropped when it is built).
  std::unordered_map<uint64_t, std::vector<TileSource>> tile_sources;
  // Tiles waiting for a rebuild, in build order, and this frame's new ones.
  std::deque<uint64_t> build_queue;
  std::unordered_set<uint64_t> queued_tiles;
  std::vector<uint64_t> fresh_tiles;
  int32_t tile_budget = kDefaultTileBudget;
  int32_t build_threads = 0;
  std::unique_ptr<nav::BuildPool> pool;
  uint64_t mesh_version = 1;
  int64_t tiles_built = 0;
  bool full_reported = false;  // the mesh overflowed in the rebuild under way

  // Switched-on agents in the order they were; null where one left (closed up now and then).
  std::vector<NavMeshAgent*> agents;
  size_t agent_holes = 0;
  std::vector<NavMeshAgent*> by_index;  // crowd slot -> agent
  std::vector<int32_t> slot_priority;    // crowd slot -> its agent's avoidance priority
  std::deque<PathRequest> path_requests;
  uint64_t next_path_request = 1;
  int64_t frame = 0;
  int64_t longest_path_wait = 0;
  std::vector<dtPolyRef> path;
  dtQueryFilter filter;

  explicit Impl(Runtime& r) : runtime(r), path(kMaxPath) {
    if (!CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
  }
  ~Impl() { FreeAll(); }

  void FreeAll() {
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

  // False (with the reason logged and nothing allocated) when Detour refuses the settings.
  bool CreateMesh() {
    mesh = dtAllocNavMesh();
    query = dtAllocNavMeshQuery();
    dtNavMeshParams p{};
    p.orig[0] = settings.tileOrigin.x;
    p.orig[1] = settings.tileOrigin.y;
    p.orig[2] = settings.tileOrigin.z;
    p.tileWidth = p.tileHeight = settings.tileSize;
    p.maxTiles = kMaxTiles;
    p.maxPolys = kMaxPolysPerTile;
    dtStatus status = mesh && query ? mesh->init(&p) : DT_FAILURE | DT_OUT_OF_MEMORY;
    if (dtStatusSucceed(status)) status = query->init(mesh, kQueryNodes);
    if (dtStatusSucceed(status)) return true;
    Log::Error("navigation: the mesh could not be set up (" + StatusText(status) + ")");
    FreeAll();
    return false;
  }

  nav::TileLayout Layout(int x, int z) const {
    nav::TileLayout s;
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

  // Tiles whose build area (the tile and its border) the box reaches.
  TileRange RangeOf(const nav::SourceBox& b) const {
    const float border = Layout(0, 0).borderWidth();
    const float ts = settings.tileSize;
    const Vector3 o = settings.tileOrigin;
    auto tile = [ts](float v) {
      return static_cast<int>(std::clamp(std::floor(v / ts), -1.0e6f, 1.0e6f));
    };
    return {tile(b.lo.x - border - o.x), tile(b.lo.z - border - o.z), tile(b.hi.x + border - o.x),
            tile(b.hi.z + border - o.z)};
  }

  void MarkDirty(const TileRange& r) {
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) {
        const uint64_t key = TileKey(x, z);
        if (queued_tiles.insert(key).second) fresh_tiles.push_back(key);
      }
  }

  // ---- sources ----

  void AddSource(NavMeshSource& source) {
    size_t slot;
    if (!free_slots.empty()) {
      slot = free_slots.back();
      free_slots.pop_back();
    } else {
      slot = sources.size();
      sources.emplace_back();
    }
    SourceEntry& e = sources[slot];
    e = SourceEntry{};
    e.source = &source;
    e.serial = next_serial++;
    source.entry_ = slot;
    ++source_count;
    source.transform()->AddMoveWatch(MoveWatcher::Navigation);
    QueueRefresh(slot);
  }

  void RemoveSource(NavMeshSource& source) {
    const size_t slot = source.entry_;
    SourceEntry& e = sources[slot];
    if (e.has_box) MarkDirty(e.tiles);
    source.transform()->RemoveMoveWatch(MoveWatcher::Navigation);
    e = SourceEntry{};  // its tile entries read as stale from now on
    free_slots.push_back(slot);
    --source_count;
  }

  void QueueRefresh(size_t slot) {
    SourceEntry& e = sources[slot];
    if (e.queued) return;
    e.queued = true;
    to_refresh.emplace_back(slot, e.serial);
  }

  // Re-reads a source's box; true when it changed.
  bool Refresh(SourceEntry& e) {
    Collider* c = e.collider.get();
    if (!c) {
      c = e.source->GetComponent<Collider>();
      e.collider = c;
    }
    if (!c) {
      const bool had = e.has_box;
      e.has_box = false;
      e.tiles = {};
      return had;
    }
    const Transform* t = c->transform();
    const Vector3 pos = t->position(), scale = t->worldScale();
    const Quaternion rot = t->rotation();
    const Bounds local = c->localBox();
    if (e.has_box && pos.Equals(e.position) && scale.Equals(e.scale) &&
        SameQuaternion(rot, e.rotation) && local.center.Equals(e.local.center) &&
        local.size.Equals(e.local.size))
      return false;
    e.has_box = true;
    e.position = pos;
    e.scale = scale;
    e.rotation = rot;
    e.local = local;
    const Bounds world = c->bounds();
    const Vector3 s = Vector3::Scale(local.size, scale);
    e.box = {t->TransformPoint(local.center), rot,
             Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)) * 0.5f, world.min(),
             world.max()};
    e.tiles = RangeOf(e.box);
    const int64_t spanned = int64_t{e.tiles.x1 - e.tiles.x0 + 1} * (e.tiles.z1 - e.tiles.z0 + 1);
    if (spanned > kMaxTilesPerSource) {
      Log::Warning("navigation source '" + e.source->gameObject()->name() + "' spans " +
                   std::to_string(spanned) + " tiles, more than " +
                   std::to_string(kMaxTilesPerSource) + ": left out of the mesh");
      e.tiles = {};
    }
    e.left_out = spanned > kMaxTilesPerSource;
    return true;
  }

  // Lists the source in the tiles its box may reach: its range and, for a box that only
  // touches one, the tiles around it.
  void IndexSource(size_t slot) {
    SourceEntry& e = sources[slot];
    ++e.placement;
    if (!e.has_box || e.left_out) return;
    for (int z = e.tiles.z0 - 1; z <= e.tiles.z1 + 1; ++z)
      for (int x = e.tiles.x0 - 1; x <= e.tiles.x1 + 1; ++x)
        tile_sources[TileKey(x, z)].push_back({slot, e.serial, e.placement});
  }

  // The sources that moved, changed or came since the last frame.
  void RefreshChangedSources() {
    runtime.DrainMovedTransforms(MoveWatcher::Navigation, [this](Transform& t) {
      for (NavMeshSource* s : t.gameObject()->GetComponents<NavMeshSource>())
        if (s->registered_) QueueRefresh(s->entry_);
    });
    std::vector<std::pair<size_t, uint64_t>> batch;
    batch.swap(to_refresh);
    for (auto [slot, serial] : batch) {
      SourceEntry& e = sources[slot];
      if (e.serial != serial || !e.source) continue;  // gone meanwhile
      e.queued = false;
      const TileRange before = e.has_box ? e.tiles : TileRange{};
      if (!Refresh(e)) continue;
      MarkDirty(before);
      MarkDirty(e.tiles);
      IndexSource(slot);
    }
  }

  // Puts this frame's new dirty tiles in the queue, nearest the centre of the frame's changes
  // first.
  void QueueFreshTiles() {
    if (fresh_tiles.empty()) return;
    double cx = 0.0, cz = 0.0;
    for (uint64_t key : fresh_tiles) {
      cx += TileX(key);
      cz += TileZ(key);
    }
    cx /= static_cast<double>(fresh_tiles.size());
    cz /= static_cast<double>(fresh_tiles.size());
    auto far = [cx, cz](uint64_t key) {
      const double dx = TileX(key) - cx, dz = TileZ(key) - cz;
      return dx * dx + dz * dz;
    };
    std::sort(fresh_tiles.begin(), fresh_tiles.end(), [&](uint64_t a, uint64_t b) {
      const double da = far(a), db = far(b);
      if (da != db) return da < db;
      if (TileZ(a) != TileZ(b)) return TileZ(a) < TileZ(b);
      return TileX(a) < TileX(b);
    });
    build_queue.insert(build_queue.end(), fresh_tiles.begin(), fresh_tiles.end());
    fresh_tiles.clear();
  }

  // The boxes that reach the tile's build area, in the order their sources were added.
  void GatherBoxes(TileJob& job) {
    const auto at = tile_sources.find(TileKey(job.x, job.z));
    if (at == tile_sources.end()) return;
    std::vector<TileSource>& list = at->second;
    const float border = Layout(0, 0).borderWidth();
    const float x0 = settings.tileOrigin.x + job.x * settings.tileSize - border;
    const float z0 = settings.tileOrigin.z + job.z * settings.tileSize - border;
    const float x1 = x0 + settings.tileSize + 2.0f * border;
    const float z1 = z0 + settings.tileSize + 2.0f * border;
    std::vector<std::pair<uint64_t, const nav::SourceBox*>> found;
    size_t kept = 0;
    for (const TileSource& ts : list) {
      const SourceEntry& e = sources[ts.slot];
      if (e.serial != ts.serial || e.placement != ts.placement || !e.source) continue;
      list[kept++] = ts;
      if (e.box.lo.x <= x1 && e.box.hi.x >= x0 && e.box.lo.z <= z1 && e.box.hi.z >= z0)
        found.emplace_back(e.serial, &e.box);
    }
    list.resize(kept);
    if (list.empty()) tile_sources.erase(at);
    std::sort(found.begin(), found.end());
    job.boxes.reserve(found.size());
    for (auto& f : found) job.boxes.push_back(f.second);
  }

  void Rebuild() {
    RefreshChangedSources();
    QueueFreshTiles();
    if (build_queue.empty()) return;
    const size_t count = std::min(build_queue.size(), static_cast<size_t>(tile_budget));
    std::vector<TileJob> jobs(count);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t key = build_queue.front();
      build_queue.pop_front();
      queued_tiles.erase(key);
      jobs[i].x = TileX(key);
      jobs[i].z = TileZ(key);
      GatherBoxes(jobs[i]);
    }
    BuildAll(jobs);
    int full = 0;  // tiles the mesh had no room for
    const TileJob* first_full = nullptr;
    for (TileJob& job : jobs) {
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
      const int size = job.data.size();
      unsigned char* data = job.data.release();
      const dtStatus status = mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr);
      if (dtStatusSucceed(status)) continue;
      job.data = nav::TileData(data, size);  // frees it
      if (status & DT_OUT_OF_MEMORY) {  // every tile slot is taken
        if (full++ == 0) first_full = &job;
      } else {
        Log::Error("navigation tile (" + std::to_string(job.x) + ", " + std::to_string(job.z) +
                   ") could not be added (" + StatusText(status) + ")");
      }
    }
    // One line for a rebuild that overflows, however many frames it takes.
    if (full > 0 && !full_reported)
      Log::Error("navigation mesh is full (" + std::to_string(kMaxTiles) + " tiles): " +
                 std::to_string(full) + " tiles left out, the first (" +
                 std::to_string(first_full->x) + ", " + std::to_string(first_full->z) + ")");
    full_reported = (full_reported || full > 0) && !build_queue.empty();
    tiles_built += static_cast<int64_t>(jobs.size());
    ++mesh_version;
  }

  size_t ThreadCount() const {
    if (build_threads > 0) return static_cast<size_t>(build_threads);
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    return std::min<size_t>(hw, kMaxBuildThreads);
  }

  // Builds the tiles, each into its own job, on the pool.
  void BuildAll(std::vector<TileJob>& jobs) {
    if (!pool || pool->threads() != ThreadCount())
      pool = std::make_unique<nav::BuildPool>(ThreadCount());
    pool->Run(jobs.size(), [&](size_t i) {
      jobs[i].data = nav::BuildTile(Layout(jobs[i].x, jobs[i].z), jobs[i].boxes);
    });
  }

  // ---- the crowd ----

  // Allocates an empty crowd of `capacity` slots; null, logged, on failure.
  dtCrowd* NewCrowd(int capacity) {
    dtCrowd* c = dtAllocCrowd();
    const bool ok = c && mesh && c->init(capacity, settings.agentRadius, mesh);
    if (!ok) {
      Log::Error("navigation: a crowd of " + std::to_string(capacity) +
                 " agents could not be set up (out of memory)");
      dtFreeCrowd(c);
      return nullptr;
    }
    nav::ConfigureAvoidance(*c, quality);
    return c;
  }

  bool EnsureCrowd() {
    if (crowd) return true;
    crowd = NewCrowd(kFirstCrowdSize);
    if (!crowd) return false;
    crowd_capacity = kFirstCrowdSize;
    by_index.assign(static_cast<size_t>(crowd_capacity), nullptr);
    slot_priority.assign(static_cast<size_t>(crowd_capacity), 0);
    return true;
  }

  // Moves every agent into a crowd twice the size, each into the same slot with its path,
  // target and motion as they were: nobody re-plans. False when the larger crowd cannot be had.
  bool GrowCrowd() {
    const int capacity = crowd_capacity * 2;
    dtCrowd* bigger = NewCrowd(capacity);
    if (!bigger) return false;
    std::vector<int> placeholders;
    for (int i = 0; i < crowd_capacity; ++i) {
      const dtCrowdAgent* old = crowd->getAgent(i);
      const dtCrowdAgentParams params = old->params;
      const int idx = bigger->addAgent(old->npos, &params);  // slots fill in order
      if (!old->active) {
        placeholders.push_back(idx);
        continue;
      }
      dtCrowdAgent* ag = bigger->getEditableAgent(idx);
      ag->corridor.reset(old->corridor.getFirstPoly(), old->npos);
      ag->corridor.setCorridor(old->corridor.getTarget(), old->corridor.getPath(),
                               old->corridor.getPathCount());
      ag->state = old->state;
      ag->partial = old->partial;
      ag->topologyOptTime = old->topologyOptTime;
      ag->desiredSpeed = old->desiredSpeed;
      dtVcopy(ag->npos, old->npos);
      dtVcopy(ag->vel, old->vel);
      dtVcopy(ag->dvel, old->dvel);
      dtVcopy(ag->nvel, old->nvel);
      ag->targetState = old->targetState;
      ag->targetRef = old->targetRef;
      dtVcopy(ag->targetPos, old->targetPos);
      ag->targetReplan = old->targetReplan;
      ag->targetReplanTime = old->targetReplanTime;
      // A plan in the old crowd's own queue is asked again of the new one.
      if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH ||
          ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE)
        ag->targetState = DT_CROWDAGENT_TARGET_REQUESTING;
    }
    for (int idx : placeholders) bigger->removeAgent(idx);
    dtFreeCrowd(crowd);
    crowd = bigger;
    crowd_capacity = capacity;
    by_index.resize(static_cast<size_t>(capacity), nullptr);
    slot_priority.resize(static_cast<size_t>(capacity), 0);
    return true;
  }

  dtCrowdAgentParams Params(const NavMeshAgent& a) const {
    return nav::AgentParams(a.radius(), a.height(), a.speed(), a.acceleration(), quality,
                            a.gives_way_, tuning);
  }

  // Whether an agent steers round its neighbours: when one of them (as the last update found
  // them) is at least as important as itself; otherwise it keeps its course and they steer
  // around it. Also sets which agents shortcut their path this frame.
  void SettleFlags() {
    const int every = std::max(1, tuning.shortcutEveryFrames);
    const int sample_every = std::max(1, tuning.sampleEveryFrames);
    for (NavMeshAgent* a : agents) {
      if (!a || a->parked_) continue;
      dtCrowdAgent* ag = EditableAgent(*a);
      if (!ag) continue;
      bool gives_way = !tuning.avoidOnlyNearOthers && ag->nneis == 0;
      const int32_t mine = a->avoidancePriority();
      for (int j = 0; j < ag->nneis && !gives_way; ++j) {
        const auto other = static_cast<size_t>(ag->neis[j].idx);
        gives_way = !by_index[other] || slot_priority[other] <= mine;
      }
      a->gives_way_ = gives_way;
      const bool shortcut = (frame + a->crowd_index_) % every == 0;
      const bool samples = (frame + a->crowd_index_) % sample_every == 0;
      ag->params.updateFlags = nav::UpdateFlags(quality, gives_way, shortcut, samples);
    }
  }

  bool Nearest(Vector3 p, const float* extents, dtPolyRef& ref, Vector3& nearest) {
    float out[3];
    ref = 0;
    query->findNearestPoly(Vec(p).v, extents, &filter, &ref, out);
    if (ref) nearest = ToVector(out);
    return ref != 0;
  }

  bool WantsToGo(const NavMeshAgent& a) const {
    return a.has_target_ && a.target_on_mesh_ && !a.stopped_ && !a.arrived_;
  }

  // Sends the agent toward its destination (its path is planned in a coming crowd update), or
  // holds it.
  void Request(NavMeshAgent& a) {
    if (a.crowd_index_ < 0) return;
    if (WantsToGo(a)) {
      a.path_queued_ = true;
      a.path_request_ = next_path_request++;
      path_requests.push_back({Ref<NavMeshAgent>(&a), a.path_request_, frame});
    } else {
      a.path_queued_ = false;
      crowd->resetMoveTarget(a.crowd_index_);
      Rest(a);
    }
  }

  // Takes the agent out of the crowd's work: it stands where it is, an obstacle to the others.
  void Rest(NavMeshAgent& a) {
    if (!tuning.restAtRest || a.parked_) return;
    dtCrowdAgent* ag = EditableAgent(a);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
    ag->state = DT_CROWDAGENT_STATE_INVALID;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    ag->nneis = 0;
    a.parked_ = true;
  }

  // Back to work; false when its ground was rebuilt meanwhile (it then joins again).
  bool Wake(NavMeshAgent& a) {
    if (!a.parked_) return true;
    a.parked_ = false;
    dtCrowdAgent* ag = EditableAgent(a);
    if (ag && mesh->isValidPolyRef(ag->corridor.getFirstPoly())) {
      ag->state = DT_CROWDAGENT_STATE_WALKING;
      ag->boundary.reset();
      return true;
    }
    Leave(a);
    return Join(a);
  }

  // Plans the agent's path from where it stands and gives it to the crowd; adds the search
  // steps it took to `spent`.
  void Plan(NavMeshAgent& a, int64_t& spent) {
    a.path_queued_ = false;
    if (a.crowd_index_ < 0 || !WantsToGo(a) || !Wake(a)) return;
    dtCrowdAgent* ag = EditableAgent(a);
    dtPolyRef end = 0;
    Vector3 at;
    const dtPolyRef start = ag->corridor.getFirstPoly();
    if (!Nearest(a.destination_, kTargetSearch, end, at) || !mesh->isValidPolyRef(start)) {
      // The crowd finds its own way (or gives up) from here.
      crowd->requestMoveTarget(a.crowd_index_, end, Vec(a.destination_).v);
      return;
    }
    const Vec target(at);
    int count = 0;
    query->initSlicedFindPath(start, end, ag->npos, target.v, &filter);
    int iterations = 0;
    query->updateSlicedFindPath(kQueryNodes, &iterations);
    const dtStatus status = query->finalizeSlicedFindPath(path.data(), &count, kMaxPath);
    spent += iterations;
    if (dtStatusFailed(status) || count == 0) {
      crowd->resetMoveTarget(a.crowd_index_);
      ag->targetState = DT_CROWDAGENT_TARGET_FAILED;
      return;
    }
    float reach[3] = {target.v[0], target.v[1], target.v[2]};
    const bool partial = path[static_cast<size_t>(count - 1)] != end;
    if (partial) query->closestPointOnPoly(path[static_cast<size_t>(count - 1)], target.v, reach, nullptr);
    ag->corridor.setCorridor(reach, path.data(), count);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = end;
    dtVcopy(ag->targetPos, target.v);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0.0f;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
  }

  // The frame's share of the path requests: the oldest first, while the frame's search steps
  // last, and every one that waited maxPathWaitFrames.
  void PlanRequests() {
    int64_t spent = 0;
    while (!path_requests.empty()) {
      const PathRequest& r = path_requests.front();
      NavMeshAgent* a = r.agent.get();
      if (!a || !a->path_queued_ || a->path_request_ != r.id) {
        path_requests.pop_front();
        continue;
      }
      const int64_t waited = frame - r.frame;
      if (spent >= tuning.pathStepsPerFrame && waited < tuning.maxPathWaitFrames) break;
      longest_path_wait = std::max(longest_path_wait, waited);
      path_requests.pop_front();
      Plan(*a, spent);
    }
  }

  // Puts the agent into the crowd on the mesh point nearest its object; false when none is near.
  bool Join(NavMeshAgent& a) {
    Transform* t = a.transform();
    const float extents[3] = {std::max(2.0f * a.radius(), 1.0f), std::max(a.height(), 1.0f),
                              std::max(2.0f * a.radius(), 1.0f)};
    dtPolyRef ref = 0;
    Vector3 at;
    if (!Nearest(t->position(), extents, ref, at)) {
      a.join_tried_ = mesh_version;
      a.written_ = t->position();
      return false;
    }
    const dtCrowdAgentParams params = Params(a);
    int idx = crowd->addAgent(Vec(at).v, &params);
    if (idx < 0) {
      if (!GrowCrowd()) return false;
      idx = crowd->addAgent(Vec(at).v, &params);
      if (idx < 0) return false;
    }
    a.crowd_index_ = idx;
    a.parked_ = false;
    by_index[static_cast<size_t>(idx)] = &a;
    slot_priority[static_cast<size_t>(idx)] = a.avoidancePriority();
    if (!t->position().Equals(at)) t->set_position(at);
    a.written_ = t->position();
    Request(a);
    return true;
  }

  void Leave(NavMeshAgent& a) {
    a.path_queued_ = false;
    a.parked_ = false;
    if (a.crowd_index_ < 0) return;
    crowd->removeAgent(a.crowd_index_);
    by_index[static_cast<size_t>(a.crowd_index_)] = nullptr;
    a.crowd_index_ = -1;
  }

  const dtCrowdAgent* Agent(const NavMeshAgent& a) const {
    return a.crowd_index_ >= 0 && crowd ? crowd->getAgent(a.crowd_index_) : nullptr;
  }
  dtCrowdAgent* EditableAgent(const NavMeshAgent& a) const {
    return a.crowd_index_ >= 0 && crowd ? crowd->getEditableAgent(a.crowd_index_) : nullptr;
  }

  void AddAgent(NavMeshAgent& a) {
    a.list_index_ = agents.size();
    agents.push_back(&a);
  }

  // Leaves a hole; the list closes up once holes are half of it, so each removal costs O(1)
  // amortised and the order stays.
  void RemoveAgent(NavMeshAgent& a) {
    agents[a.list_index_] = nullptr;
    if (++agent_holes * 2 < agents.size() || agents.size() < 64) return;
    std::erase(agents, nullptr);
    for (size_t i = 0; i < agents.size(); ++i) agents[i]->list_index_ = i;
    agent_holes = 0;
  }

  void Update(float dt) {
    ++frame;
    if (agents.size() == agent_holes || !EnsureCrowd()) return;
    for (size_t i = 0; i < agents.size(); ++i) {  // Join may grow the list's crowd, not the list
      NavMeshAgent* a = agents[i];
      if (!a) continue;
      const bool moved = !a->transform()->position().Equals(a->written_);
      if (a->crowd_index_ < 0) {
        if (moved || a->join_tried_ != mesh_version) Join(*a);
      } else if (moved) {  // put somewhere else by game code: the crowd follows
        const bool queued = a->path_queued_;
        Leave(*a);
        Join(*a);
        if (queued && !a->path_queued_) Request(*a);
      }
    }
    PlanRequests();
    SettleFlags();
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents) {
      if (!a || a->parked_) continue;
      const dtCrowdAgent* ag = Agent(*a);
      if (!ag) continue;
      Transform* t = a->transform();
      if (ag->state == DT_CROWDAGENT_STATE_INVALID) {  // its ground was rebuilt away
        Leave(*a);
        a->join_tried_ = 0;
        continue;
      }
      const Vector3 p = ToVector(ag->npos);
      if (!p.Equals(a->written_)) {
        t->set_position(p);
        // A root object reads back exactly what was set; one under a parent may round.
        a->written_ = t->parent() ? t->position() : p;
      }
      const Vector3 v{ag->vel[0], 0.0f, ag->vel[2]};
      if (a->updateRotation && v.squaredLength() > 1e-4f) {
        const Quaternion want = Quaternion::LookRotation(v);
        t->set_rotation(Quaternion::TurnToward(t->rotation(), want, a->angularSpeed * dt));
      }
      if (WantsToGo(*a) && !a->path_queued_) {
        const float reach = std::max(a->stoppingDistance, kArriveDistance);
        const float dx = a->destination_.x - p.x, dz = a->destination_.z - p.z;
        if (dx * dx + dz * dz <= reach * reach) {
          a->arrived_ = true;
          crowd->resetMoveTarget(a->crowd_index_);
        }
      }
      // At rest once it has come to a stop with nowhere to go.
      if (!WantsToGo(*a) && !a->path_queued_ && v.squaredLength() < 1e-4f) Rest(*a);
    }
  }
};

NavigationSystem::NavigationSystem(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(runtime)) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : impl_->agents) {
    if (!a) continue;
    a->registered_ = false;
    a->crowd_index_ = -1;
    a->parked_ = a->path_queued_ = false;
  }
  for (SourceEntry& e : impl_->sources)
    if (e.source) {
      e.source->registered_ = false;
      e.source->transform()->RemoveMoveWatch(MoveWatcher::Navigation);
    }
}

const NavMeshBuildSettings& NavigationSystem::buildSettings() const { return impl_->settings; }

void NavigationSystem::set_buildSettings(const NavMeshBuildSettings& settings) {
  for (NavMeshAgent* a : impl_->agents) {
    if (!a) continue;
    a->crowd_index_ = -1;
    a->join_tried_ = 0;
    a->parked_ = a->path_queued_ = false;
  }
  impl_->FreeAll();
  const NavMeshBuildSettings previous = impl_->settings;
  impl_->settings = settings;
  if (!impl_->CreateMesh()) {
    Log::Error("navigation: build settings refused; the previous ones stay");
    impl_->settings = previous;
    if (!impl_->CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
  }
  impl_->build_queue.clear();
  impl_->queued_tiles.clear();
  impl_->fresh_tiles.clear();
  impl_->tile_sources.clear();
  for (size_t slot = 0; slot < impl_->sources.size(); ++slot) {
    SourceEntry& e = impl_->sources[slot];
    e.has_box = false;
    if (e.source) impl_->QueueRefresh(slot);
  }
  ++impl_->mesh_version;
}

const CrowdTuning& NavigationSystem::crowdTuning() const { return impl_->tuning; }

void NavigationSystem::set_crowdTuning(const CrowdTuning& tuning) {
  impl_->tuning = tuning;
  impl_->tuning.shortcutEveryFrames = std::max(1, tuning.shortcutEveryFrames);
  impl_->tuning.sampleEveryFrames = std::max(1, tuning.sampleEveryFrames);
  impl_->tuning.pathStepsPerFrame = std::max(1, tuning.pathStepsPerFrame);
  impl_->tuning.maxPathWaitFrames = std::max(0, tuning.maxPathWaitFrames);
  for (NavMeshAgent* a : impl_->agents)
    if (a) {
      if (!tuning.restAtRest) impl_->Wake(*a);
      ParamsChanged(*a);
    }
}

int32_t NavigationSystem::tileBudget() const { return impl_->tile_budget; }
void NavigationSystem::set_tileBudget(int32_t tiles) { impl_->tile_budget = std::max(1, tiles); }
int32_t NavigationSystem::buildThreads() const {
  return static_cast<int32_t>(impl_->ThreadCount());
}
void NavigationSystem::set_buildThreads(int32_t threads) {
  impl_->build_threads = std::clamp(threads, 0, 64);
}

AvoidanceQuality NavigationSystem::avoidanceQuality() const { return impl_->quality; }

void NavigationSystem::set_avoidanceQuality(AvoidanceQuality quality) {
  impl_->quality = quality;
  if (!impl_->crowd) return;
  nav::ConfigureAvoidance(*impl_->crowd, quality);
  for (NavMeshAgent* a : impl_->agents)
    if (a) ParamsChanged(*a);
}

bool NavigationSystem::SamplePosition(Vector3 pos, float maxDistance, int32_t areaMask,
                                      NavMeshPoint& hit) {
  hit = {};
  if (!(maxDistance >= 0.0f)) return false;
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  const float reach = std::max(maxDistance, 1e-3f);
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float out[3];
  impl_->query->findNearestPoly(Vec(pos).v, extents, &filter, &ref, out);
  if (!ref) return false;
  const Vector3 nearest = ToVector(out);
  const float distance = Vector3::Distance(pos, nearest);
  if (distance > maxDistance) return false;
  hit = {nearest, distance, true};
  return true;
}

void NavigationSystem::UpdateCrowd(float dt) { impl_->Update(dt); }
void NavigationSystem::RebuildChangedTiles() { impl_->Rebuild(); }

size_t NavigationSystem::tileCount() const {
  size_t n = 0;
  const dtNavMesh* mesh = impl_->mesh;
  for (int i = 0; i < mesh->getMaxTiles(); ++i)
    if (mesh->getTile(i)->header) ++n;
  return n;
}

int64_t NavigationSystem::tilesBuilt() const { return impl_->tiles_built; }
size_t NavigationSystem::tilesPending() const {
  return impl_->build_queue.size() + impl_->fresh_tiles.size();
}
size_t NavigationSystem::pathsPending() const {
  size_t n = 0;
  for (const PathRequest& r : impl_->path_requests)
    if (const NavMeshAgent* a = r.agent.get(); a && a->path_queued_ && a->path_request_ == r.id) ++n;
  return n;
}
int64_t NavigationSystem::longestPathWait() const { return impl_->longest_path_wait; }
size_t NavigationSystem::sourceCount() const { return impl_->source_count; }

size_t NavigationSystem::agentsInCrowd() const {
  if (!impl_->crowd) return 0;
  size_t n = 0;
  for (int i = 0; i < impl_->crowd->getAgentCount(); ++i)
    if (impl_->crowd->getAgent(i)->active) ++n;
  return n;
}

dtNavMesh* NavigationSystem::detourNavMesh() { return impl_->mesh; }

void NavigationSystem::Add(NavMeshSource& source) {
  if (source.registered_) return;
  source.registered_ = true;
  impl_->AddSource(source);
}

void NavigationSystem::Remove(NavMeshSource& source) {
  if (!source.registered_) return;
  source.registered_ = false;
  impl_->RemoveSource(source);
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.join_tried_ = 0;
  impl_->AddAgent(agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  agent.registered_ = false;
  impl_->Leave(agent);
  agent.has_target_ = false;
  impl_->RemoveAgent(agent);
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  dtPolyRef ref = 0;
  Vector3 at;
  const bool on_mesh = impl_->Nearest(target, kTargetSearch, ref, at);
  const Vector3 destination = on_mesh ? at : target;
  // The same destination again, on the way there: the path in hand stays.
  const bool same = agent.has_target_ && !agent.arrived_ && on_mesh && agent.target_on_mesh_ &&
                    destination.Equals(agent.destination_) &&
                    (agent.path_queued_ ||
                     AgentTargetState(agent) == DT_CROWDAGENT_TARGET_VALID);
  agent.has_target_ = true;
  agent.arrived_ = false;
  agent.target_on_mesh_ = on_mesh;
  agent.destination_ = destination;
  if (!same) impl_->Request(agent);
  return agent.target_on_mesh_;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 pos) {
  dtPolyRef ref = 0;
  Vector3 at;
  const bool found = impl_->Nearest(pos, kTargetSearch, ref, at);
  impl_->Leave(agent);
  Transform* t = agent.transform();
  t->set_position(found ? at : pos);
  agent.written_ = t->position();
  agent.arrived_ = false;
  if (agent.registered_ && found && impl_->EnsureCrowd()) {
    impl_->Join(agent);
  } else {
    agent.join_tried_ = impl_->mesh_version;
  }
  return found;
}

void NavigationSystem::StoppedChanged(NavMeshAgent& agent) {
  if (!agent.stopped_) impl_->Wake(agent);
  impl_->Request(agent);
}

void NavigationSystem::ParamsChanged(NavMeshAgent& agent) {
  if (agent.crowd_index_ < 0) return;
  impl_->slot_priority[static_cast<size_t>(agent.crowd_index_)] = agent.avoidancePriority();
  const dtCrowdAgentParams params = impl_->Params(agent);
  impl_->crowd->updateAgentParameters(agent.crowd_index_, &params);
}

Vector3 NavigationSystem::AgentPosition(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag ? ToVector(ag->npos) : agent.transform()->position();
}

Vector3 NavigationSystem::AgentVelocity(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag ? ToVector(ag->vel) : Vector3::zero();
}

int32_t NavigationSystem::AgentTargetState(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag ? static_cast<int32_t>(ag->targetState)
            : static_cast<int32_t>(DT_CROWDAGENT_TARGET_NONE);
}

bool NavigationSystem::AgentPartial(const NavMeshAgent& agent) const {
  const dtCrowdAgent* ag = impl_->Agent(agent);
  return ag && ag->partial;
}

}  // namespace fg
