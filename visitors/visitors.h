#pragma once
// Every public header of the visitors.
// Links to other subsystems, which the game's rules make:
//   economy/   visitors queue at, buy from and pay the shops.
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_animation.h"
#include "visitors/npc_line.h"
#include "visitors/park_door_building.h"
