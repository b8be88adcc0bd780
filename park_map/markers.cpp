// Registration and behaviour of the park map's marker components.
#include "framework/delay/auto_un_active.h"
#include "park_map/born_pos.h"
#include "park_map/check_control_unlock.h"
#include "park_map/grid_default_object.h"
#include "player/player_gather_move.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void GridDefaultObject::Start() {
  const int32_t tree = LayerMask::NameToLayer("tree");
  for (MeshCollider* mesh : GetComponentsInChildren<MeshCollider>(true))
    mesh->gameObject()->set_layer(tree);
}

void CheckControlUnlock::Start() {
  auto* show = GetComponentInChildren<AutoUnActive>();
  if (!show) return;
  if (auto* move = gameObject()->runtime()->FindFirstComponent<playerGatherMove>())
    move->set_FreezeMoveTime(show->SetTime);
}

}  // namespace fg
