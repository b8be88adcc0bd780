/*
 * Registers a source with the runtime's navigation system on enable, and takes it out on disable
 * if still registered.
 */
#include "runtime/navigation/nav_mesh_source.h"

#include "runtime/navigation/navigation_system.h"
#include "runtime/scene/game_object.h"

namespace fg {

void NavMeshSource::OnEnable() { gameObject()->runtime()->system<NavigationSystem>().Add(*this); }

void NavMeshSource::OnDisable() {
  if (registered_) gameObject()->runtime()->system<NavigationSystem>().Remove(*this);
}

}  // namespace fg
