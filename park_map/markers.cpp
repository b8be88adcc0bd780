// Registration and behaviour of the park map's marker components.
#include "park_map/born_pos.h"
#include "park_map/grid_default_object.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/layer_mask.h"
#include "runtime/scene/game_object.h"

namespace fg {

void GridDefaultObject::Start() {
  // The layer is looked up by name once and then given to each object below that has a mesh
  // collider, inactive ones included.
  const int32_t tree = LayerMask::NameToLayer("tree");
  for (MeshCollider* mesh : GetComponentsInChildren<MeshCollider>(true))
    mesh->gameObject()->set_layer(tree);
}

}  // namespace fg
