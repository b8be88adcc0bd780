#pragma once
// Every public header of the level flow.
// Links to other subsystems, which the game's rules make:
//   park_map/  the next-level button rebuilds the park unless the map has a next-level pad.
#include "level_flow/level_layer_ui.h"
#include "level_flow/level_num_ui.h"
#include "level_flow/next_button_ui.h"
#include "level_flow/recount_ui.h"
#include "level_flow/retry_button_ui.h"
