#pragma once
// Every public header of the player.
#include "player/check_control_unlock.h"
#include "player/item_group.h"
#include "player/item_line.h"
#include "player/player_gather_move.h"
#include "player/player_trigger.h"
#include "player/player_worker.h"
