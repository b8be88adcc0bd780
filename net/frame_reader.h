#pragma once
// Response frames from the game and voice-chat servers, reassembled across reads.
//
//   flag (1) | L (4) | head code (4) | status (4) | payload length m (4) | payload (m)
//
// Integers are big-endian. L is the frame length the server writes for reassembly; a frame is
// complete once at least L bytes from its flag byte and its whole 17 + m bytes have arrived.
// The reader keeps only bytes that arrived: no length field reserves memory by itself, and a
// length beyond kMaxFrameLength is an error that names the limit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fg {

struct ResponseFrame {
  uint8_t flag = 0;    // 1 for a frame that carries a message for the client
  int32_t length = 0;  // L as sent
  int32_t headCode = 0;
  int32_t status = 0;
  std::vector<uint8_t> payload;
};

struct FrameFeedResult {
  std::vector<ResponseFrame> frames;  // in arrival order, whatever their flag
  bool sawHeader = false;           // a frame's flag and L were read (a sign of life from the peer)
  bool sawHeartbeatLength = false;  // one of them had L = 16, the heartbeat answer's length
  std::string error;                // set when the bytes are not frames; the reader is then reset
};

class FrameReader {
 public:
  static constexpr size_t kLengthPrefix = 5;  // flag and L
  static constexpr size_t kHeaderSize = 17;
  static constexpr int32_t kHeartbeatLength = 16;
  static constexpr int32_t kMaxFrameLength = 16 * 1024 * 1024;

  // Parses what completes with these bytes; an incomplete frame's bytes wait for the next call.
  FrameFeedResult Feed(std::span<const uint8_t> bytes);
  void Reset();

  // A partial frame is pending.
  bool isWait() const { return isWait_; }
  // Bytes the pending frame needs before it is parsed again; -1 while fewer than 5 are known.
  int32_t waitLen() const { return waitLen_; }
  size_t pendingSize() const { return pending_.size(); }
  size_t pendingCapacity() const { return pending_.capacity(); }

 private:
  // Parses whole frames from the front of `data`; returns the bytes they took.
  size_t Parse(std::span<const uint8_t> data, FrameFeedResult& out);

  std::vector<uint8_t> pending_;
  bool isWait_ = false;
  int32_t waitLen_ = 0;
};

// Every frame in `bytes` read at once, and what is wrong with the rest (pure, for fuzzing).
FrameFeedResult ParseResponseFrames(std::span<const uint8_t> bytes);

// The old client's frame, read from the start of one receive:
//   flag (1) | L (4) | head code (4) | status (4) | message length (2, signed) | message
struct OldFrameResult {
  std::optional<ResponseFrame> frame;
  std::string error;
};
OldFrameResult ParseOldFrame(std::span<const uint8_t> bytes);

// Big-endian two's-complement values from the first bytes (the caller checks the size).
int32_t ReadBigEndianInt(const uint8_t* bytes);
int16_t ReadBigEndianShort(const uint8_t* bytes);
void AppendBigEndianInt(std::vector<uint8_t>& out, int32_t value);
void AppendBigEndianShort(std::vector<uint8_t>& out, int16_t value);

// The bytes as UTF-8 text; malformed sequences become U+FFFD.
std::string DecodeUtf8(std::span<const uint8_t> bytes);

}  // namespace fg
