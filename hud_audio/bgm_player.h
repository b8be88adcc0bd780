#pragma once
// Music. Every music player plays through one shared source, so the music of a new scene
// replaces the old: a player's first play stops and removes the source another player left.
#include <cstdint>
#include <memory>
#include <vector>

#include "hud_audio/audio_play_type.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/scene/component.h"

namespace fg {

class AudioSource;

class BGMPlayer : public Component {
 public:
  AudioPlayType PlayType = AudioPlayType::SinglePlay_Once;
  // Seconds to wait before the first play.
  float DelayTime = 0.0f;
  std::shared_ptr<AudioClip> SingleClip;
  std::vector<std::shared_ptr<AudioClip>> MultyClips;
  // The next list clip.
  int32_t multPlayingindex = 0;

  // The music source shared by all music players; null until one plays.
  static inline Ref<AudioSource> playingAudio;
  // The music switch.
  static inline bool IsMusicOn = true;

  PlayingState state = PlayingState::WaitPlaying;
  bool IsFirstPlay = true;

  // Applies IsMusicOn to the shared source: on plays it, off stops it.
  static void FlushBGMPlaying();

  void StartPlay();

  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  // multPlayingindex when it names a list clip; otherwise it restarts at 0.
  int32_t NextIndex();
};

}  // namespace fg
