#pragma once
// Every public header of the HUD and audio.
#include "hud_audio/lock_ui_to_target.h"
