#pragma once
// Every public header of the game floor: the words every subsystem uses.
#include "game_floor/floor_landing.h"
