/*
 * Decodes sound files held in memory by giving libsndfile callbacks that read from a byte view.
 * ReadInfo and Decode share one path: the file size is tested first, Opened then lets the library
 * parse the header, and Check holds the header to the limits. Decode goes on to read the samples
 * block by block and reports the frames it really got, which may be fewer than ReadInfo gives for
 * the same bytes.
 */
#include "runtime/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/resources/bounded_file.h"

namespace fg {
namespace {

// libsndfile reads through these callbacks from a byte buffer.
struct Reader {
  // A view, not a copy: the caller's bytes must stay alive while the file is open.
  std::string_view bytes;
  sf_count_t pos = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<Reader*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* r = static_cast<Reader*>(user);
  const auto size = static_cast<sf_count_t>(r->bytes.size());
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = r->pos;
  if (whence == SEEK_END) base = size;
  const sf_count_t to = base + offset;
  // A target outside the buffer leaves the position as it was. The end itself is allowed, so Read
  // may start there and return 0.
  if (to < 0 || to > size) return -1;
  r->pos = to;
  return r->pos;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* r = static_cast<Reader*>(user);
  const auto size = static_cast<sf_count_t>(r->bytes.size());
  // Near the end the read is cut short: with 10 bytes, position 8 and a count of 4, it copies 2.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - r->pos));
  if (n > 0) std::memcpy(out, r->bytes.data() + r->pos, static_cast<size_t>(n));
  r->pos += n;
  return n;
}

// Fills the write slot of the callback table; files are opened with SFM_READ.
sf_count_t WriteNothing(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<Reader*>(user)->pos; }

// Ties the library handle to the reader it reads from. Copying is off because the handle keeps a
// pointer to this object's own reader_, and a copy would close the same handle twice.
class Opened {
 public:
  explicit Opened(std::string_view bytes) : reader_{bytes, 0} {
    SF_VIRTUAL_IO io{Length, Seek, Read, WriteNothing, Tell};
    // libsndfile expects the format field to be 0 when a file is opened for reading.
    std::memset(&info_, 0, sizeof(info_));
    file_ = sf_open_virtual(&io, SFM_READ, &info_, &reader_);
  }
  ~Opened() {
    if (file_) sf_close(file_);
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;

  SNDFILE* file() const { return file_; }
  const SF_INFO& info() const { return info_; }

 private:
  Reader reader_;
  SF_INFO info_;
  SNDFILE* file_ = nullptr;
};

LoadError SoundFail(std::string message) { return LoadError{"", "", std::move(message)}; }

Result<void> SizeOk(std::string_view bytes) {
  if (bytes.size() <= SoundFile::kMaxFileBytes) return {};
  return SoundFail("file larger than the limit of " + ByteLimitText(SoundFile::kMaxFileBytes));
}

// The order matters: the channel count and sample rate are known to be at least 1 before the later
// checks divide by them.
Result<SoundFileInfo> Check(const Opened& opened) {
  auto fail = [](std::string message) { return SoundFail(std::move(message)); };
  // With no handle to ask, sf_strerror(nullptr) gives the reason the last open failed.
  if (!opened.file())
    return fail(std::string("not a readable sound file: ") + sf_strerror(nullptr));
  const SF_INFO& sf = opened.info();
  if (sf.channels < 1 || sf.channels > SoundFile::kMaxChannels)
    return fail("channel count " + std::to_string(sf.channels) + " outside 1 to " +
                std::to_string(SoundFile::kMaxChannels));
  if (sf.samplerate < 1 || sf.samplerate > SoundFile::kMaxFrequency)
    return fail("sample rate " + std::to_string(sf.samplerate) + " outside 1 to " +
                std::to_string(SoundFile::kMaxFrequency) + " Hz");
  if (sf.frames < 0 || static_cast<double>(sf.frames) / sf.samplerate > SoundFile::kMaxSeconds)
    return fail("length beyond the limit of " +
                std::to_string(static_cast<int>(SoundFile::kMaxSeconds)) + " s");
  // Checked on the header's count, before any sample is decoded (Decode never goes beyond it).
  const auto max_frames = static_cast<int64_t>(SoundFile::kMaxDecodedBytes / sizeof(float)) /
                          sf.channels;
  // For stereo the limit is 256 MiB / 4 bytes / 2 channels = 33554432 frames. At 48000 Hz that is
  // about 699 s, so it is reached well before the limit on seconds.
  if (sf.frames > max_frames)
    return fail(std::to_string(sf.frames) + " frames of " + std::to_string(sf.channels) +
                " channels decode beyond the limit of " + ByteLimitText(SoundFile::kMaxDecodedBytes));
  SoundFileInfo info;
  info.frames = sf.frames;
  info.channels = sf.channels;
  info.frequency = sf.samplerate;
  return info;
}

}  // namespace

Result<SoundFileInfo> SoundFile::ReadInfo(std::string_view bytes) {
  if (auto size = SizeOk(bytes); !size) return size.error();
  Opened opened(bytes);
  return Check(opened);
}

Result<SoundFileInfo> SoundFile::Decode(std::string_view bytes, std::vector<float>& samples) {
  // Cleared before the first check, so the early error returns leave it empty too.
  samples.clear();
  if (auto size = SizeOk(bytes); !size) return size.error();
  Opened opened(bytes);
  auto checked = Check(opened);
  if (!checked) return checked;
  SoundFileInfo& info = *checked;
  // Read in blocks: the buffer grows with what the file really holds; what the header claims
  // only sets a first reservation, and that is capped.
  constexpr sf_count_t kBlock = 4096;
  // 2097152 floats, or 8 MiB; longer sounds grow the vector as blocks arrive.
  constexpr int64_t kMaxReserve = int64_t{1} << 21;  // samples
  const auto channels = static_cast<size_t>(info.channels);
  samples.reserve(static_cast<size_t>(std::min<int64_t>(info.frames * info.channels, kMaxReserve)));
  std::vector<float> block(static_cast<size_t>(kBlock) * channels);
  int64_t frames = 0;
  while (frames < info.frames) {
    const sf_count_t want = std::min<sf_count_t>(kBlock, info.frames - frames);
    // Counts are in frames, not samples, hence the factor of channels in the insert below: 4096
    // stereo frames fill 8192 floats.
    const sf_count_t got = sf_readf_float(opened.file(), block.data(), want);
    if (got <= 0) break;
    samples.insert(
        samples.end(), block.begin(),
        block.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(got) * channels));
    frames += got;
    if (got < want) break;
  }
  samples.resize(static_cast<size_t>(frames) * channels);
  // The loop also ends on a short read, which may be a plain early end or damage. An early end
  // keeps what was read; an error discards it all.
  if (sf_error(opened.file()) != SF_ERR_NO_ERROR) {
    samples.clear();
    return SoundFail(std::string("damaged sound data: ") + sf_strerror(opened.file()));
  }
  // Integer samples come out in [-1, 1]; float files may hold any value.
  const int sub = opened.info().format & SF_FORMAT_SUBMASK;
  // NaN is tested first because std::clamp would pass it through unchanged.
  if (sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE || sub == SF_FORMAT_VORBIS ||
      sub == SF_FORMAT_OPUS || (opened.info().format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG)
    for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
  info.frames = frames;
  return info;
}

}  // namespace fg
