#pragma once
// Every public header of persistence and configuration.
#include "persistence/game_data_save.h"
