#pragma once

namespace fg {

// Registers the runtime's own component types (colliders, the overlay's elements, renderers,
// agents...) by name, once: later calls do nothing. The game's RegisterComponents calls it.
void RegisterRuntimeComponents();

}  // namespace fg
