#include "runtime/navigation/navigation_system.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "runtime/core/log.h"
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

bool SameQuaternion(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct SourceEntry {
  NavMeshSource* source = nullptr;
  Ref<Collider> collider;
  // What the box was last built from; any change rebuilds its tiles.
  bool has_box = false;
  Vector3 position, scale;
  Quaternion rotation;
  Bounds local;
  nav::SourceBox box;
  TileRange tiles;
  bool left_out = false;  // too large to build
};

struct TileJob {
  int x = 0, z = 0;
  std::vector<const nav::SourceBox*> boxes;
  nav::TileData data;
};

}  // namespace

float NavMeshBuildSettings::cellSize() const {
  const float wanted = std::max(agentRadius, 0.05f);
  return tileSize / std::ceil(tileSize / wanted - 1e-4f);
}

struct NavigationSystem::Impl {
  NavMeshBuildSettings settings;
  AvoidanceQuality quality = AvoidanceQuality::Medium;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowd_capacity = 0;
  // In the order they were added; a removed source leaves an entry without `source` until the
  // next rebuild drops it (removing thousands at once stays linear).
  std::vector<SourceEntry> sources;
  size_t removed_sources = 0;
  std::set<std::pair<int, int>> dirty;
  uint64_t mesh_version = 1;
  int64_t tiles_built = 0;
  std::vector<NavMeshAgent*> agents;    // switched on, in the order they were
  std::vector<NavMeshAgent*> by_index;  // crowd slot -> agent
  dtQueryFilter filter;

  Impl() {
    if (!CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
  }
  ~Impl() { FreeAll(); }

  void FreeAll() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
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
      for (int x = r.x0; x <= r.x1; ++x) dirty.insert({x, z});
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
    const Vector3 pos = t->position(), scale = t->lossyScale();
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

  void DropRemovedSources() {
    if (removed_sources == 0) return;
    std::erase_if(sources, [](const SourceEntry& e) { return e.source == nullptr; });
    for (size_t i = 0; i < sources.size(); ++i) sources[i].source->entry_ = i;
    removed_sources = 0;
  }

  void Rebuild() {
    DropRemovedSources();
    for (SourceEntry& e : sources) {
      const TileRange before = e.has_box ? e.tiles : TileRange{};
      if (Refresh(e)) {
        MarkDirty(before);
        MarkDirty(e.tiles);
      }
    }
    if (dirty.empty()) return;
    std::vector<TileJob> jobs;
    jobs.reserve(dirty.size());
    std::unordered_map<uint64_t, size_t> job_at;
    job_at.reserve(dirty.size());
    for (auto [x, z] : dirty) {
      job_at.emplace(TileKey(x, z), jobs.size());
      TileJob& job = jobs.emplace_back();
      job.x = x;
      job.z = z;
    }
    dirty.clear();
    // Each source goes to the dirty tiles whose build area (the tile and its border) it
    // reaches: its own range and, for a box that only touches one, the tiles around it.
    const float border = Layout(0, 0).borderWidth();
    for (const SourceEntry& e : sources) {
      if (!e.has_box || e.left_out) continue;
      for (int z = e.tiles.z0 - 1; z <= e.tiles.z1 + 1; ++z)
        for (int x = e.tiles.x0 - 1; x <= e.tiles.x1 + 1; ++x) {
          const auto at = job_at.find(TileKey(x, z));
          if (at == job_at.end()) continue;
          const float x0 = settings.tileOrigin.x + x * settings.tileSize - border;
          const float z0 = settings.tileOrigin.z + z * settings.tileSize - border;
          const float x1 = x0 + settings.tileSize + 2.0f * border;
          const float z1 = z0 + settings.tileSize + 2.0f * border;
          if (e.box.lo.x <= x1 && e.box.hi.x >= x0 && e.box.lo.z <= z1 && e.box.hi.z >= z0)
            jobs[at->second].boxes.push_back(&e.box);
        }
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
    if (full > 0)
      Log::Error("navigation mesh is full (" + std::to_string(kMaxTiles) + " tiles): " +
                 std::to_string(full) + " tiles left out, the first (" +
                 std::to_string(first_full->x) + ", " + std::to_string(first_full->z) + ")");
    tiles_built += static_cast<int64_t>(jobs.size());
    ++mesh_version;
  }

  // Builds the tiles, on several threads when there are several.
  void BuildAll(std::vector<TileJob>& jobs) {
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({jobs.size(), hw, kMaxBuildThreads});
    std::atomic<size_t> next{0};
    auto work = [&] {
      for (size_t i = next++; i < jobs.size(); i = next++)
        jobs[i].data = nav::BuildTile(Layout(jobs[i].x, jobs[i].z), jobs[i].boxes);
    };
    std::vector<std::thread> pool;
    for (size_t i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
  }

  // (Re)initialises the crowd for `capacity` agents; false, with the crowd gone, on failure.
  bool InitCrowd(int capacity) {
    if (!crowd) crowd = dtAllocCrowd();
    const dtStatus status = crowd && mesh ? (crowd->init(capacity, settings.agentRadius, mesh)
                                                 ? DT_SUCCESS
                                                 : DT_FAILURE | DT_OUT_OF_MEMORY)
                                          : DT_FAILURE | DT_INVALID_PARAM;
    if (dtStatusFailed(status)) {
      Log::Error("navigation: a crowd of " + std::to_string(capacity) +
                 " agents could not be set up (" + StatusText(status) + ")");
      dtFreeCrowd(crowd);
      crowd = nullptr;
      crowd_capacity = 0;
      for (NavMeshAgent* a : agents) a->crowd_index_ = -1;
      by_index.clear();
      return false;
    }
    crowd_capacity = capacity;
    nav::ConfigureAvoidance(*crowd, quality);
    by_index.assign(crowd_capacity, nullptr);
    return true;
  }

  bool EnsureCrowd() { return crowd || InitCrowd(kFirstCrowdSize); }

  // Makes room for every switched-on agent and more, and puts back the ones that were in.
  void GrowCrowd() {
    if (!InitCrowd(std::max(crowd_capacity * 2, static_cast<int>(agents.size()) + 1))) return;
    std::vector<NavMeshAgent*> in;
    for (NavMeshAgent* a : agents)
      if (a->crowd_index_ >= 0) {
        a->crowd_index_ = -1;
        in.push_back(a);
      }
    for (NavMeshAgent* a : in) Join(*a);
  }

  dtCrowdAgentParams Params(const NavMeshAgent& a) const {
    return nav::AgentParams(a.radius(), a.height(), a.speed(), a.acceleration(), quality,
                            a.gives_way_);
  }

  // An agent gives way when one of its neighbours (as the last update found them) is at least
  // as important as itself; otherwise it keeps its course and they steer around it.
  void SettlePriorities() {
    for (NavMeshAgent* a : agents) {
      const dtCrowdAgent* ag = Agent(*a);
      if (!ag) continue;
      bool gives_way = ag->nneis == 0;
      for (int j = 0; j < ag->nneis && !gives_way; ++j) {
        const NavMeshAgent* other = by_index[ag->neis[j].idx];
        gives_way = !other || other->avoidancePriority() <= a->avoidancePriority();
      }
      if (gives_way == a->gives_way_) continue;
      a->gives_way_ = gives_way;
      const dtCrowdAgentParams params = Params(*a);
      crowd->updateAgentParameters(a->crowd_index_, &params);
    }
  }

  bool Nearest(Vector3 p, const float* extents, dtPolyRef& ref, Vector3& nearest) {
    float out[3];
    ref = 0;
    query->findNearestPoly(Vec(p).v, extents, &filter, &ref, out);
    if (ref) nearest = ToVector(out);
    return ref != 0;
  }

  // Sends the agent toward its destination, or holds it.
  void Request(NavMeshAgent& a) {
    if (a.crowd_index_ < 0) return;
    dtPolyRef ref = 0;
    Vector3 at;
    if (a.has_target_ && a.target_on_mesh_ && !a.stopped_ && !a.arrived_ &&
        Nearest(a.destination_, kTargetSearch, ref, at)) {
      crowd->requestMoveTarget(a.crowd_index_, ref, Vec(at).v);
    } else {
      crowd->resetMoveTarget(a.crowd_index_);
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
      GrowCrowd();
      if (!crowd) return false;
      idx = crowd->addAgent(Vec(at).v, &params);
      if (idx < 0) return false;
    }
    a.crowd_index_ = idx;
    by_index[idx] = &a;
    if (!t->position().Equals(at)) t->set_position(at);
    a.written_ = t->position();
    Request(a);
    return true;
  }

  void Leave(NavMeshAgent& a) {
    if (a.crowd_index_ < 0) return;
    crowd->removeAgent(a.crowd_index_);
    by_index[a.crowd_index_] = nullptr;
    a.crowd_index_ = -1;
  }

  const dtCrowdAgent* Agent(const NavMeshAgent& a) const {
    return a.crowd_index_ >= 0 && crowd ? crowd->getAgent(a.crowd_index_) : nullptr;
  }

  void Update(float dt) {
    if (agents.empty() || !EnsureCrowd()) return;
    for (NavMeshAgent* a : agents) {
      const bool moved = !a->transform()->position().Equals(a->written_);
      if (a->crowd_index_ < 0) {
        if (moved || a->join_tried_ != mesh_version) Join(*a);
      } else if (moved) {  // put somewhere else by game code: the crowd follows
        Leave(*a);
        Join(*a);
      }
    }
    SettlePriorities();
    crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents) {
      const dtCrowdAgent* ag = Agent(*a);
      if (!ag) continue;
      Transform* t = a->transform();
      if (ag->state == DT_CROWDAGENT_STATE_INVALID) {  // its ground was rebuilt away
        Leave(*a);
        a->join_tried_ = 0;
        continue;
      }
      const Vector3 p = ToVector(ag->npos);
      if (!p.Equals(a->written_)) t->set_position(p);
      const Vector3 v{ag->vel[0], 0.0f, ag->vel[2]};
      if (a->updateRotation && v.sqrMagnitude() > 1e-4f) {
        const Quaternion want = Quaternion::LookRotation(v);
        t->set_rotation(Quaternion::RotateTowards(t->rotation(), want, a->angularSpeed * dt));
      }
      a->written_ = t->position();
      if (a->has_target_ && a->target_on_mesh_ && !a->stopped_ && !a->arrived_) {
        const float reach = std::max(a->stoppingDistance, kArriveDistance);
        const float dx = a->destination_.x - p.x, dz = a->destination_.z - p.z;
        if (dx * dx + dz * dz <= reach * reach) {
          a->arrived_ = true;
          crowd->resetMoveTarget(a->crowd_index_);
        }
      }
    }
  }
};

NavigationSystem::NavigationSystem(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>()) {}

NavigationSystem::~NavigationSystem() {
  for (NavMeshAgent* a : impl_->agents) {
    a->registered_ = false;
    a->crowd_index_ = -1;
  }
  for (SourceEntry& e : impl_->sources)
    if (e.source) e.source->registered_ = false;
}

const NavMeshBuildSettings& NavigationSystem::buildSettings() const { return impl_->settings; }

void NavigationSystem::set_buildSettings(const NavMeshBuildSettings& settings) {
  for (NavMeshAgent* a : impl_->agents) {
    a->crowd_index_ = -1;
    a->join_tried_ = 0;
  }
  impl_->FreeAll();
  const NavMeshBuildSettings previous = impl_->settings;
  impl_->settings = settings;
  if (!impl_->CreateMesh()) {
    Log::Error("navigation: build settings refused; the previous ones stay");
    impl_->settings = previous;
    if (!impl_->CreateMesh()) throw std::runtime_error("navigation: the mesh could not be set up");
  }
  impl_->dirty.clear();
  for (SourceEntry& e : impl_->sources) e.has_box = false;
  ++impl_->mesh_version;
}

AvoidanceQuality NavigationSystem::avoidanceQuality() const { return impl_->quality; }

void NavigationSystem::set_avoidanceQuality(AvoidanceQuality quality) {
  impl_->quality = quality;
  if (!impl_->crowd) return;
  nav::ConfigureAvoidance(*impl_->crowd, quality);
  for (NavMeshAgent* a : impl_->agents) ParamsChanged(*a);
}

bool NavigationSystem::SamplePosition(Vector3 pos, float maxDistance, int32_t areaMask,
                                      NavMeshHit& hit) {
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
size_t NavigationSystem::sourceCount() const {
  return impl_->sources.size() - impl_->removed_sources;
}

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
  source.entry_ = impl_->sources.size();
  SourceEntry e;
  e.source = &source;
  impl_->sources.push_back(e);
}

void NavigationSystem::Remove(NavMeshSource& source) {
  if (!source.registered_) return;
  source.registered_ = false;
  SourceEntry& e = impl_->sources[source.entry_];
  if (e.has_box) impl_->MarkDirty(e.tiles);
  e = SourceEntry{};
  ++impl_->removed_sources;
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.join_tried_ = 0;
  impl_->agents.push_back(&agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  agent.registered_ = false;
  impl_->Leave(agent);
  agent.has_target_ = false;
  std::erase(impl_->agents, &agent);
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  agent.has_target_ = true;
  agent.arrived_ = false;
  dtPolyRef ref = 0;
  Vector3 at;
  agent.target_on_mesh_ = impl_->Nearest(target, kTargetSearch, ref, at);
  agent.destination_ = agent.target_on_mesh_ ? at : target;
  impl_->Request(agent);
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

void NavigationSystem::StoppedChanged(NavMeshAgent& agent) { impl_->Request(agent); }

void NavigationSystem::ParamsChanged(NavMeshAgent& agent) {
  if (agent.crowd_index_ < 0) return;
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
