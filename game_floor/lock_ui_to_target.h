#pragma once
// Holds an overlay element over a 3D anchor: after all frame updates the element goes to the
// main camera's screen point of the anchor plus `offset`.
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class Camera;

class LockUIToTarget : public Component {
 public:
  // Added to the anchor's screen point (pixels).
  Vector3 offset;
  Ref<GameObject> targetObject;
  // Place once on the first frame, then remove the component.
  bool IsOnce = false;
  Ref<Transform> trans;
  // The anchor's last world position; kept for viewers, not read here.
  Vector3 LastPos;

  // Places `uiOBJ` once at the screen point of `vtargetObject` plus `offset`; nothing when the
  // element, the anchor or the main camera is missing.
  static void LockToObjctPos(GameObject* uiOBJ, GameObject* vtargetObject, Vector3 offset);
  // The overlay position over a world point: the camera's screen pixels, z 0 (overlay elements
  // carry their screen point in x and y only).
  static Vector3 OverlayPoint(const Camera& cam, Vector3 world);

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Place();
};

}  // namespace fg
