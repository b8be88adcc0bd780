// Sound file bytes, as a clip file under content/ could hold them: the header is read and the
// samples decoded, or the file is refused with a message. A decoded file keeps the limits (its
// decoded size too) and its samples stay in [-1, 1].
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/audio/sound_file.h"

FG_FUZZ_TARGET(sound_file) {
  const std::string bytes = fg::fuzz::Text(data, size);
  fg::SoundFileInfo header;
  std::string error;
  const bool readable = fg::SoundFile::ReadInfo(bytes, header, &error);
  FG_FUZZ_CHECK(readable || !error.empty());
  fg::SoundFileInfo info;
  std::vector<float> samples;
  error.clear();
  if (!fg::SoundFile::Decode(bytes, info, samples, &error)) {
    FG_FUZZ_CHECK(!error.empty() && samples.empty());
    return;
  }
  FG_FUZZ_CHECK(readable);
  FG_FUZZ_CHECK(info.channels >= 1 && info.channels <= fg::SoundFile::kMaxChannels);
  FG_FUZZ_CHECK(info.frequency >= 1 && info.frequency <= fg::SoundFile::kMaxFrequency);
  FG_FUZZ_CHECK(info.frames >= 0 && info.frames <= header.frames);
  FG_FUZZ_CHECK(samples.size() == static_cast<size_t>(info.frames) * info.channels);
  FG_FUZZ_CHECK(samples.size() * sizeof(float) <= fg::SoundFile::kMaxDecodedBytes);
  for (float s : samples) FG_FUZZ_CHECK(s >= -1.0f && s <= 1.0f);
}
