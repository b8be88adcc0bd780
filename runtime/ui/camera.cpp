/*
 * Converts between world points and screen pixels for the camera, and keeps a per-runtime list of
 * enabled cameras from which main() picks. Both conversions pass through view space and scale by
 * HalfExtents, so ScreenToWorld undoes WorldToScreen as long as the depth in z is carried along.
 */
#include "runtime/ui/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

namespace {

// The enabled cameras of a runtime, so that main() does not walk every component.
class Cameras : public RuntimeSystem {
 public:
  explicit Cameras(Runtime& /*runtime*/) {}
  std::vector<Ref<Camera>> enabled;
};

}  // namespace

Camera* Camera::main() {
  Runtime* runtime = Runtime::Current();
  Cameras* cams = runtime ? runtime->FindSystem<Cameras>() : nullptr;
  if (!cams) return nullptr;
  for (const Ref<Camera>& ref : cams->enabled)
    if (Camera* c = ref.get())
      if (c->live() && c->HasTag(kMainCameraTag)) return c;
  return nullptr;
}

void Camera::OnEnable() { gameObject()->runtime()->system<Cameras>().enabled.emplace_back(this); }

void Camera::OnDisable() {
  // Also clears out references whose camera is gone.
  std::erase_if(gameObject()->runtime()->system<Cameras>().enabled,
                [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

// For example, an orthographic size of 6.4 on the 1080 × 1920 screen gives half extents of 3.6 by
// 6.4.
Vector2 Camera::HalfExtents() const {
  const float half_h =
      orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDegToRad);
  return {half_h * aspect(), half_h};
}

Vector3 Camera::WorldToScreen(Vector3 world) const {
  const Transform* t = transform();
  const Vector3 view = Quaternion::Inverse(t->rotation()) * (world - t->position());
  const Vector2 half = HalfExtents();
  // Normalised device coordinates in [-1, 1] across the view.
  float nx = view.x / half.x;
  float ny = view.y / half.y;
  if (!orthographic) {
    // Perspective shrinks with depth. A negative depth mirrors the point, so callers check z
    // before relying on x and y.
    nx /= view.z;
    ny /= view.z;
  }
  return {(nx + 1.0f) * 0.5f * Screen::width, (ny + 1.0f) * 0.5f * Screen::height, view.z};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const {
  const Vector2 half = HalfExtents();
  const float nx = screen.x / Screen::width * 2.0f - 1.0f;
  const float ny = screen.y / Screen::height * 2.0f - 1.0f;
  // The perspective view widens in proportion to depth, while the orthographic one has the same
  // width at any depth.
  const float depth = orthographic ? 1.0f : screen.z;
  const Vector3 view(nx * half.x * depth, ny * half.y * depth, screen.z);
  const Transform* t = transform();
  return t->position() + t->rotation() * view;
}

Ray Camera::ScreenRay(Vector3 screen) const {
  const Transform* t = transform();
  if (orthographic) return Ray(ScreenToWorld({screen.x, screen.y, nearClipPlane}), t->forward());
  // Depth 1 is an arbitrary choice: any positive depth gives a point on the same line from the
  // camera.
  return Ray(t->position(), ScreenToWorld({screen.x, screen.y, 1.0f}) - t->position());
}

void Camera::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, fieldOfView);
  FG_FIELD(v, orthographicSize);
  FG_FIELD(v, orthographic);
  FG_FIELD(v, nearClipPlane);
  FG_FIELD(v, farClipPlane);
}

}  // namespace fg
