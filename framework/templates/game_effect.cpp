/*
 * Creates an effect from its template, sets its removal time and places it; the two event methods
 * do this with the component's own settings.
 */
#include "framework/templates/game_effect.h"

#include "framework/delay/auto_destroy.h"
#include "framework/templates/template_path_config.h"
#include "runtime/scene/game_object.h"

namespace fg {

GameObject* GameEffect::Play(const std::string& path, float autoDestroyTime, Vector3 Pos) {
  GameObject* effect = TemplatePathConfig::Create(path);
  if (!effect) return nullptr;
  AutoDestroy::SetAutoDestroy(effect, autoDestroyTime);
  effect->transform()->set_position(Pos);
  return effect;
}

// The offset is added along the world axes, so it does not turn with the object.
void GameEffect::PlayEffect() { Play(path, autoDestroyTime, transform()->position() + offSet); }

void GameEffect::PlayEffect2() { Play(path2, autoDestroyTime2, transform()->position() + offSet2); }

}  // namespace fg
