#pragma once
// Names of the effect clips (files under content/sound/) and the one-call way to play one:
//   SoundConfig::Play(SoundConfig::eat);
// It does nothing without a sound manager in the scene or while effects are muted.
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

  static void Play(const std::string& name);
};

}  // namespace fg
