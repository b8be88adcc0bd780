/*
 * Registers Canvas and finds an element's canvas by searching up through the object's parents.
 */
#include "runtime/ui/canvas.h"

#include "runtime/resources/component_registry.h"
#include "runtime/scene/game_object.h"

namespace fg {

FG_REGISTER_COMPONENT(Canvas);

Canvas* Canvas::Of(const GameObject& go) { return go.GetComponentInParent<Canvas>(); }

}  // namespace fg
