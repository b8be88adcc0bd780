#pragma once
// A volume (tagged "showui") that stands for a screen; entering it has no effect.
#include <cstdint>

#include "runtime/scene/component.h"

namespace fg {

enum class showUIType : int32_t { exchangeUI = 0, GBBaglevelupUI = 1 };

class ShowUITrigger : public Component {
 public:
  static constexpr const char* kTag = "showui";

  showUIType showType = showUIType::exchangeUI;

  void TriggerOBJ() {}
  void DeTriggerOBJ() {}
  // Enables or disables every collider under the object, its own included.
  void SetActiveTrigger(bool vIsActive);
  void ActiveTrigger() { SetActiveTrigger(true); }
  // Leaves the colliders enabled too.
  void DeActiveTrigger() { SetActiveTrigger(true); }
  // ActiveTrigger 0.8 s later.
  void DelayActiveTrigger();

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
