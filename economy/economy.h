#pragma once
// Every public header of the park economy.
#include "economy/building_manager.h"
#include "economy/building_type.h"
#include "economy/cangku_building.h"
#include "economy/font_fly.h"
#include "economy/game_building.h"
#include "economy/money_fly_to_target_trigger.h"
#include "economy/money_fly_to_target_ui.h"
#include "economy/shop_building.h"
#include "economy/ui_fly_to_target.h"
