#pragma once
// The inside of NavigationSystem, shared by the files that make it up:
//   navigation_system.cpp  the system's settings, queries and agent calls
//   nav_mesh_tiles.cpp     the Detour mesh, and the queued tiles rebuilt into it each frame
//   crowd_step.cpp         agents joining and leaving the crowd, and the crowd's frame
//   avoidance_flags.cpp    who steers round whom, and which agents do which work this frame
//   path_planning.cpp      path requests, planned a few each frame, and agents at rest
// with the sources (source_index.h), the tile queue (tile_queue.h) and the crowd's growth
// (crowd_growth.h) in files of their own. Internal to the navigation system.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/ref.h"
#include "runtime/navigation/build_pool.h"
#include "runtime/navigation/nav_mesh_agent.h"
#include "runtime/navigation/navigation_system.h"
#include "runtime/navigation/source_index.h"
#include "runtime/navigation/tile_builder.h"
#include "runtime/navigation/tile_queue.h"

namespace fg {
namespace nav {

// A polygon reference is 32 bits: tile index, polygon index and the tile's salt, which rises
// each time the tile is rebuilt so that references into the old tile read as stale. 16384 tiles
// (14 bits: the largest level, 128 x 128 cells of one tile each; the tiles around its edge hold
// nothing walkable and stay empty) and 64 polygons a tile (6 bits; a park tile is mostly one)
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
// How far from a requested target or warp point the mesh is looked for.
constexpr float kTargetSearch[3] = {5.0f, 20.0f, 5.0f};
// An agent with no stopping distance stops this near its destination.
constexpr float kArriveDistance = 0.05f;

struct Vec {
  float v[3];
  explicit Vec(Vector3 p) : v{p.x, p.y, p.z} {}
};
inline Vector3 ToVector(const float* a) { return {a[0], a[1], a[2]}; }

// The detail bits of a Detour status, as words.
std::string StatusText(dtStatus status);

struct TileJob {
  int x = 0, z = 0;
  std::vector<const SourceBox*> boxes;
  TileData data;
};

struct PathRequest {
  Ref<NavMeshAgent> agent;
  uint64_t id = 0;
  int64_t frame = 0;  // when it was asked
};

}  // namespace nav

struct NavigationSystem::Impl {
  Runtime& runtime;
  NavMeshBuildSettings settings;
  AvoidanceQuality quality = AvoidanceQuality::Medium;
  CrowdTuning tuning;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowd_capacity = 0;

  nav::SourceIndex sources{settings};
  nav::TileQueue tiles;
  int32_t tile_budget = nav::kDefaultTileBudget;
  int32_t build_threads = 0;
  std::unique_ptr<nav::BuildPool> pool;
  uint64_t mesh_version = 1;
  int64_t tiles_built = 0;
  bool full_reported = false;  // the mesh overflowed in the rebuild under way

  // Switched-on agents in the order they were; null where one left (closed up now and then).
  std::vector<NavMeshAgent*> agents;
  size_t agent_holes = 0;
  std::vector<NavMeshAgent*> by_index;  // crowd slot -> agent
  std::vector<int32_t> slot_priority;   // crowd slot -> its agent's avoidance priority
  std::deque<nav::PathRequest> path_requests;
  uint64_t next_path_request = 1;
  int64_t frame = 0;
  int64_t longest_path_wait = 0;
  std::vector<dtPolyRef> path;
  dtQueryFilter filter;

  explicit Impl(Runtime& r);
  ~Impl() { FreeAll(); }

  // ---- the mesh (nav_mesh_tiles.cpp) ----
  void FreeAll();
  // False (with the reason logged and nothing allocated) when Detour refuses the settings.
  bool CreateMesh();
  // Rebuilds the frame's share of the queued tiles into the mesh.
  void Rebuild();
  size_t ThreadCount() const;
  // Builds the tiles, each into its own job, on the pool.
  void BuildAll(std::vector<nav::TileJob>& jobs);

  // ---- the crowd (crowd_step.cpp) ----
  bool EnsureCrowd();
  // Moves every agent into a crowd twice the size; false when the larger crowd cannot be had.
  bool GrowCrowd();
  dtCrowdAgentParams Params(const NavMeshAgent& a) const;
  // Puts the agent into the crowd on the mesh point nearest its object; false when none is near.
  bool Join(NavMeshAgent& a);
  void Leave(NavMeshAgent& a);
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void Update(float dt);
  const dtCrowdAgent* Agent(const NavMeshAgent& a) const {
    return a.crowd_index_ >= 0 && crowd ? crowd->getAgent(a.crowd_index_) : nullptr;
  }
  dtCrowdAgent* EditableAgent(const NavMeshAgent& a) const {
    return a.crowd_index_ >= 0 && crowd ? crowd->getEditableAgent(a.crowd_index_) : nullptr;
  }

  // ---- avoidance (avoidance_flags.cpp) ----
  bool SettleFlags();

  // ---- paths (path_planning.cpp) ----
  bool Nearest(Vector3 p, const float* extents, dtPolyRef& ref, Vector3& nearest);
  bool WantsToGo(const NavMeshAgent& a) const {
    return a.has_target_ && a.target_on_mesh_ && !a.stopped_ && !a.arrived_;
  }
  void Request(NavMeshAgent& a);
  void Rest(NavMeshAgent& a);
  bool Wake(NavMeshAgent& a);
  void Plan(NavMeshAgent& a, int64_t& spent);
  void PlanRequests();
};

}  // namespace fg
