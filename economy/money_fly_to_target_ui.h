#pragma once
// A money icon flying on the overlay from a point of the park up to the HUD money counter,
// 20 pixels a frame, growing from 0.6 to full size; one frame after it lands its amount is added
// to the player's money and saved.
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/core/vector3.h"
#include "runtime/scene/game_object.h"

namespace fg {

class Camera;

class MoneyFlyToTargetUI : public Component {
 public:
  static constexpr const char* kIconPath = "prefabs/UI/moneyFly";

  int32_t moneyCount = 1;
  Ref<GameObject> target;
  // Seconds before the icon sets off.
  float delayFly = 0.02f;

  // A new icon under the canvas at the screen point of `startWorldOBJ`, flying to the overlay
  // element `vtargetUI` with `moneyCount`. Null when the icon template is missing.
  static GameObject* StartFly(GameObject* vtargetUI, GameObject* startWorldOBJ, int32_t moneyCount,
                              float delayTime);

  void ResetData();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // The object named "Canvas" and the main camera, looked up on first use and kept.
  static GameObject* CanvasRoot();
  static Camera* Cam();
  static inline Ref<GameObject> _canvasRoot;
  static inline Ref<Camera> _cam;

  float speed = 20.0f;  // pixels per frame
  bool IsInited = false;
  Vector3 movedir;
  float flyLength = 0.0f;
  float flyLengthMax = 0.0f;
  bool nextFrameDestroy = false;
  CoolTime waitCD{0.3f};
};

}  // namespace fg
