#pragma once
// Sound files of known length for tests, written with libsndfile: a sine tone.
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fg::testing {

// Writes `frames` frames at `rate` Hz in `format` (SF_FORMAT_WAV | SF_FORMAT_PCM_16 and the
// like). Returns false when libsndfile cannot write that format.
inline bool WriteSound(const std::filesystem::path& file, int format, int64_t frames, int rate,
                       int channels = 1, float frequency = 441.0f) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) return false;
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (int64_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(i * channels + c)] =
          0.5f *
          std::sin(6.2831853f * frequency * static_cast<float>(i) / static_cast<float>(rate));
  const bool ok = sf_writef_float(out, samples.data(), frames) == frames;
  return sf_close(out) == 0 && ok;
}

inline bool WriteWav(const std::filesystem::path& file, int64_t frames, int rate,
                     int channels = 1) {
  return WriteSound(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, frames, rate, channels);
}

}  // namespace fg::testing
