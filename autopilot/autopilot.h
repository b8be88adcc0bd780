#pragma once
// Every public header of the headless player.
#include "autopilot/headless_player.h"
