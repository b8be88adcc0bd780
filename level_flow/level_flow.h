#pragma once
// Every public header of the level flow.
#include "level_flow/level_layer_ui.h"
#include "level_flow/next_button_ui.h"
