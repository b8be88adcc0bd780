/*
 * Counts down by frame time, then creates the effect from its template, places and scales it, and
 * removes itself. The static setter returns the component, not the carrier, so that setScale can
 * be chained on before the delay ends.
 */
#include "framework/delay/delay_play_effect.h"

#include <utility>

#include "framework/templates/template_path_config.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

DelayPlayEffect* DelayPlayEffect::setDelayPlayEffect(float delayTime,
                                                     std::string effectTemplatePath, Vector2 pos) {
  auto* effect = GameObject::Create("DelayPlayEffect")->AddComponent<DelayPlayEffect>();
  effect->delayTime = delayTime;
  effect->effectTemplate = std::move(effectTemplatePath);
  effect->pos = pos;
  effect->IsNeedDestroyObj = true;
  return effect;
}

DelayPlayEffect* DelayPlayEffect::setScale(float vscale) {
  scale = vscale;
  return this;
}

void DelayPlayEffect::Update() {
  delayTime -= Time::deltaTime();
  if (delayTime > 0.0f) return;
  if (!effectTemplate.empty()) {
    // When no instance comes back, placing is skipped and the component still removes itself
    // below.
    if (GameObject* effect = TemplatePathConfig::Create(effectTemplate)) {
      effect->transform()->set_position(Vector3(pos.x, pos.y, 0.0f));
      // A scale of 1 leaves the template's own scale alone. Other values replace it: a template
      // scaled 2 with setScale(3) ends at 3, not 6.
      if (scale != 1.0f) effect->transform()->set_localScale(Vector3(scale, scale, scale));
    }
  }
  if (IsNeedDestroyObj) {
    Destroy(gameObject());
  } else {
    Destroy(this);
  }
}

void DelayPlayEffect::VisitFields(FieldVisitor& v) {
  FG_FIELD(v, delayTime);
  FG_FIELD(v, effectTemplate);
  FG_FIELD(v, IsNeedDestroyObj);
  FG_FIELD(v, pos);
}

}  // namespace fg
