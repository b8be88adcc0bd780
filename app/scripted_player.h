#pragma once
// A scripted player for unattended runs (`fairground run --autoplay`, used by tools/soak.sh):
// before each frame it moves the pointer as a person would, dragging the worker along the roads
// to the nearest unlock pad he can reach and holding still on it until the cell opens, then on
// to the next. With no pad left it lets go. It reads where the cells, pads and worker are, and
// acts only through the pointer.
#include <cstdint>

namespace fg::app {

class ScriptedPlayer {
 public:
  // Call before each Step of the current runtime.
  void BeforeFrame();

 private:
  int64_t frame_ = 0;
};

}  // namespace fg::app
