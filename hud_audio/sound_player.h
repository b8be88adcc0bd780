#pragma once
// A sound effect on a scene object or button: played when created, after DelayTime seconds, or
// on every click of the button, while the effect switch IsSoundEffectOn is on. The switch
// follows the sound manager's mute setting; the player itself does not read the setting.
#include <memory>

#include "hud_audio/audio_play_type.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/scene/component.h"

namespace fg {

class AudioSource;

class SoundPlayer : public Component {
 public:
  SoundEffectPlayType playtype = SoundEffectPlayType::PlayAtStart;
  float DelayTime = 0.0f;
  std::shared_ptr<AudioClip> audioClip;
  // For PlayOnClick: the button to listen to; its own object when none.
  Ref<GameObject> button;
  // Play on a temporary object named "TempSoundPlayer" that lives newObjectdeadTime seconds.
  bool IsNeedCreateNewObject = false;
  float newObjectdeadTime = 5.0f;
  bool DontUseAndroidSoundPool = false;

  // The effect switch: off until the sound manager sets it from the mute setting.
  static inline bool IsSoundEffectOn = false;

  // The source last used.
  Ref<AudioSource> playingAudio;

  // Also the click handler.
  void StartPlay();

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
