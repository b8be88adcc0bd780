#pragma once
// Every public header of the HUD and audio.
#include "hud_audio/android_sound_center.h"
#include "hud_audio/audio_play_type.h"
#include "hud_audio/bgm_player.h"
#include "hud_audio/gold_point_ui.h"
#include "hud_audio/sdk_thing.h"
#include "hud_audio/sound_clip_manager.h"
#include "hud_audio/sound_player.h"
#include "hud_audio/sprite_helper.h"
