#pragma once
// Straight flights of floating elements to a target, a fixed distance per frame (not scaled by
// the frame time). UIFlyToTarget and FontFlyToTarget reset after arriving and wait for a new
// target; FlyToUITarget flies to the world point under an overlay element and removes its
// object after arriving.
#include <cstdint>

#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class StraightFlyToTarget : public Component {
 public:
  Ref<GameObject> target;
  // Carried for the caller; no behaviour.
  int32_t NUM = 0;
  int32_t FlyStartLevel = 0;

  void ResetData();

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  StraightFlyToTarget() = default;
  // Where the flight aims on its first frame with a target, and the share of the way it flies.
  virtual Vector3 AimPoint(GameObject& vtarget);
  virtual float FlyShare() const { return 1.0f; }
  // The frame after arrival.
  virtual void OnArrived() { ResetData(); }

  float speed = 1.0f;  // world units per frame
  bool IsInited = false;
  Vector3 movedir;
  float flyLength = 0.0f;
  bool nextFrameDestroy = false;
};

class UIFlyToTarget final : public StraightFlyToTarget {};

class FontFlyToTarget final : public StraightFlyToTarget {};

class FlyToUITarget final : public StraightFlyToTarget {
 protected:
  // 35 units along the main camera's ray through the element, after locking this object to
  // the overlay.
  Vector3 AimPoint(GameObject& vtarget) override;
  // Stops short, in front of the element.
  float FlyShare() const override { return 0.95f; }
  void OnArrived() override;
};

}  // namespace fg
