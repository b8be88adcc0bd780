/*
 * Waits out waitFrame updates, then adds a navigation source if the object has none and destroys
 * only itself, leaving the object.
 */
#include "park_map/nav_mesh_floor.h"

#include "runtime/navigation/nav_mesh_source.h"
#include "runtime/resources/fields.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void NavMeshFloor::Update() {
  if (waitFrame > 0) {
    --waitFrame;
    return;
  }
  if (!GetComponent<NavMeshSource>()) gameObject()->AddComponent<NavMeshSource>();
  Destroy(this);
}

void NavMeshFloor::VisitFields(FieldVisitor& v) { FG_FIELD(v, waitFrame); }

}  // namespace fg
