#pragma once
// The splash screen: loads "LoginUI" in the background, shows the logo after a second and lets
// the switch happen once the load is nearly done and the splash has shown for its minimum time.
#include <memory>

#include "framework/timers/cool_time.h"
#include "runtime/scene/component.h"
#include "runtime/scene/scene_load.h"

namespace fg {

class LogoSplash : public Component {
 public:
  static constexpr const char* kNextScene = "LoginUI";

  // The logo (the child "logo" of "Canvas/Panel") has been shown.
  bool IsShowLogo = false;
  CoolTime DelayShowLogoTime{1.0f};
  // The background load of the next scene; none until loading starts.
  std::shared_ptr<BackgroundSceneLoad> async;
  // Loading has been started.
  bool IsBackToLoginClicked = false;
  // Activation has been allowed.
  bool IsDeActiveSecen = false;
  // Minimum time from the start of loading to the switch.
  CoolTime WaitLoad{2.5f};

  // Starts loading once; later calls do nothing.
  void TabToStart();

  void Start() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
