/*
 * Finds the overlay an object lies under by searching its parent chain.
 */
#include "runtime/ui/canvas.h"

#include "runtime/scene/game_object.h"

namespace fg {

Canvas* Canvas::Of(const GameObject& go) { return go.GetComponentInParent<Canvas>(); }

}  // namespace fg
