#pragma once
// A component that plays a clip. There is no sound device: a playing source moves its position
// on the audio clock (unscaled frame time × pitch, advanced before the frame's Updates) and stops
// at the clip's end unless it loops, so callers can poll isPlaying and time as they would on a
// device. Disabling the source or its object stops it.
#include <cstdint>
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/scene/component.h"

namespace fg {

class AudioSource final : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the source.
  void set_clip(std::shared_ptr<AudioClip> clip);
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;
  // Playback speed: 1 as recorded, 2 twice as fast; negative plays backwards from the end.
  // Clamped to [-3, 3].
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);

  // From the start (the end when the pitch is negative); nothing without a clip. Loads the
  // clip's samples when they are not loaded.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_; }
  // Position in the clip, in seconds and in sample frames.
  float time() const { return static_cast<float>(position_); }
  void set_time(float seconds);
  int32_t timeSamples() const;
  // Audio-clock seconds until a playing source reaches its end at its current pitch; infinity
  // when it loops or its pitch is 0, 0 when it is not playing.
  float timeToEnd() const;
  // Times Play started the source (a pooled source counts every reuse).
  int64_t playCount() const { return play_count_; }

  // Moves a playing source on by `seconds` of the audio clock.
  void Advance(double seconds);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float pitch_ = 1.0f;
  double position_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
  int64_t play_count_ = 0;
};

}  // namespace fg
