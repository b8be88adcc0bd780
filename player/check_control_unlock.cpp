/*
 * Passes the delay of an auto-hiding child to the worker's movement freeze; without such a child,
 * or without a worker, it does nothing.
 */
#include "player/check_control_unlock.h"

#include "framework/delay/auto_un_active.h"
#include "player/player_gather_move.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {

void CheckControlUnlock::Start() {
  auto* show = GetComponentInChildren<AutoUnActive>();
  if (!show) return;
  if (auto* move = gameObject()->runtime()->FindFirstComponent<playerGatherMove>())
    move->set_FreezeMoveTime(show->SetTime);
}

}  // namespace fg
