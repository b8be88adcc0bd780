#pragma once
// Names of the effect clips (files under content/sound/) and the one-call way to play one:
//   SoundConfig::Play(SoundConfig::eat);
// It does nothing without a sound manager in the scene or while effects are muted: the sound
// manager (hud_audio/) installs the player when it becomes the one manager and removes it when
// it goes, so the game plays effects without knowing the audio.
#include <string>

namespace fg {

class SoundConfig {
 public:
  static constexpr const char* eat = "eat";
  static constexpr const char* fail = "fail";
  static constexpr const char* win = "win";
  static constexpr const char* fartfail = "fartfail";
  static constexpr const char* riser = "riser";
  static constexpr const char* superfart = "superfart";
  static std::string fart() { return "fart1"; }
  static inline float minDelay = 0.02f;

  using EffectPlayer = void (*)(const std::string& name);

  static void Play(const std::string& name);
  // The effect player Play hands names to; null removes it.
  static void SetEffectPlayer(EffectPlayer player) { effectPlayer_ = player; }

 private:
  static inline EffectPlayer effectPlayer_ = nullptr;
};

}  // namespace fg
