#pragma once
// Garbage collection: the pieces and their registry, the worker's gathering, the station, the
// bag upgrade screen and the green-point tip.
// Links to other subsystems, which the game's rules make:
//   park_map/  garbage on its way to the bag waits under the grid map manager.
#include "garbage/garbage_contacts.h"
#include "garbage/garbage_item.h"
#include "garbage/garbage_station_trigger.h"
#include "garbage/gb_flights.h"
#include "garbage/gb_bag_level_up_ui.h"
#include "garbage/green_tips_ui.h"
#include "garbage/player_gather.h"
#include "garbage/show_ui_trigger.h"
