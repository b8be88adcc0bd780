#pragma once
// Every public header of the visitors.
#include "visitors/agent_move.h"
#include "visitors/npc_ai.h"
#include "visitors/npc_animation.h"
#include "visitors/npc_line.h"
#include "visitors/park_door_building.h"
