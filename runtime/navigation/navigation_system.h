#pragma once
// The navigation of a runtime: a tiled Recast/Detour navigation mesh built from the boxes of
// NavMeshSource objects, and one Detour crowd that moves every NavMeshAgent.
//
// The mesh is a grid of square tiles (by default 50 units, one park cell, with tile (0, 0)
// centred on the origin). When sources appear, move, change or go, the tiles they touch (and
// only those) are rebuilt at the end of that frame, in parallel when there are several. Voxels
// are as wide as the agents' radius (fitted to a whole number per tile): the park's ways are
// tens of units wide, so finer voxels would buy nothing that shows, at four times the cost of a
// rebuild.
//
// Once per frame, before the frame's updates, the crowd moves every enabled agent along its path
// with local avoidance and puts its object at the new place. Agents that are switched off leave
// the crowd and cost nothing.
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

struct NavMeshHit {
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

  // The nearest point on the mesh within maxDistance of pos, on the areas of the mask (bit i for
  // area i; the mesh is built as area 0).
  bool SamplePosition(Vector3 pos, float maxDistance, int32_t areaMask, NavMeshHit& hit);

  // One crowd step of dt seconds (the frame calls it).
  void UpdateCrowd(float dt);
  // Rebuilds the tiles whose sources changed (the end of the frame calls it).
  void RebuildChangedTiles();

  size_t tileCount() const;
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
