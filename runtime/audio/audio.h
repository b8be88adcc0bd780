#pragma once
// Every public header of the audio layer.
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/audio/native_sound_pool.h"
#include "runtime/audio/sound_file.h"
