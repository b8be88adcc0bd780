#include <gtest/gtest.h>

#include "runtime/image/texture2d.h"

namespace fg {
namespace {

TEST(Texture2D, PngRoundTripKeepsBytesExactlyAndBottomRowFirst) {
  // Half-transparent and odd values must come back unchanged: no colour conversion.
  Texture2D tex(3, 2);
  tex.SetPixel32(0, 0, {0, 255, 0, 255});
  tex.SetPixel32(2, 0, {148, 172, 0, 200});
  tex.SetPixel32(1, 1, {255, 255, 255, 1});
  std::string error;
  auto back = Texture2D::DecodePng(tex.EncodePng(), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixels32(), tex.GetPixels32());
  EXPECT_EQ(back->GetPixel32(2, 0), (Color32{148, 172, 0, 200}));
}

TEST(Texture2D, DamagedOrMissingFilesSayWhatIsWrong) {
  std::string error;
  EXPECT_FALSE(Texture2D::LoadPng("/nonexistent/level9.png", &error));
  EXPECT_NE(error.find("/nonexistent/level9.png"), std::string::npos);

  std::vector<uint8_t> png = Texture2D(4, 4).EncodePng();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  EXPECT_FALSE(Texture2D::DecodePng(truncated, &error));
  EXPECT_NE(error.find("PNG"), std::string::npos);
  png[png.size() / 2] ^= 0xff;  // a flipped byte inside the data fails its checksum
  EXPECT_FALSE(Texture2D::DecodePng(png, &error));
  EXPECT_FALSE(Texture2D::DecodePng({'n', 'o', 't'}, &error));
}

}  // namespace
}  // namespace fg
