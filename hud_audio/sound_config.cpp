/*
 * Passes an effect name to the sound manager at pitch 1, skipping the native pool.
 */
#include "hud_audio/sound_config.h"

#include "hud_audio/sound_clip_manager.h"

namespace fg {

void SoundConfig::Play(const std::string& name) {
  if (SoundClipManager* manager = SoundClipManager::instance.get())
    manager->playGameSoundEffect(name, 1.0f, false);
}

}  // namespace fg
