#pragma once
// Loads the next scene in the background and switches to it once the load is nearly done and
// a minimum time has passed; the current scene's screen and map are hidden as it goes.
// CompmentHelper::ScenceChange attaches one and starts it.
#include <memory>
#include <string>

#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"
#include "runtime/scene/scene_load.h"

namespace fg {

class SceneChange : public Component {
 public:
  static constexpr const char* kDefaultScene = "SLGLoad";
  // Makes CompmentHelper::ScenceChange attach one of these (RegisterComponents does).
  static void ProvideToHelper();

  std::string SceneName = kDefaultScene;
  // The background load; none until loading starts.
  std::shared_ptr<BackgroundSceneLoad> async;
  // Loading has been started.
  bool IsTabStart = false;
  // Minimum time from the start of loading to the switch.
  CoolTime WaitLoad{1.5f};
  // The current scene's "Canvas" and "GameMap" have been hidden.
  bool IsDeActiveSecen = false;

  // Starts loading SceneName once; later calls do nothing.
  void StartLoadScene();

  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
