#pragma once
// The reveal of a newly opened floor tile: after a short delay a random part of its meshes
// shake into place, then the component removes itself.
#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"

namespace fg {

class DelayShowGrid : public Component {
 public:
  float delayTime = 0.01f;  // seconds

  // Shows (or hides) 30 to 70 randomly chosen meshes, and as many skinned meshes; shown ones
  // shake.
  void SetMeshVisible(bool visible);

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CoolTime cd{0.5f};
};

}  // namespace fg
