#pragma once
#include <cstdint>

namespace fg {

// How a music player plays.
enum class AudioPlayType : int32_t {
  SinglePlay_Once = 0,
  SinglePlay_Loop = 1,
  MultyPlay_Loop = 2,    // the list in order, over and over
  MultyPlay_Random = 3,  // the list at random, never the same clip twice in a row
};

enum class PlayingState : int32_t { WaitPlaying = 0, Playing = 1 };

enum class SoundEffectPlayType : int32_t { PlayAtStart = 0, PlayOnClick = 1 };

}  // namespace fg
