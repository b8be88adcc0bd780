#pragma once

namespace fg {

// Registers every component type the game's templates and scenes name (the runtime's and the
// game's), once: later calls do nothing. Call it before loading a template or a scene; the
// facade (Park) and the command do.
void RegisterComponents();

}  // namespace fg
