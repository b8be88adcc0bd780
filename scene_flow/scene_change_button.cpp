/*
 * Starts a scene change by click or by countdown; both ways end in StartChange, and
 * AttachSceneChange ignores an object that already has a SceneChange.
 */
#include "scene_flow/scene_change_button.h"

#include "framework/helpers/compment_helper.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void SceneChangeButton::StartChange() { CompmentHelper::ScenceChange(gameObject(), SceneName); }

void SceneChangeButton::Start() {
  autoStart.ResetCoolTime(AutoStartTime, 0.0f);
  // The stored callback may outlive this component, so it holds a Ref and tests it.
  Ref<SceneChangeButton> self(this);
  CompmentHelper::SetButtonCall(gameObject(), [self] {
    if (self) self->StartChange();
  });
}

void SceneChangeButton::Update() {
  if (AutoStartTime <= 0.0f || autoStart.IsColdDown()) return;
  if (autoStart.CheckUpdate(Time::deltaTime())) StartChange();
}

void SceneChangeButton::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, SceneName);
  FG_FIELD(v, AutoStartTime);
}

}  // namespace fg
