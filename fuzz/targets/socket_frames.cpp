// Bytes from a game or voice-chat server, as the socket clients read them: reassembled into the
// same frames however the reads cut them, or refused with a reason; the old client's frame too.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "net/frame_reader.h"

FG_FUZZ_TARGET(socket_frames) {
  using namespace fg;
  if (size == 0) return;
  const size_t step = 1 + data[0] % 23;  // the size of each read
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const FrameFeedResult whole = ParseResponseFrames(bytes);

  FrameReader reader;
  std::vector<ResponseFrame> frames;
  std::string error;
  for (size_t at = 0; at < bytes.size() && error.empty(); at += step) {
    FrameFeedResult read = reader.Feed(bytes.subspan(at, std::min(step, bytes.size() - at)));
    for (ResponseFrame& f : read.frames) frames.push_back(std::move(f));
    error = read.error;
  }
  FG_FUZZ_CHECK(error.empty() == whole.error.empty());
  FG_FUZZ_CHECK(frames.size() == whole.frames.size());
  size_t used = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    FG_FUZZ_CHECK(frames[i].headCode == whole.frames[i].headCode);
    FG_FUZZ_CHECK(frames[i].payload == whole.frames[i].payload);
    used += FrameReader::kHeaderSize + frames[i].payload.size();
    // Decoded text is valid UTF-8: decoding it again changes nothing.
    const std::string text = DecodeUtf8(frames[i].payload);
    FG_FUZZ_CHECK(
        DecodeUtf8(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())) == text);
  }
  FG_FUZZ_CHECK(used <= bytes.size());
  // Nothing is kept beyond the bytes that came.
  FG_FUZZ_CHECK(reader.pendingSize() <= bytes.size());

  const OldFrameResult old = ParseOldFrame(bytes);
  FG_FUZZ_CHECK(old.frame.has_value() == old.error.empty());
  if (old.frame) FG_FUZZ_CHECK(old.frame->payload.size() + 15 <= bytes.size());
}
