/*
 * Keeps a sound either as file bytes, decoded on demand, or as samples made in memory. FromFile
 * reads just the header; LoadAudioData fills data_, which GetData needs, and UnloadAudioData
 * empties it again. Empty bytes_ marks a clip that cannot be decoded, so its samples must be kept.
 */
#include "runtime/audio/audio_clip.h"

#include <algorithm>

#include "runtime/audio/sound_file.h"
#include "runtime/core/log.h"
#include "runtime/resources/fields.h"
#include "runtime/resources/resources.h"

namespace fg {

Result<std::shared_ptr<AudioClip>> AudioClip::FromFile(std::string bytes, std::string name,
                                                       std::string file) {
  const auto header = SoundFile::ReadInfo(bytes);
  if (!header) return LoadError{std::move(file), "", header.error().message};
  const SoundFileInfo& info = *header;
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->file_ = std::move(file);
  clip->bytes_ = std::move(bytes);
  // Capped because samples() narrows the count to int32_t.
  clip->frames_ = std::min<int64_t>(info.frames, INT32_MAX);
  clip->channels_ = info.channels;
  clip->frequency_ = info.frequency;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int32_t frames, int32_t channels,
                                             int32_t frequency) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->frames_ = std::max(frames, 0);
  // The lower bounds of 1 keep length() from dividing by zero.
  clip->channels_ = std::clamp(channels, 1, SoundFile::kMaxChannels);
  clip->frequency_ = std::clamp(frequency, 1, SoundFile::kMaxFrequency);
  // Multiplied as size_t, since frames times channels can exceed int32_t.
  clip->data_.assign(static_cast<size_t>(clip->frames_) * static_cast<size_t>(clip->channels_),
                     0.0f);
  clip->load_state_ = AudioDataLoadState::Loaded;
  return clip;
}

float AudioClip::length() const {
  // Divides in double and rounds once: 66150 frames at 44100 give 1.5 seconds.
  return static_cast<float>(static_cast<double>(frames_) / static_cast<double>(frequency_));
}

bool AudioClip::LoadAudioData() {
  if (load_state_ == AudioDataLoadState::Loaded) return true;
  // A made clip whose samples were freed has nothing to decode; a failed one was logged.
  if (bytes_.empty() || load_state_ == AudioDataLoadState::Failed) return false;
  const auto decoded = SoundFile::Decode(bytes_, data_);
  if (!decoded) {
    Log::Error(file_ + ": " + decoded.error().message);
    load_state_ = AudioDataLoadState::Failed;
    return false;
  }
  // The decoded count replaces the header's, so samples() and length() agree with data_.
  frames_ = std::min<int64_t>(decoded->frames, INT32_MAX);
  load_state_ = AudioDataLoadState::Loaded;
  return true;
}

bool AudioClip::UnloadAudioData() {
  if (bytes_.empty()) return false;  // nothing to decode it again from
  data_.clear();
  data_.shrink_to_fit();
  // This also clears Failed, so the next load tries to decode again and may log again.
  load_state_ = AudioDataLoadState::Unloaded;
  return true;
}

bool AudioClip::GetData(std::vector<float>& out, int32_t offsetSamples) const {
  if (load_state_ != AudioDataLoadState::Loaded || offsetSamples < 0) return false;
  // The size of out is the request; zeroing it first leaves silence wherever the copy does not
  // reach.
  std::fill(out.begin(), out.end(), 0.0f);
  // Converts frames to interleaved samples: frame 100 of a stereo clip starts at index 200. A
  // start at or past the end still succeeds, with silence.
  const size_t from = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  if (from >= data_.size()) return true;
  const size_t n = std::min(out.size(), data_.size() - from);
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(from), n, out.begin());
  return true;
}

void Visit(FieldVisitor& v, std::string_view name, std::shared_ptr<AudioClip>& clip) {
  const std::string current = clip ? clip->resourcePath() : std::string();
  std::string path = current;
  v.Field(name, path);
  // An unchanged path means the visitor only read the field or set the same value, so the clip is
  // kept without a new load.
  if (path == current) return;
  clip.reset();
  if (path.empty()) return;
  auto loaded = Resources::LoadAudioClip(path);
  if (loaded) clip = loaded.value();
}

}  // namespace fg
