#pragma once
// The native sound pool, for short sounds with less delay than the runtime's sources. Sounds
// are known by their bare name: "eat.mp3" loads as "eat", and a later "eat.wav" is ignored
// because the name is taken. The pool and its table are process-wide; each centre's first frame
// binds a new pool (5 streams) and loads the sound manager's andriodAudioArray into it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "runtime/audio/native_sound_pool.h"
#include "runtime/scene/component.h"

namespace fg {

class AndroidSoundCenter : public Component {
 public:
  static constexpr int32_t kStreams = 5;

  bool isAndroid = false;

  // The platform activity class the plugin is bound through, and its current activity.
  static inline std::string activityClass = "com.fairground.player.LocalPlayerActivity";
  static inline PlatformActivity boundActivity;
  static inline std::unique_ptr<NativeSoundPool> soundObj;
  // Bare sound name -> native sound id.
  static inline std::unordered_map<std::string, int32_t> _SoundIDDic;

  // Loads a sound file (name with extension) under its bare name, unless that name is loaded.
  static void loadSound(const std::string& soundFileName);
  // Plays a loaded sound by bare name; false when it is not loaded.
  static bool playSound(const std::string& soundname, float volume);
  static void unloadSound(int32_t soundId);

  // playSound(soundname, 1) once the pool is bound; false before.
  bool play(const std::string& soundname);
  bool IsCanPlay(const std::string& soundname) const;

  // The part before the first ".", and the part after it ("" without a ".").
  static std::string GetName(const std::string& fileName);
  static std::string GetFileTypeName(const std::string& fileName);

  void InitAndroid();

  void Start() override { InitAndroid(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace fg
