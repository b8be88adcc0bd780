/*
 * Keeps the playback state of one clip: a position in seconds that Advance moves by elapsed time
 * times pitch, wrapping or stopping at the ends. Each transition leaves at most one of playing_
 * and paused_ set. Enabling registers the source with the AudioSystem, and disabling stops and
 * removes it.
 */
#include "runtime/audio/audio_source.h"

#include <cmath>
#include <limits>

#include "runtime/audio/audio_system.h"
#include "runtime/resources/fields.h"

namespace fg {

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  // Stops first, so the old position does not carry over to the new clip.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::set_pitch(float pitch) {
  // NaN needs its own test: std::fmin ignores a NaN argument and would yield kMaxPitch.
  pitch_ = std::isnan(pitch) ? 1.0f : std::fmax(-kMaxPitch, std::fmin(kMaxPitch, pitch));
}

void AudioSource::Play() {
  if (!clip_ || !live()) return;
  if (!clip_->LoadAudioData()) return;
  // Negative pitch plays backwards, so it starts from the end.
  position_ = pitch_ < 0.0f ? clip_->length() : 0.0;
  playing_ = true;
  paused_ = false;
  // Counts only plays that got past the checks above.
  ++play_count_;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0.0;
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = true;
}

void AudioSource::set_time(float seconds) {
  const double length = clip_ ? clip_->length() : 0.0;
  // Without a clip the length is 0, so the position becomes 0 too.
  position_ = std::isnan(seconds) ? 0.0 : std::fmax(0.0, std::fmin(length, double{seconds}));
}

int32_t AudioSource::timeSamples() const {
  if (!clip_) return 0;
  return static_cast<int32_t>(position_ * clip_->frequency());
}

float AudioSource::timeToEnd() const {
  if (!playing_ || !clip_) return 0.0f;
  if (loop || pitch_ == 0.0f) return std::numeric_limits<float>::infinity();
  // With a 3 second clip at position 1, pitch 2 leaves 2 / 2 = 1 second and pitch -0.5 leaves 1 /
  // 0.5 = 2.
  const double left = pitch_ > 0.0f ? clip_->length() - position_ : position_;
  return static_cast<float>(left / std::fabs(pitch_));
}

void AudioSource::Advance(double seconds) {
  if (!playing_ || !clip_) return;
  const double length = clip_->length();
  position_ += seconds * pitch_;
  if (position_ >= 0.0 && position_ < length) return;
  if (!loop || length <= 0.0) {
    Stop();
    return;
  }
  // fmod keeps the sign: for a 3 second clip 3.5 becomes 0.5, while -0.5 stays and needs the
  // length added to give 2.5.
  position_ = std::fmod(position_, length);
  if (position_ < 0.0) position_ += length;
}

void AudioSource::OnEnable() { Runtime::Current()->system<AudioSystem>().Add(this); }

void AudioSource::OnDisable() {
  Stop();
  if (Runtime* runtime = Runtime::Current())
    if (AudioSystem* audio = runtime->FindSystem<AudioSystem>()) audio->Remove(this);
}

void AudioSource::VisitFields(FieldVisitor& v) {
  // Clip and pitch go through their setters, so a visited clip stops playback and a visited pitch
  // is clamped.
  VisitProperty(v, "clip", clip_, [this](std::shared_ptr<AudioClip> c) { set_clip(std::move(c)); });
  FG_FIELD(v, loop);
  FG_FIELD(v, volume);
  FG_FIELD(v, mute);
  VisitProperty(v, "pitch", pitch_, [this](float p) { set_pitch(p); });
}

}  // namespace fg
