#pragma once
// Every public header of the game floor: the words every subsystem uses.
#include "game_floor/arc_flight.h"
#include "game_floor/bezier_utils.h"
#include "game_floor/floor_landing.h"
#include "game_floor/level_info.h"
#include "game_floor/level_info_config.h"
#include "game_floor/lock_pos.h"
#include "game_floor/lock_ui_to_target.h"
#include "game_floor/money_pad.h"
#include "game_floor/sound_config.h"
#include "game_floor/worker_contacts.h"
