#pragma once
// A sound: its length and format from the file's header, its samples once loaded. Clips come
// from sound files under the content folder (Resources::LoadAudioClip) and are shared by every
// source that plays them. A template names a clip by its resource path ("sound/eat").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"

namespace fg {

class FieldVisitor;

enum class AudioDataLoadState : int32_t { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip {
 public:
  // A clip of the sound file `bytes`, header read, samples not yet decoded. `name` is the
  // clip's name (the file name without its extension); `file` names the file in messages.
  static Result<std::shared_ptr<AudioClip>> FromFile(std::string bytes, std::string name,
                                                     std::string file);
  // A silent clip made in memory, loaded (frames < 0 count as 0).
  static std::shared_ptr<AudioClip> Create(std::string name, int32_t frames, int32_t channels,
                                           int32_t frequency);

  const std::string& name() const { return name_; }
  // The file it was read from, relative to the content root; empty for a made clip.
  const std::string& file() const { return file_; }
  // The resource path a template names it by; empty for a made clip.
  const std::string& resourcePath() const { return resource_path_; }
  void set_resourcePath(std::string path) { resource_path_ = std::move(path); }

  // Seconds: frames / frequency.
  float length() const;
  // Sample frames: one per channel per instant.
  int32_t samples() const { return static_cast<int32_t>(frames_); }
  int32_t channels() const { return channels_; }
  int32_t frequency() const { return frequency_; }

  AudioDataLoadState loadState() const { return load_state_; }
  // Decodes the samples (once; true when they are loaded). A file whose data turns out damaged
  // fails with one log line naming it and stays Failed; a file cut short gives what it holds,
  // and its length becomes that.
  bool LoadAudioData();
  // Frees the samples; LoadAudioData decodes them again.
  bool UnloadAudioData();
  // Interleaved samples from frame `offsetSamples` on, as many as `out` holds (the rest of
  // `out` zero past the end). False unless loaded.
  bool GetData(std::vector<float>& out, int32_t offsetSamples) const;

 private:
  AudioClip() = default;

  std::string name_;
  std::string file_;
  std::string resource_path_;
  std::string bytes_;  // the file, kept to decode on demand
  int64_t frames_ = 0;
  int32_t channels_ = 1;
  int32_t frequency_ = 44100;
  AudioDataLoadState load_state_ = AudioDataLoadState::Unloaded;
  std::vector<float> data_;
};

// A clip field: visited as its resource path. Setting a path loads the clip (cached); a path
// that names no readable sound leaves the field empty (Resources logs why, once).
void Visit(FieldVisitor& v, std::string_view name, std::shared_ptr<AudioClip>& clip);

}  // namespace fg
