#pragma once
// Plays an effect (a new instance of a template) after a delay, then removes itself (or its
// carrier object, when made by setDelayPlayEffect).
#include <string>

#include "runtime/core/vector2.h"
#include "runtime/scene/component.h"

namespace fg {

class DelayPlayEffect : public Component {
 public:
  // Seconds left; counts down by frame time.
  float delayTime = 0.2f;
  // Resource path of the effect template; nothing is made when empty.
  std::string effectTemplate;
  bool IsNeedDestroyObj = false;
  // World x and y of the effect; z is 0.
  Vector2 pos;

  // A new carrier object with a DelayPlayEffect, which is returned.
  static DelayPlayEffect* setDelayPlayEffect(float delayTime, std::string effectTemplatePath,
                                             Vector2 pos);
  // Uniform local scale of the effect; returns this component, for chaining.
  DelayPlayEffect* setScale(float vscale);

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  float scale = 1.0f;
};

}  // namespace fg
