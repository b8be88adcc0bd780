/*
 * Passes a clip name to the installed player and drops it when there is none.
 */
#include "game_floor/sound_config.h"

namespace fg {

void SoundConfig::Play(const std::string& name) {
  if (effectPlayer_) effectPlayer_(name);
}

}  // namespace fg
