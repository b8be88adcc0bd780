#pragma once
// Every public header of the game framework.
#include "framework/events/action_with_one_par.h"
#include "framework/events/callbacks.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/event_handle_map.h"
#include "framework/events/event_sender.h"
#include "framework/events/game_event_str.h"
#include "framework/events/game_handler.h"
#include "framework/events/kk_event_dispacher.h"
