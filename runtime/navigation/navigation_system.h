#pragma once
// The navigation of a runtime: a tiled Recast/Detour navigation mesh built from the boxes of
// NavMeshSource objects, and one Detour crowd that moves every NavMeshAgent.
//
// The mesh is a grid of square tiles (by default 50 units, one park cell, with tile (0, 0)
// centred on the origin). Sources tell the system when they appear, move, change shape or go
// (their transforms are watched); at the end of that frame the tiles they touch, and only those,
// are queued for a rebuild. A frame builds at most tileBudget() of them, on a pool of worker
// threads kept for the system's life; the rest wait for the next frames, the tiles nearest the
// centre of each frame's changes first. A tile's build depends only on the boxes that reach it,
// given in the order their sources were added, and tiles join the mesh on the calling thread in
// queue order: the mesh is the same whatever the number of threads. Voxels are as wide as the
// agents' radius (fitted to a whole number per tile): the park's ways are tens of units wide, so
// finer voxels would buy nothing that shows, at four times the cost of a rebuild.
//
// Once per frame, before the frame's updates, the crowd plans the paths asked for (a few each
// frame, and every request older than maxPathWaitFrames), moves every enabled agent along its
// path with local avoidance and puts its object at the new place. Agents that are switched off
// leave the crowd and cost nothing; agents at rest (arrived, stopped, without a destination)
// stay in it as obstacles to the others but cost it no work of their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/vector3.h"
#include "runtime/scene/runtime.h"

class dtNavMesh;

namespace fg {

class NavMeshAgent;
class NavMeshSource;

struct NavMeshBuildSettings {
  float agentRadius = 1.0f;
  float agentHeight = 3.0f;
  float agentClimb = 0.6f;   // highest step
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  float tileSize = 50.0f;
  Vector3 tileOrigin{-25.0f, 0.0f, -25.0f};  // corner of tile (0, 0)
  float cellHeight = 0.2f;

  // Voxel width: the radius, shrunk so that tileSize holds a whole number of voxels.
  float cellSize() const;
};

// How carefully agents steer around each other (Detour's adaptive velocity sampling).
enum class AvoidanceQuality : int32_t { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

// How much work the crowd spends on each agent. The defaults are the park's choices;
// FullQuality() is the library's usual care in everything, to compare behaviour and cost with.
struct CrowdTuning {
  // Neighbours and walls are looked for this many radii around an agent: about what two agents
  // walking at each other close in half a second, time enough to steer round. 12 covers more than
  // twice the area and finds as many more candidates, most too far to matter yet.
  float queryRangeRadii = 10.0f;
  // A walking agent shortcuts its path along what it can see once in this many frames
  // (staggered over the crowd): the corridor changes little from one frame to the next.
  int32_t shortcutEveryFrames = 4;
  // Steering around others (velocity sampling) only while an agent it gives way to is within
  // the query range; alone it follows its path, which keeps it off the walls anyway.
  bool avoidOnlyNearOthers = true;
  // While steering round others an agent samples a new velocity once in this many frames
  // (staggered over the crowd), walking at its path's own velocity in between.
  int32_t sampleEveryFrames = 1;
  // Agents at rest leave the crowd's work and stand as obstacles.
  bool restAtRest = true;
  // Path search steps (polygons visited) per frame, the oldest request first: a path across the
  // park takes a few hundred, one along a queue a handful. A request older than
  // maxPathWaitFrames is planned in the next frame whatever it costs, so nobody waits longer.
  int32_t pathStepsPerFrame = 2048;
  int32_t maxPathWaitFrames = 30;

  static CrowdTuning FullQuality() {
    return {12.0f, 1, false, 1, false, 1 << 30, 0};
  }
};

struct NavMeshPoint {
  Vector3 position;
  float distance = 0.0f;
  bool hit = false;
};

class NavigationSystem final : public RuntimeSystem {
 public:
  explicit NavigationSystem(Runtime& runtime);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  void BeforeUpdate(float dt) override { UpdateCrowd(dt); }
  void EndOfFrame() override { RebuildChangedTiles(); }

  const NavMeshBuildSettings& buildSettings() const;
  // Every tile is rebuilt with the new settings at the end of the frame.
  void set_buildSettings(const NavMeshBuildSettings& settings);
  AvoidanceQuality avoidanceQuality() const;
  void set_avoidanceQuality(AvoidanceQuality quality);

  const CrowdTuning& crowdTuning() const;
  void set_crowdTuning(const CrowdTuning& tuning);
  // Tiles built per frame at most (at least 1); the others wait for the next frames.
  int32_t tileBudget() const;
  void set_tileBudget(int32_t tiles);
  // Threads that build tiles, the calling one included (0: as many as the machine has, up to
  // 8). The mesh does not depend on it.
  int32_t buildThreads() const;
  void set_buildThreads(int32_t threads);

  // The nearest point on the mesh within maxDistance of pos, on the areas of the mask (bit i for
  // area i; the mesh is built as area 0).
  bool SamplePosition(Vector3 pos, float maxDistance, int32_t areaMask, NavMeshPoint& hit);

  // One crowd step of dt seconds (the frame calls it).
  void UpdateCrowd(float dt);
  // Rebuilds the tiles whose sources changed (the end of the frame calls it).
  void RebuildChangedTiles();

  size_t tileCount() const;
  // Tiles waiting for their rebuild.
  size_t tilesPending() const;
  // Path requests waiting to be planned, and the longest any request waited (in frames).
  size_t pathsPending() const;
  int64_t longestPathWait() const;
  // Tiles built since the start, for seeing that a change rebuilt only what it touched.
  int64_t tilesBuilt() const;
  size_t sourceCount() const;
  size_t agentsInCrowd() const;
  // The Detour mesh itself, for benchmarks that run a bare crowd on it.
  dtNavMesh* detourNavMesh();

 private:
  friend class NavMeshAgent;
  friend class NavMeshSource;
  struct Impl;

  void Add(NavMeshSource& source);
  void Remove(NavMeshSource& source);
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  bool Warp(NavMeshAgent& agent, Vector3 pos);
  void StoppedChanged(NavMeshAgent& agent);
  void ParamsChanged(NavMeshAgent& agent);
  Vector3 AgentPosition(const NavMeshAgent& agent) const;
  Vector3 AgentVelocity(const NavMeshAgent& agent) const;
  int32_t AgentTargetState(const NavMeshAgent& agent) const;
  bool AgentPartial(const NavMeshAgent& agent) const;

  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fg
