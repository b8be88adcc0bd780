#pragma once
// The camera the player looks through. It looks along its object's +z with +y up; screen
// points are pixels of the 1080 × 1920 screen from the lower-left corner, and a screen point's
// z is the depth in world units along the camera's forward axis.
#include "runtime/core/ray.h"
#include "runtime/scene/component.h"
#include "runtime/ui/screen.h"

namespace fg {

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The first enabled camera, in the order they were enabled, on an active object tagged
  // "MainCamera"; null when there is none.
  static Camera* main();

  // Vertical field of view in degrees (perspective).
  float fieldOfView = 60.0f;
  // Half the view's height in world units (orthographic).
  float orthographicSize = 6.4f;
  bool orthographic = false;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  int32_t pixelWidth() const { return Screen::width; }
  int32_t pixelHeight() const { return Screen::height; }
  float aspect() const { return static_cast<float>(Screen::width) / Screen::height; }

  // (pixel x, pixel y, depth along the forward axis). A point behind the camera has z < 0.
  Vector3 WorldToScreen(Vector3 world) const;
  // The world point at the screen point (x, y) and depth z.
  Vector3 ScreenToWorld(Vector3 screen) const;
  // Perspective: from the camera's position through the screen point. Orthographic: from the
  // screen point on the near plane, along the forward axis.
  Ray ScreenRay(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // Half extents of the view at depth 1 (perspective) or of the whole view (orthographic).
  Vector2 HalfExtents() const;
};

}  // namespace fg
