#pragma once
// Every public header of the park economy.
#include "economy/building_type.h"
#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/game_building.h"
#include "economy/shop_building.h"
