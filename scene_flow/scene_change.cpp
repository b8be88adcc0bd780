#include "scene_flow/scene_change.h"

#include "framework/helpers/compment_helper.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void SceneChange::StartLoadScene() {
  if (IsTabStart) return;
  IsTabStart = true;
  WaitLoad.IntoCoolDown(0.0f);
  async = gameObject()->runtime()->StartSceneLoad(SceneName);
  async->activationAllowed = false;
}

void SceneChange::Update() {
  if (!async) return;
  WaitLoad.Update(Time::deltaTime());
  if (async->progress() < 0.9f || !WaitLoad.IsColdDown()) return;
  Log::Info("sceneChanged  async.allowSceneActivation _------------ " +
            std::to_string(Time::time()));
  async->activationAllowed = true;
  if (IsDeActiveSecen) return;
  IsDeActiveSecen = true;
  // The old screen and map go at once; the new scene takes over at the end of the frame.
  for (const char* name : {"Canvas", "GameMap"})
    if (GameObject* go = GameObject::Find(name)) go->SetActive(false);
}

void SceneChange::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, SceneName);
  FG_FIELD(v, IsTabStart);
  FG_FIELD(v, IsDeActiveSecen);
}

namespace {

// CompmentHelper's scene change: attaches the component and starts it.
void AttachSceneChange(GameObject* obj, const std::string& EnterSceneName) {
  if (!obj || obj->GetComponent<SceneChange>()) return;
  auto* change = obj->AddComponent<SceneChange>();
  change->SceneName = EnterSceneName;
  change->StartLoadScene();
}

}  // namespace

void SceneChange::ProvideToHelper() { CompmentHelper::SetScenceChange(&AttachSceneChange); }

}  // namespace fg
