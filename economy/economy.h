#pragma once
// Every public header of the park economy.
// Links to other subsystems, which the game's rules make:
//   visitors/  a shop serves the visitors queued at it;
//   rides/     the prize wheel stands on a shop;
//   player/    stock boxes fill and shops empty the worker's carried stacks, the warehouse's
//              level-ups speed him up, a new building holds him still (CheckControlUnlock);
//   hud_audio/ money flies to and from the HUD money counter; the stock panel's icons.
#include "economy/arc_flights.h"
#include "economy/building_manager.h"
#include "economy/cangku_building.h"
#include "economy/economy_contacts.h"
#include "economy/font_fly.h"
#include "economy/game_building.h"
#include "economy/gold_trigger.h"
#include "economy/item_stock_trigger.h"
#include "economy/money_fly_to_target_trigger.h"
#include "economy/money_fly_to_target_ui.h"
#include "economy/npc_item_create_ai.h"
#include "economy/shop_building.h"
#include "economy/shop_count_ui.h"
#include "economy/shop_level_up_trigger.h"
#include "economy/ui_fly_to_target.h"
