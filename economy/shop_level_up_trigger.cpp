#include "economy/shop_level_up_trigger.h"

#include "runtime/resources/component_registry.h"
#include "runtime/tween/tween.h"

namespace fg {

FG_REGISTER_COMPONENT(shopLevelUPTrigger);
FG_REGISTER_COMPONENT(LevelUPNPC);

void LevelUpPadSwitch::Set(Component& building, bool visActive) {
  if (!lookedUp) {
    lookedUp = true;
    pad = building.GetComponentInChildren<shopLevelUPTrigger>(true);
    if (LevelUPNPC* marker = building.GetComponentInChildren<LevelUPNPC>(true))
      figure = marker->gameObject();
  }
  shopLevelUPTrigger* p = pad.get();
  if (!p || p->gameObject()->activeSelf() == visActive) return;
  p->gameObject()->SetActive(visActive);
  if (figure) figure->SetActive(visActive);
  if (!visActive) return;
  Tween::ShakeScale(p->transform(), 0.9f, 5.0f, 10, 90.0f, true);
  if (figure) Tween::ShakeScale(figure->transform(), 0.9f, 5.0f, 10, 90.0f, true);
}

}  // namespace fg
