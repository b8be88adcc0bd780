#pragma once
// Every transfer in the park flies on a high arc: goods to the player, into a stock box, into a
// shop and into a visitor's hand; money onto a gold stack; garbage into the bag and into the
// station. The seven flights share one algorithm (ArcFlight) and differ in where they aim, how
// high the arc rises, how fast they start, whether they re-aim at each point and what they do on
// arrival. Flights advance once per physics step. The economy's members are in
// economy/arc_flights.h, the garbage's in garbage/gb_flights.h.
//
// The flight: after an optional start delay, startPos is fixed and a 20-point arc is sampled from
// it to the end point, its control point `arcHeight` above the midpoint. Every physics step the
// step length grows by moveSpeedAdd; once the object is within 2 × step of the aimed point the
// next point is aimed at (re-aiming members rebuild the rest of the arc toward a moving end
// first), one point per step at most, and the 20th reached is the arrival. The object moves by
// at most one step toward the aimed point, never past it.
#include <array>
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/component.h"

namespace fg {

class ArcFlight : public Component {
 public:
  static constexpr int32_t kPoints = 20;

  // Start delay; members without one build their curve on the first frame.
  CoolTime cd{1.2f};
  // Sends "GE_AddWoodNum" to the target on arrival (money and station flights).
  bool IsAddWoodNum = false;
  // World units per physics step, and its growth per step.
  float moveSpeed = 0.35f;
  float moveSpeedAdd = 0.05f;
  Vector3 startPos;
  std::array<Vector3, kPoints> BzList{};
  // The point aimed at; kPoints once arrived.
  int32_t flyStartIndex = 0;

  bool IsFlying() const { return curveBuilt && flyStartIndex < kPoints; }

  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  struct Shape {
    bool startDelay;
    float arcHeight;
    bool reaims;
  };
  explicit ArcFlight(Shape shape, float startSpeed) : shape_(shape) { moveSpeed = startSpeed; }

  // Where the flight ends at this moment.
  virtual Vector3 EndPoint() = 0;
  // Runs once when the 20th point is reached.
  virtual void Arrive() = 0;
  // A member's own first-frame work, before the curve of an undelayed flight is built.
  virtual void Prepare() {}
  // Called at each point reached, before the arrival test (the bag flight re-measures the bag).
  virtual void OnPointReached() {}
  void FlushCruve();

 private:
  void UpdateFly();

  Shape shape_;
  bool curveBuilt = false;
};

}  // namespace fg
