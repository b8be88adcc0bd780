/*
 * Turns a byte stream into response frames and converts the integers and text inside them.
 * FrameReader::Feed takes whatever one read delivered, joins it to bytes left from earlier calls
 * and lets Parse cut off each complete frame. The unfinished tail stays in pending_, while isWait_
 * and waitLen_ tell the next Feed how much must be there before parsing is worth trying again.
 * ParseOldFrame handles the older layout in one go and keeps nothing between calls.
 */
#include "net/frame_reader.h"

#include <algorithm>

namespace fg {
namespace {

std::string TooLong(const char* what, int64_t value) {
  return std::string(what) + " " + std::to_string(value) + " is beyond the limit of " +
         std::to_string(FrameReader::kMaxFrameLength) + " bytes";
}

}  // namespace

// Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not shift
// into the sign of an int. 00 00 00 10 gives 16 and FF FF FF FE gives -2.
int32_t ReadBigEndianInt(const uint8_t* b) {
  return static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) |
                              (uint32_t{b[2]} << 8) | uint32_t{b[3]});
}

int16_t ReadBigEndianShort(const uint8_t* b) {
  return static_cast<int16_t>((uint16_t{b[0]} << 8) | uint16_t{b[1]});
}

// Shifts the unsigned form, so -2 is appended as FF FF FF FE. Bytes go at the end, which makes the
// call order the field order.
void AppendBigEndianInt(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  out.insert(out.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                         static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

void AppendBigEndianShort(std::vector<uint8_t>& out, int16_t value) {
  const auto v = static_cast<uint16_t>(value);
  out.insert(out.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
}

// Takes the sequence length and first bits from the lead byte, then adds six bits per continuation
// byte. E4 BD A0 gives 0x4F60 and is copied unchanged. The result can be longer than the input, as
// one bad byte becomes three.
std::string DecodeUtf8(std::span<const uint8_t> bytes) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string text;
  text.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t lead = bytes[i];
    size_t n = 0;
    uint32_t min = 0, cp = 0;
    // C0, C1 and F5 to FF never start a sequence.
    if (lead < 0x80) {
      n = 1;
      cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      n = 2;
      cp = lead & 0x1F;
      min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      n = 3;
      cp = lead & 0x0F;
      min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      n = 4;
      cp = lead & 0x07;
      min = 0x10000;
    }
    size_t k = 1;
    // Stops at the first byte that is not a continuation. For E2 82 41 it ends with k = 2, so E2
    // 82 becomes one replacement and 41 is still read as "A".
    for (; n > 1 && k < n && i + k < bytes.size() && (bytes[i + k] & 0xC0) == 0x80; ++k)
      cp = (cp << 6) | (bytes[i + k] & 0x3F);
    // min rejects overlong forms such as E0 80 80, and the other bounds reject surrogates and
    // values such as F4 90 80 80, which is 0x110000.
    const bool ok =
        n > 0 && k == n && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    if (ok)
      text.append(reinterpret_cast<const char*>(&bytes[i]), n);
    else
      text += kReplacement;
    i += ok ? n : std::max<size_t>(k, 1);  // a bad sequence is replaced once, up to where it broke
  }
  return text;
}

// Each return leaves pos at the first byte not consumed. On an error, frames already cut stay in
// out.
size_t FrameReader::Parse(std::span<const uint8_t> data, FrameFeedResult& out) {
  size_t pos = 0;
  while (pos < data.size()) {
    const size_t remaining = data.size() - pos;
    const uint8_t* p = data.data() + pos;
    if (remaining < kLengthPrefix) {
      isWait_ = true;
      waitLen_ = -1;
      return pos;
    }
    const int32_t length = ReadBigEndianInt(p + 1);
    out.sawHeader = true;
    if (length == kHeartbeatLength) out.sawHeartbeatLength = true;
    if (length < 0) {
      out.error = "frame length " + std::to_string(length) + " is negative";
      return pos;
    }
    if (length > kMaxFrameLength) {
      out.error = TooLong("frame length", length);
      return pos;
    }
    // Until the header is whole, wait for it: its message length is checked as soon as it can be.
    size_t needed = kHeaderSize;
    if (remaining >= kHeaderSize) {
      const int32_t m = ReadBigEndianInt(p + 13);
      if (m < 0) {
        out.error = "message length " + std::to_string(m) + " is negative";
        return pos;
      }
      // Leaves room for the header, so needed stays within kMaxFrameLength and fits the int32_t
      // waitLen_.
      if (m > kMaxFrameLength - static_cast<int32_t>(kHeaderSize)) {
        out.error = TooLong("message length", m);
        return pos;
      }
      // The larger of the two lengths counts: L = 16 with m = 0 needs 17 bytes, and L = 50 with m
      // = 10 needs 50.
      needed = std::max(static_cast<size_t>(length), kHeaderSize + static_cast<size_t>(m));
    }
    if (remaining < needed) {
      isWait_ = true;
      waitLen_ = static_cast<int32_t>(needed);
      return pos;
    }
    isWait_ = false;
    waitLen_ = 0;
    // Reading m again needs no check: at least 17 bytes are present and its range was tested
    // above.
    const size_t m = static_cast<size_t>(ReadBigEndianInt(p + 13));
    ResponseFrame frame;
    frame.flag = p[0];
    frame.length = length;
    frame.headCode = ReadBigEndianInt(p + 5);
    frame.status = ReadBigEndianInt(p + 9);
    frame.payload.assign(p + kHeaderSize, p + kHeaderSize + m);
    out.frames.push_back(std::move(frame));
    // Only 17 + m moves the position; L decides when a frame is parsed, not where the next one
    // begins.
    pos += kHeaderSize + m;
  }
  isWait_ = false;
  waitLen_ = 0;
  return pos;
}

FrameFeedResult FrameReader::Feed(std::span<const uint8_t> bytes) {
  FrameFeedResult out;
  if (isWait_) {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    const size_t needed = waitLen_ < 0 ? kLengthPrefix : static_cast<size_t>(waitLen_);
    // Skips parsing until the awaited size is reached, so a large frame arriving in many reads is
    // not examined on each of them.
    if (pending_.size() < needed) return out;
    const size_t used = Parse(pending_, out);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
  } else {
    const size_t used = Parse(bytes, out);
    // The tail is copied because the bytes belong to the caller's buffer, which the next read may
    // overwrite.
    pending_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
  }
  // Parse leaves isWait_ and waitLen_ as they were on an error, so they must be cleared before new
  // bytes come.
  if (!out.error.empty()) Reset();
  // A large frame leaves a large buffer behind; give it back once nothing waits.
  if (pending_.empty() && pending_.capacity() > 64 * 1024) pending_ = {};
  return out;
}

void FrameReader::Reset() {
  pending_ = {};
  isWait_ = false;
  waitLen_ = 0;
}

// An incomplete last frame is not an error here; it is dropped along with the local reader.
FrameFeedResult ParseResponseFrames(std::span<const uint8_t> bytes) {
  FrameReader reader;
  return reader.Feed(bytes);
}

// Needs the whole frame in this one span. L is copied but not checked, and bytes after the message
// are ignored.
OldFrameResult ParseOldFrame(std::span<const uint8_t> bytes) {
  static constexpr size_t kOldHeader = 15;
  OldFrameResult out;
  if (bytes.size() < kOldHeader) {
    out.error = "frame of " + std::to_string(bytes.size()) + " bytes is shorter than its " +
                std::to_string(kOldHeader) + "-byte header";
    return out;
  }
  const int16_t m = ReadBigEndianShort(bytes.data() + 13);
  if (m < 0) {
    out.error = "message length " + std::to_string(m) + " is negative";
    return out;
  }
  // Comes after the sign check, as a negative m would turn into a huge size_t. With m = 5 the span
  // must hold at least 20 bytes.
  if (kOldHeader + static_cast<size_t>(m) > bytes.size()) {
    out.error = "message length " + std::to_string(m) + " runs past the " +
                std::to_string(bytes.size()) + " bytes received";
    return out;
  }
  ResponseFrame frame;
  frame.flag = bytes[0];
  frame.length = ReadBigEndianInt(bytes.data() + 1);
  frame.headCode = ReadBigEndianInt(bytes.data() + 5);
  frame.status = ReadBigEndianInt(bytes.data() + 9);
  frame.payload.assign(bytes.begin() + kOldHeader, bytes.begin() + kOldHeader + m);
  out.frame = std::move(frame);
  return out;
}

}  // namespace fg
