#pragma once
// The prize wheel, the multiplier bonus game. A gold stack on offer creates it and starts it with
// itself: the HUD hides, the wheel's camera object shows, and the wheel waits for its button.
// Pressed, the disc spins up, runs at full speed for 2 to 5 s, slows down, creeps for 1 to 3 s and
// stops; meanwhile the light of the segment under the disc's angle is on. The stop's segment
// gives a multiplier m, and the stack receives (m − 1) new money pieces for every piece it held
// when the game began, one every 6 physics steps from the wheel. Then the offer ends, the stack
// rests 2 s, the HUD comes back and the wheel removes itself.
//
// The segment table lists each segment's upper bound (whole degrees of the disc, ascending, at
// most 360) and its multiplier. A wheel whose table is empty, unsorted or beyond 360°, or that
// lacks its disc or button, says so in the log and ends the offer at once without spinning.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/timers/cool_time.h"
#include "framework/timers/two_values.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class GoldTrigger;

enum class zhuanpanGameState : int32_t {
  waitClick = 0,
  waitMoveEnd = 1,
  waitFlyMoneyEnd = 2,
  waitDestroy = 3,
  gameComplite = 4,
};

enum class zhuanpanSpeedState : int32_t {
  stop = 0,
  startMove = 1,
  maxSpeedMoving = 2,
  stopMoving = 3,
  minSpeedMoving = 4,
};

// The spin's speed profile, one call per physics step.
class zhuanpanSpeed {
 public:
  zhuanpanSpeedState state = zhuanpanSpeedState::stop;
  float speedNow = 0.0f;  // degrees per physics step
  float speedMax = 20.0f;
  float upSpeed = 0.3f;
  float speedMin = 1.0f;
  float downSpeed = 0.3f;
  float maxSpeedTimeMin = 2.0f, maxSpeedTimeMax = 5.0f;
  float stopSpeedTimeMin = 1.0f, stopSpeedTimeMax = 3.0f;
  CoolTime stopTime{3.0f};
  CoolTime maxSpeedRunTime{3.0f};

  // Draws this spin's full-speed and creeping times and starts spinning up.
  void StartMove();
  // One physics step; the timers advance by the runtime's physics step, not the argument.
  void UpdateSpeed(float delataTime);
};

class zhuanpanGame : public Component {
 public:
  static constexpr const char* kLightOn =
      "PolygonMini_Fantasy/PolygonMini_Fantasy/Materials/light 1";
  static constexpr const char* kLightOff =
      "PolygonMini_Fantasy/PolygonMini_Fantasy/Materials/light";
  // The pay-out and removal timers count fixed steps of this size.
  static constexpr float kFixedTick = 0.02f;

  std::vector<TwoInt> beilvList;  // (upper bound in degrees, multiplier), ascending
  Ref<GameObject> go;             // its animator stops when the button is pressed
  Ref<GameObject> zhuanpan;       // the disc
  Ref<GameObject> lightRoot;      // child i is the light of segment i
  Ref<GameObject> flyMonneyPos;   // where paid-out pieces start
  Ref<GameObject> cam;            // shown while the game runs
  Ref<GameObject> clickGo;        // the button

  // Called by the gold stack that created the wheel.
  void StartGame(GoldTrigger* vgoldTR);
  // The button: starts the spin, only while waiting for it.
  void ClickRotateStart();
  // The first segment whose bound is at least the angle: its index (0 for none) and its
  // multiplier (1 for none).
  int32_t GetLightIndex(float vAnglel) const;
  int32_t GetBeiLv(float vAnglel) const;
  void SetLightON(GameObject* vLight, bool IsOn);
  void FlushLightOn();

  zhuanpanGameState gameState() const { return state; }
  const zhuanpanSpeed& spin() const { return speed; }
  // The disc's angle about z, in [0, 360).
  float DiscAngle() const;
  // The multiplier of the last stop; 0 before one.
  int32_t multiplier() const { return lastMultiplier; }
  int32_t piecesToPay() const { return goldStackNum; }
  int32_t lightOn() const { return preLightOnIndex; }
  // What is wrong with the wheel's content, or empty.
  const std::string& fault() const { return faultText; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void StartGame();
  void EndOffer();
  // The table's or the template's first fault, naming the field.
  std::string CheckContent() const;

  zhuanpanSpeed speed;
  zhuanpanGameState state = zhuanpanGameState::gameComplite;
  CoolTime flyMoneyCD{0.1f};
  CoolTime DestroyDelayTime{0.9f};
  int32_t goldStackNum = 0;
  Ref<GoldTrigger> goldTR;
  Ref<GameObject> hideCanvas;
  int32_t preLightOnIndex = -1;
  int32_t lastMultiplier = 0;
  // The button's overlay, moved to the top of the scene (overlay positions are screen points).
  Ref<GameObject> overlay;
  std::string faultText;
};

}  // namespace fg
