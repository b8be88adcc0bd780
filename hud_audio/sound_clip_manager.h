#pragma once
// Sound effects: the preloaded clips, a pool of ten effect sources used in turn, the player's
// mute setting (saved as "IsMuteSoundEffct") and the native sound pool to try first. One lives
// for the whole process; a second one removes itself.
//
// To play an effect from game code: SoundConfig::Play(SoundConfig::eat) (game_floor/sound_config.h).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/scene/component.h"

namespace fg {

class AndroidSoundCenter;
class AudioSource;

class SoundClipManager : public Component {
 public:
  static constexpr const char* kMuteKey = "IsMuteSoundEffct";

  static inline Ref<SoundClipManager> instance;

  // Clips to preload.
  std::vector<std::shared_ptr<AudioClip>> audioArray;
  // Sound file names (with extension) for the native pool.
  std::vector<std::string> andriodAudioArray;
  // Size of the effect source pool.
  int32_t NumPlayer = 10;
  std::vector<Ref<AudioSource>> playerList;
  int32_t FreePlayerIndex = 0;
  // The resource folder of effect clips.
  std::string soundFileDir = "sound/";
  // A native pool to try first.
  Ref<AndroidSoundCenter> androidSound;

  bool IsMuteSoundEffct() const { return _IsMuteSoundEffct; }
  // Saves the setting; the effect switch of SoundPlayer follows it.
  void set_IsMuteSoundEffct(bool value);

  // Plays the effect named `soundFileName` (a clip name, also its file under soundFileDir) at
  // `pich` on the next pool source; nothing when muted.
  void playGameSoundEffect(const std::string& soundFileName, float pich, bool checkAndroidPlay);
  // The pool's sources in turn: a source still playing is cut off when its turn comes again.
  AudioSource* GetAFreePlayer();
  // The clip registered under `clip`'s name, registering (and loading) it first if none is.
  std::shared_ptr<AudioClip> GetLoadedClip(const std::shared_ptr<AudioClip>& clip);
  std::shared_ptr<AudioClip> GetClip(const std::string& audioEffectName) const;

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> _soundDictionary;
  bool _IsMuteSoundEffct = false;
  bool is_instance_ = false;
};

}  // namespace fg
