#pragma once
// Every public header of the park map.
// Links to other subsystems, which the game's rules make:
//   economy/   the map builds the buildings of open cells and their registry, and an unlock
//              pad's money flies by the economy's money flights;
//   hud_audio/ that money flies from the HUD money counter;
//   player/    the map creates the worker and sets him on the start cell.
#include "park_map/born_pos.h"
#include "park_map/check_grid_unlock.h"
#include "park_map/delay_show_grid.h"
#include "park_map/grid_data.h"
#include "park_map/grid_default_object.h"
#include "park_map/grid_level_creator.h"
#include "park_map/grid_map_manager.h"
#include "park_map/level_cube_type.h"
#include "park_map/nav_mesh_floor.h"
#include "park_map/park_text_map.h"
#include "park_map/random_level_creator.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
