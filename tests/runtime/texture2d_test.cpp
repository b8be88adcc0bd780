#include <gtest/gtest.h>

#include "runtime/image/texture2d.h"

namespace fg {
namespace {

TEST(Texture2D, PngRoundTripKeepsBytesExactlyAndBottomRowFirst) {
  // Half-transparent and odd values must come back unchanged: no colour conversion.
  Texture2D tex(3, 2);
  tex.SetPixelAt(0, 0, {0, 255, 0, 255});
  tex.SetPixelAt(2, 0, {148, 172, 0, 200});
  tex.SetPixelAt(1, 1, {255, 255, 255, 1});
  auto back = Texture2D::DecodePng(tex.EncodePng());
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->pixels(), tex.pixels());
  EXPECT_EQ(back->PixelAt(2, 0), (Rgba8{148, 172, 0, 200}));
}

TEST(Texture2D, DamagedOrMissingFilesSayWhatIsWrong) {
  const auto missing = Texture2D::LoadPng("/nonexistent/level9.png");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().ToString().find("/nonexistent/level9.png"), std::string::npos);

  std::vector<uint8_t> png = Texture2D(4, 4).EncodePng();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  const auto cut = Texture2D::DecodePng(truncated);
  ASSERT_FALSE(cut);
  EXPECT_NE(cut.error().message.find("PNG"), std::string::npos);
  png[png.size() / 2] ^= 0xff;  // a flipped byte inside the data fails its checksum
  EXPECT_FALSE(Texture2D::DecodePng(png));
  EXPECT_FALSE(Texture2D::DecodePng({'n', 'o', 't'}));
}

// A PNG file of an 8-bit RGBA image whose header claims `w` x `h` pixels, with one small
// compressed row of data.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = Texture2D(1, 1).EncodePng();
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put32(16, w);  // IHDR data follows the 8-byte signature and the chunk's length and type
  put32(20, h);
  uint32_t crc = 0xffffffffu;  // the IHDR checksum covers its type and data (bytes 12 to 28)
  for (size_t i = 12; i < 29; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  put32(29, ~crc);
  return png;
}

TEST(Texture2D, HeadersBeyondTheLimitsAreRefusedBeforeDecoding) {
  const struct {
    uint32_t w, h;
    const char* error;
  } cases[] = {
      {16384, 16384, "image of 16384 x 16384 pixels, larger than the largest read (4096 x 4096)"},
      {4097, 1, "image of 4097 x 1 pixels, larger than the largest read"},
      {1, 4097, "image of 1 x 4097 pixels, larger than the largest read"},
      // Within the limits, but no file this short can hold so many pixels.
      {4096, 4096, "its header claims 4096 x 4096 pixels, more than its"},
  };
  for (const auto& c : cases) {
    const auto refused = Texture2D::DecodePng(PngClaiming(c.w, c.h));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().message.find(c.error), std::string::npos) << refused.error().message;
  }
  const auto one = Texture2D::DecodePng(PngClaiming(1, 1));
  EXPECT_TRUE(one) << one.error().message;  // the checksum is right
}

}  // namespace
}  // namespace fg
