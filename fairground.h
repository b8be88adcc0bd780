#pragma once
// Fairground: the platform layer and the whole game, by their own names.
#include "framework/framework.h"
#include "runtime/runtime.h"
#include "autopilot/autopilot.h"
#include "economy/economy.h"
#include "level_flow/level_flow.h"
#include "park_map/park_map.h"
#include "persistence/persistence.h"
#include "hud_audio/hud_audio.h"
#include "net/net.h"
#include "player/player.h"
#include "rides/rides.h"
#include "visitors/visitors.h"
