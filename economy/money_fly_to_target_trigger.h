#pragma once
// A money icon flying on the overlay from the HUD money counter down to a pad the player pays
// into, 20 pixels a frame, chasing the pad's screen point as the camera moves. One frame after
// it reaches the pad its amount is credited to the pad; an icon whose pad is gone is removed
// and its amount credited nowhere.
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/scene/game_object.h"

namespace fg {

class Camera;

class MoneyFlyToTargetTrigger : public Component {
 public:
  static constexpr const char* kIconPath = "prefabs/UI/moneyFly";

  int32_t moneyCount = 1;
  Ref<GameObject> target;
  // Seconds before the icon sets off.
  float delayFly = 0.02f;

  // A new icon under the canvas at the overlay position of `vGoldUI`, flying to the pad's
  // money point `targetTriggerOBJ` with `moneyCount`. Null when the icon template is missing.
  static GameObject* StartFlyToUnlockTrigger(GameObject* vGoldUI, GameObject* targetTriggerOBJ,
                                             int32_t moneyCount, float delayTime);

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

  // Credits the pad at or above the target.
  void Credit(GameObject& pad);

  float speed = 20.0f;  // pixels per frame
  bool IsInited = false;
  bool nextFrameDestroy = false;
  CoolTime waitCD{0.3f};
};

}  // namespace fg
