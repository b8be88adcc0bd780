#pragma once
// Every public header of the park map.
#include "park_map/born_pos.h"
#include "park_map/check_grid_unlock.h"
#include "park_map/delay_show_grid.h"
#include "park_map/grid_data.h"
#include "park_map/grid_default_object.h"
#include "park_map/grid_level_creator.h"
#include "park_map/grid_map_manager.h"
#include "park_map/level_cube_type.h"
#include "park_map/random_level_creator.h"
#include "park_map/unlock_floor_trigger.h"
#include "park_map/unlock_floor_trigger_manager.h"
