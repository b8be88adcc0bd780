#pragma once
// Sound files (WAV, and whatever else libsndfile reads: FLAC, Ogg Vorbis, MP3) decoded from
// bytes. Every outside file goes through here, so the limits below are checked before anything
// is allocated from what a header claims.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"

namespace fg {

struct SoundFileInfo {
  int64_t frames = 0;  // sample frames (one sample per channel)
  int32_t channels = 0;
  int32_t frequency = 0;  // frames per second
};

class SoundFile {
 public:
  static constexpr size_t kMaxFileBytes = 64u << 20;
  static constexpr int32_t kMaxChannels = 8;
  static constexpr int32_t kMaxFrequency = 384000;
  static constexpr double kMaxSeconds = 3600.0;
  // Decoded samples of one file, as floats: a small compressed file may hold hours of silence.
  static constexpr size_t kMaxDecodedBytes = 256u << 20;

  // Reads the header; an error when the bytes are no sound file or break a limit (the message
  // names the limit).
  static Result<SoundFileInfo> ReadInfo(std::string_view bytes);
  // Decodes every frame as interleaved floats in [-1, 1] into `samples` (left empty on an
  // error). The info's `frames` is the number of frames actually decoded (a header may promise
  // more than the file holds).
  static Result<SoundFileInfo> Decode(std::string_view bytes, std::vector<float>& samples);
};

}  // namespace fg
