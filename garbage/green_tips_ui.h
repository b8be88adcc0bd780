#pragma once
// The green-point tip on the screen: shows a number after unloading and hides itself 1.35 s after
// the last one.
#include <cstdint>

#include "framework/timers/cool_time.h"
#include "runtime/core/ref.h"
#include "runtime/scene/component.h"

namespace fg {

class TextLabel;

class GreenTipsUI : public Component {
 public:
  static inline Ref<GreenTipsUI> instance;

  Ref<TextLabel> text;
  CoolTime hideCD{1.35f};

  void ShowTips(int32_t vNum);
  void HideTips();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
