#pragma once
// The control that leaves a menu scene: a click on the object's button, or AutoStartTime
// seconds after the scene started (a returning player's automatic login), starts the scene
// change to SceneName through CompmentHelper::ScenceChange. Later clicks change nothing.
#include <string>

#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"
#include "scene_flow/scene_change.h"

namespace fg {

class SceneChangeButton : public Component {
 public:
  std::string SceneName = SceneChange::kDefaultScene;
  // Seconds until the change starts by itself; 0 or less waits for a click.
  float AutoStartTime = 0.0f;

  void StartChange();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CoolTime autoStart{0.0f};
};

}  // namespace fg
