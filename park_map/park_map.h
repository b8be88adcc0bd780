#pragma once
// Every public header of the park map.
#include "park_map/floor_landing.h"
#include "park_map/nav_mesh_floor.h"
