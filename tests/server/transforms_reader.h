/*
 * Decodes a frame with an 8-byte header followed by entries up to its end, each an id gap, a flags
 * byte and the fields those flags announce. Objects persist between calls to Apply, so deltas add
 * to earlier positions and frames must be applied in order. A malformed frame stops at the first
 * error, leaving the entries before it applied.
 */
#pragma once
// Reads the binary transforms frames of the page protocol as a page does: keeps each object's
// integer position (1/64 unit) and applies the deltas. For the server's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "runtime/resources/load_result.h"

namespace fg::testing {

struct ReadTransform {
  int32_t position[3] = {0, 0, 0};
  // Tells which rotation was sent last; the other field keeps its older value.
  bool yawOnly = true;
  float yawDegrees = 0.0f;
  float quaternion[4] = {0, 0, 0, 1};
  float scale[3] = {1, 1, 1};
  float x() const { return position[0] / 64.0f; }
  float y() const { return position[1] / 64.0f; }
  float z() const { return position[2] / 64.0f; }
};

class TransformsReader {
 public:
  // Applies one frame; what is wrong when it is malformed.
  Result<void> Apply(const std::string& frame) {
    size_t at = 0;
    // The readers below don't check bounds, so each read needs a need() check first.
    auto need = [&](size_t n) { return at + n <= frame.size(); };
    auto u8 = [&] { return static_cast<uint8_t>(frame[at++]); };
    auto u16 = [&] {
      // Reads the low byte in its own statement, because the operands of | have no fixed
      // evaluation order.
      const uint16_t lo = u8();
      return static_cast<uint16_t>(lo | (u8() << 8));
    };
    auto u32 = [&] {
      const uint32_t lo = u16();
      return lo | (static_cast<uint32_t>(u16()) << 16);
    };
    if (!need(8) || u8() != 0x54 || u8() != 1) return Fail("bad header");
    u16();
    seq = u32();
    uint32_t id = 0;
    while (at < frame.size()) {
      uint32_t gap = 0;
      for (int shift = 0;; shift += 7) {
        // Allows five bytes at most, with shifts 0 to 28. For example, 0x85 0x01 gives 5 + (1 <<
        // 7) = 133.
        if (!need(1) || shift > 28) return Fail("bad id");
        const uint8_t b = u8();
        gap |= static_cast<uint32_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) break;
      }
      // Ids are running sums that restart from 0 in each frame: gaps 3 and 2 name objects 3 and 5.
      id += gap;
      if (!need(1)) return Fail("no flags");
      const uint8_t flags = u8();
      // An id seen for the first time starts from the defaults.
      ReadTransform& t = objects[id];
      if (flags & 1) {
        if (!need(3)) return Fail("short delta");
        // Signed bytes in 1/64 units: 0xff moves the object back by 1/64.
        for (int32_t& p : t.position) p += static_cast<int8_t>(u8());
      }
      if (flags & 2) {
        if (!need(12)) return Fail("short position");
        for (int32_t& p : t.position) p = static_cast<int32_t>(u32());
      }
      if (flags & 4) {
        if (!need(2)) return Fail("short yaw");
        t.yawOnly = true;
        // A full turn is 65536 steps, so 16384 reads as 90 degrees.
        t.yawDegrees = u16() * 360.0f / 65536.0f;
      }
      if (flags & 8) {
        if (!need(8)) return Fail("short rotation");
        t.yawOnly = false;
        for (float& q : t.quaternion) q = static_cast<int16_t>(u16()) / 32767.0f;
      }
      if (flags & 16) {
        if (!need(12)) return Fail("short scale");
        for (float& s : t.scale) {
          const uint32_t bits = u32();
          std::memcpy(&s, &bits, sizeof s);
        }
      }
      ++entries;
    }
    return {};
  }

  std::map<uint32_t, ReadTransform> objects;
  uint32_t seq = 0;
  // Counts entries over all frames applied, not just the latest.
  int64_t entries = 0;

 private:
  static LoadError Fail(const char* what) { return {"", "", what}; }
};

// For ASSERT_TRUE: the frame applied, or what is wrong with it.
inline ::testing::AssertionResult Applies(TransformsReader& reader, const std::string& frame) {
  const Result<void> applied = reader.Apply(frame);
  if (applied) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << applied.error().ToString();
}

}  // namespace fg::testing
