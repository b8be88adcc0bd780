#include "scene_flow/logo_splash.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void LogoSplash::TabToStart() {
  if (IsBackToLoginClicked) return;
  IsBackToLoginClicked = true;
  WaitLoad.IntoCoolDown(0.0f);
  // Held back: the load stops at 0.9 until Update lets it through.
  async = gameObject()->runtime()->StartSceneLoad(kNextScene);
  async->activationAllowed = false;
}

void LogoSplash::Start() { TabToStart(); }

void LogoSplash::Update() {
  if (!async) return;
  const float dt = Time::deltaTime();
  if (DelayShowLogoTime.CheckUpdate(dt) && !IsShowLogo) {
    IsShowLogo = true;
    if (GameObject* panel = GameObject::Find("Canvas/Panel"))
      if (Transform* logo = panel->transform()->Find("logo")) logo->gameObject()->SetActive(true);
  }
  WaitLoad.Update(dt);
  if (async->progress() >= 0.9f && WaitLoad.IsColdDown()) {
    // Repeats every frame until the runtime has switched (a load queued before this one can
    // hold it back).
    Log::Info("LogoSplash  async.allowSceneActivation _------------ " + std::to_string(Time::time()));
    async->activationAllowed = true;
    IsDeActiveSecen = true;
  }
}

void LogoSplash::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, IsShowLogo);
  FG_FIELD(v, IsBackToLoginClicked);
  FG_FIELD(v, IsDeActiveSecen);
}

}  // namespace fg
