// Sound file bytes, as a clip file under content/ could hold them: the header is read and the
// samples decoded, or the file is refused with a message. A decoded file keeps the limits (its
// decoded size too) and its samples stay in [-1, 1].
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/audio/sound_file.h"

FG_FUZZ_TARGET(sound_file) {
  const std::string bytes = fg::fuzz::Text(data, size);
  const auto header = fg::SoundFile::ReadInfo(bytes);
  FG_FUZZ_CHECK(header || !header.error().message.empty());
  std::vector<float> samples;
  const auto decoded = fg::SoundFile::Decode(bytes, samples);
  if (!decoded) {
    FG_FUZZ_CHECK(!decoded.error().message.empty() && samples.empty());
    return;
  }
  FG_FUZZ_CHECK(header);
  const fg::SoundFileInfo& info = *decoded;
  FG_FUZZ_CHECK(info.channels >= 1 && info.channels <= fg::SoundFile::kMaxChannels);
  FG_FUZZ_CHECK(info.frequency >= 1 && info.frequency <= fg::SoundFile::kMaxFrequency);
  FG_FUZZ_CHECK(info.frames >= 0 && info.frames <= header->frames);
  FG_FUZZ_CHECK(samples.size() == static_cast<size_t>(info.frames) * info.channels);
  FG_FUZZ_CHECK(samples.size() * sizeof(float) <= fg::SoundFile::kMaxDecodedBytes);
  for (float s : samples) FG_FUZZ_CHECK(s >= -1.0f && s <= 1.0f);
}
