#pragma once
// An object that walks on the navigation mesh, moved by the runtime's crowd once per frame
// (NavigationSystem). While the component is switched off the agent stays where it is and is
// out of the crowd; switching it off also forgets its destination.
#include <cstddef>
#include <cstdint>

#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

enum class NavMeshPathStatus : int32_t { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

class NavMeshAgent : public Component {
 public:
  float speed() const { return speed_; }
  void set_speed(float v);
  float acceleration() const { return acceleration_; }
  void set_acceleration(float v);
  float radius() const { return radius_; }
  void set_radius(float v);
  float height() const { return height_; }
  void set_height(float v);
  // Degrees per second the object turns toward where it walks.
  float angularSpeed = 360.0f;
  bool updateRotation = true;
  // The agent stops once this near its destination on the floor plane.
  float stoppingDistance = 0.0f;
  // 0 (most important) to 99. An agent steers around the agents at least as important as
  // itself (equal or lower numbers); the others give way to it.
  int32_t avoidancePriority() const { return avoidance_priority_; }
  void set_avoidancePriority(int32_t p);

  // Where the agent is going: the point of the mesh nearest the requested target, the target
  // itself when none is near, or the agent's own position when it has no destination.
  Vector3 destination() const;
  void set_destination(Vector3 target) { SetDestination(target); }
  // False when the target is not near the mesh (the agent then stands).
  bool SetDestination(Vector3 target);
  // The agent's place in the crowd (its object's position when it is out of the crowd).
  Vector3 nextPosition() const;
  Vector3 velocity() const;
  // A stopped agent keeps its destination and stands until it is started again.
  bool isStopped() const { return stopped_; }
  void set_isStopped(bool v);
  // Puts the agent (and its object) on the mesh point nearest `pos` without walking; keeps its
  // destination. False, with the object put at `pos` itself, when no mesh is near.
  bool Warp(Vector3 pos);

  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  bool isOnNavMesh() const { return crowd_index_ >= 0; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  // The runtime's navigation system, found once: a runtime keeps its systems until it goes,
  // and its objects go first.
  class NavigationSystem* system() const;
  mutable class NavigationSystem* system_ = nullptr;

  float speed_ = 10.0f;
  float acceleration_ = 40.0f;
  float radius_ = 1.0f;
  float height_ = 3.0f;
  int32_t avoidance_priority_ = 50;
  bool stopped_ = false;

  // Kept by the navigation system.
  bool registered_ = false;
  size_t list_index_ = 0;  // place in the system's agent list while registered
  int32_t crowd_index_ = -1;
  bool has_target_ = false;
  bool target_on_mesh_ = false;
  bool arrived_ = false;
  // At rest in the crowd: an obstacle to the others that costs the crowd no work of its own.
  bool parked_ = false;
  bool path_queued_ = false;  // waits for its path to be planned
  uint64_t path_request_ = 0;  // the latest of its path requests
  Vector3 destination_;
  Vector3 written_;          // where the crowd last put the object
  uint64_t join_tried_ = 0;  // mesh version of the last failed try to join the crowd
  bool gives_way_ = true;
};

}  // namespace fg
