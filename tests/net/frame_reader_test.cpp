// Reassembly of response frames, independent of any socket.
#include "net/frame_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "socket_test_server.h"

namespace fg {
namespace {

using testing::ResponseBytes;

// Puts several frames into one buffer, as a single read from a socket may deliver them.
std::vector<uint8_t> Joined(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Copies the payload bytes unchanged, with no UTF-8 decoding.
std::string Text(const ResponseFrame& f) { return std::string(f.payload.begin(), f.payload.end()); }

TEST(FrameReader, DeliversTheSameFramesWhateverTheReadsCutThem) {
  // A text frame, an empty heartbeat answer, a frame whose flag is not 1, a longer one.
  const std::vector<uint8_t> stream =
      Joined({ResponseBytes(2, 0, "hello"), ResponseBytes(49, 0, ""), ResponseBytes(7, 3, "", 0),
            ResponseBytes(1048578, -1, std::string(300, 'x'))});
  // The four frames take 22, 17, 17 and 317 bytes, so the chunk size runs from 1 to 373. This cuts
  // the stream inside the length fields, inside payloads and on frame borders, and at the end
  // delivers it whole.
  for (size_t chunk = 1; chunk <= stream.size(); ++chunk) {
    FrameReader reader;
    std::vector<ResponseFrame> frames;
    for (size_t at = 0; at < stream.size(); at += chunk) {
      const size_t n = std::min(chunk, stream.size() - at);
      // A single Feed can return no frame, one or several, so the results are gathered over all
      // chunks before they are compared.
      FrameFeedResult r = reader.Feed(std::span(stream).subspan(at, n));
      ASSERT_TRUE(r.error.empty()) << r.error;
      for (auto& f : r.frames) frames.push_back(std::move(f));
    }
    ASSERT_EQ(frames.size(), 4u) << "chunk " << chunk;
    EXPECT_EQ(frames[0].headCode, 2);
    EXPECT_EQ(Text(frames[0]), "hello");
    // The reported length is the L field as sent: 21 for a frame of 17 header bytes and 5 of text,
    // which is 22 bytes in all.
    EXPECT_EQ(frames[0].length, 21);
    EXPECT_EQ(frames[1].headCode, 49);
    EXPECT_EQ(frames[2].flag, 0);
    EXPECT_EQ(frames[2].status, 3);
    EXPECT_EQ(frames[3].status, -1);
    EXPECT_EQ(frames[3].payload.size(), 300u);
    EXPECT_FALSE(reader.isWait()) << "chunk " << chunk;
    EXPECT_EQ(reader.pendingSize(), 0u);
  }
}

// The awaited size is refined as bytes come in: -1 while L is incomplete, 17 once flag and L are
// there, then 17 plus the message length. The feeds bring the total to 3, 7, 20 and 21 bytes, so
// the frame is released by its very last byte.
TEST(FrameReader, WaitsForFiveBytesThenForTheWholeFrame) {
  const std::vector<uint8_t> frame = ResponseBytes(4, 0, "room");  // 21 bytes, L = 20
  FrameReader reader;
  EXPECT_TRUE(reader.Feed(std::span(frame).first(3)).frames.empty());
  EXPECT_TRUE(reader.isWait());
  EXPECT_EQ(reader.waitLen(), -1);
  // Flag and L known: the 17-byte header comes next; L (20) is one short of the frame, so the
  // header's message length decides.
  EXPECT_TRUE(reader.Feed(std::span(frame).subspan(3, 4)).frames.empty());
  EXPECT_EQ(reader.waitLen(), 17);
  EXPECT_TRUE(reader.Feed(std::span(frame).subspan(7, 13)).frames.empty());
  EXPECT_EQ(reader.waitLen(), 21);
  FrameFeedResult last = reader.Feed(std::span(frame).subspan(20));
  ASSERT_EQ(last.frames.size(), 1u);
  EXPECT_EQ(Text(last.frames[0]), "room");
  EXPECT_FALSE(reader.isWait());
}

// Each limit has a case on both sides, negative and too large, for the frame length and for the
// message length. The first two inputs are just five bytes long, so the error must come as soon as
// L can be read.
TEST(FrameReader, LengthFieldsBeyondTheirLimitsAreErrorsThatNameThem) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::vector<uint8_t> huge{1, 0x7F, 0xFF, 0xFF, 0xFF};
  std::vector<uint8_t> negative{1, 0xFF, 0xFF, 0xFF, 0xF0};
  std::vector<uint8_t> bad_message = ResponseBytes(2, 0, "");
  // Offset 13 is the high byte of the message length, after flag (1), L (4), head code (4) and
  // status (4). 0x80 there makes the value 0x80000000, the lowest 32-bit integer.
  bad_message[13] = 0x80;  // message length negative
  std::vector<uint8_t> long_message = ResponseBytes(2, 0, "");
  long_message[13] = 0x10;  // 268435456 bytes
  // Text from another protocol is read as a frame: G is the flag and the next four characters, "ET
  // /", are 0x4554202F, or 1163141167.
  const std::string text = "GET / HTTP/1.1\r\n\r\n";
  const Case cases[] = {
      {huge, "frame length 2147483647 is beyond the limit of 16777216 bytes"},
      {negative, "frame length -16 is negative"},
      {bad_message, "message length -2147483648 is negative"},
      {long_message, "message length 268435456 is beyond the limit of 16777216 bytes"},
      {std::vector<uint8_t>(text.begin(), text.end()),
       "frame length 1163141167 is beyond the limit"},
  };
  for (const Case& c : cases) {
    FrameReader reader;
    // A good frame first: it is delivered, the bad one after it is not.
    FrameFeedResult r = reader.Feed(Joined({ResponseBytes(2, 0, "ok"), c.bytes}));
    EXPECT_EQ(r.frames.size(), 1u);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    EXPECT_FALSE(reader.isWait());
    // After an error the pending bytes are dropped, so the rest of the bad frame cannot be taken
    // for the start of a new one.
    EXPECT_EQ(reader.pendingSize(), 0u);
    // The reader starts afresh.
    EXPECT_EQ(reader.Feed(ResponseBytes(2, 0, "again")).frames.size(), 1u);
  }
}

TEST(FrameReader, APromisedLengthReservesNothing) {
  // A frame that announces 16 MB but sends 40 bytes keeps only those bytes.
  std::vector<uint8_t> head{1};
  AppendBigEndianInt(head, FrameReader::kMaxFrameLength);
  AppendBigEndianInt(head, 2);
  AppendBigEndianInt(head, 0);
  // With the 17 header bytes added, the announced frame is exactly kMaxFrameLength, the largest
  // size still accepted.
  AppendBigEndianInt(head, FrameReader::kMaxFrameLength - 17);
  head.resize(40, 'x');
  FrameReader reader;
  EXPECT_TRUE(reader.Feed(std::span(head).first(3)).frames.empty());
  EXPECT_TRUE(reader.Feed(std::span(head).subspan(3)).error.empty());
  EXPECT_EQ(reader.waitLen(), FrameReader::kMaxFrameLength);
  EXPECT_EQ(reader.pendingSize(), 40u);
  // The buffer has to grow with the bytes received and not with the announced length, or a 17-byte
  // header could claim 16 MB.
  EXPECT_LT(reader.pendingCapacity(), 4096u);
}

// The two full frames differ in head code and in L, 16 against 17. Three bytes are short of the
// five that flag and L need, so no header is seen.
TEST(FrameReader, HeartbeatLengthAndHeadersAreReported) {
  EXPECT_TRUE(ParseResponseFrames(ResponseBytes(49, 0, "")).sawHeartbeatLength);
  FrameFeedResult other = ParseResponseFrames(ResponseBytes(2, 0, "x"));
  EXPECT_TRUE(other.sawHeader);
  EXPECT_FALSE(other.sawHeartbeatLength);
  const std::vector<uint8_t> few{1, 0, 0};
  EXPECT_FALSE(ParseResponseFrames(few).sawHeader);
}

TEST(FrameReader, MalformedUtf8BecomesReplacementCharacters) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  };
  // The literals are split before the b because it is a hex digit and would otherwise be taken
  // into the \x escape. EF BF BD is U+FFFD, the replacement character.
  const Case cases[] = {
      {{'a', 0xE4, 0xBD, 0xA0, 'b'},
       "a\xE4\xBD\xA0"
       "b"},  // a, U+4F60, b
      {{'a', 0xFF, 'b'},
       "a\xEF\xBF\xBD"
       "b"},
      {{0xE4, 0xBD}, "\xEF\xBF\xBD"},              // cut short
      {{0xC0, 0x80}, "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong: the lead, then the stray byte
      {{0xED, 0xA0, 0x80}, "\xEF\xBF\xBD"},        // a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.text);
}

// The old header is 1 + 4 + 4 + 4 + 2 = 15 bytes, so this frame has 18. Cut to 16 it keeps one of
// its three payload bytes; cut to 10 it lacks even the header.
TEST(FrameReader, OldFramesCarryATwoByteLength) {
  std::vector<uint8_t> frame{1};
  AppendBigEndianInt(frame, 12);
  AppendBigEndianInt(frame, 2);
  AppendBigEndianInt(frame, 5);
  AppendBigEndianShort(frame, 3);
  frame.insert(frame.end(), {'a', 'b', 'c'});
  OldFrameResult ok = ParseOldFrame(frame);
  ASSERT_TRUE(ok.frame);
  EXPECT_EQ(ok.frame->headCode, 2);
  EXPECT_EQ(ok.frame->status, 5);
  EXPECT_EQ(ok.frame->payload, (std::vector<uint8_t>{'a', 'b', 'c'}));
  EXPECT_NE(ParseOldFrame(std::span(frame).first(16)).error.find("runs past the 16 bytes"),
            std::string::npos);
  EXPECT_NE(ParseOldFrame(std::span(frame).first(10)).error.find("15-byte header"),
            std::string::npos);
  // Offset 13 is the high byte of the two-byte length, which becomes 0xFF03, or -253 as a signed
  // short.
  frame[13] = 0xFF;
  EXPECT_NE(ParseOldFrame(frame).error.find("negative"), std::string::npos);
}

}  // namespace
}  // namespace fg
