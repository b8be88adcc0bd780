/*
 * Projects a 3D anchor through the main camera and puts an overlay element at that screen point
 * plus an offset. LockToObjctPos does so once for any pair of objects, while the component repeats
 * it in LateUpdate, or does it a single time from Start when IsOnce is set.
 */
#include "game_floor/lock_ui_to_target.h"

#include "runtime/resources/fields.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/camera.h"

namespace fg {

Vector3 LockUIToTarget::OverlayPoint(const Camera& cam, Vector3 world) {
  const Vector3 screen = cam.WorldToScreen(world);
  return {screen.x, screen.y, 0.0f};
}

void LockUIToTarget::LockToObjctPos(GameObject* uiOBJ, GameObject* vtargetObject, Vector3 offset) {
  Camera* cam = Camera::main();
  if (!uiOBJ || !vtargetObject || !cam) return;
  uiOBJ->transform()->set_position(OverlayPoint(*cam, vtargetObject->transform()->position()) +
                                   offset);
}

void LockUIToTarget::Start() {
  trans = transform();
  LastPos = transform()->position();
  if (IsOnce) {
    Place();
    Destroy(this);
  }
}

void LockUIToTarget::LateUpdate() { Place(); }

void LockUIToTarget::Place() {
  GameObject* anchor = targetObject.get();
  Camera* cam = Camera::main();
  // With no anchor or camera the element keeps its last position, and placing resumes once both
  // exist.
  if (!anchor || !cam) return;
  LastPos = anchor->transform()->position();
  transform()->set_position(OverlayPoint(*cam, LastPos) + offset);
}

void LockUIToTarget::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, offset);
  FG_FIELD(v, targetObject);
  FG_FIELD(v, IsOnce);
}

}  // namespace fg
