#pragma once
// Every public header of the HUD and audio.
#include "hud_audio/gold_point_ui.h"
#include "hud_audio/lock_ui_to_target.h"
#include "hud_audio/shop_count_ui.h"
#include "hud_audio/sprite_helper.h"
