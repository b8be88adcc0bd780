/*
 * Waits out delayTime, then enables a random selection of the child renderers and shakes them into
 * view. Start arms the cooldown and Update advances it.
 */
#include "park_map/delay_show_grid.h"

#include <algorithm>
#include <vector>

#include "framework/math/random_helper.h"
#include "runtime/render/mesh_renderer.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/tween/tween.h"

namespace fg {

namespace {

template <typename Renderer>
void ShowSome(const std::vector<Renderer*>& renderers, bool visible, float shakeTime) {
  const auto count = static_cast<int32_t>(renderers.size());
  // The draw is capped at the number of renderers: 40 drawn with 12 present gives 12.
  const int32_t need = std::min(RandomHelper::RangeInt(30, 70), count);
  for (int32_t index : RandomHelper::RandIndexByNeedCount(count, need)) {
    Renderer* r = renderers[static_cast<size_t>(index)];
    r->set_enabled(visible);
    if (!visible) continue;
    // Finishes a tween already on this transform, so that two do not move it together.
    Tween::Complete(r->transform());
    Tween::ShakePosition(r->transform(), shakeTime, 5.0f, 10, 90.0f, false, true);
  }
}

}  // namespace

void DelayShowGrid::Start() { cd.ResetCoolTime(delayTime, 0.0f); }

void DelayShowGrid::Update() {
  cd.Update(Time::deltaTime());
  if (!cd.IsColdDown()) return;
  SetMeshVisible(true);
  // Removing the component keeps the reveal from repeating on later updates.
  Destroy(this);
}

void DelayShowGrid::SetMeshVisible(bool visible) {
  ShowSome(GetComponentsInChildren<MeshRenderer>(), visible, 0.5f);
  ShowSome(GetComponentsInChildren<SkinnedMeshRenderer>(), visible, 0.9f);
}

void DelayShowGrid::VisitFields(FieldVisitor& v) { FG_FIELD(v, delayTime); }

}  // namespace fg
