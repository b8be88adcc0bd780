#pragma once
// An RGBA image held as bytes, rows from the bottom up (row 0 is the image's last row in the
// file), as the level builder walks it. PNG files are decoded exactly: no gamma or colour
// conversion, palette and transparency chunks expanded to RGBA.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/color.h"
#include "runtime/resources/load_result.h"

namespace fg {

class Texture2D {
 public:
  // The largest image read, in pixels per side (64 MiB as RGBA). A larger header is refused
  // before anything is allocated for it, as is one that claims more pixels than the file's
  // bytes can hold compressed.
  static constexpr int32_t kMaxSide = 4096;
  static constexpr size_t kMaxFileBytes = 64u << 20;  // a PNG file, before it is read

  Texture2D() = default;
  // A width × height image; `pixels` bottom row first, or all transparent when empty.
  Texture2D(int32_t width, int32_t height, std::vector<Rgba8> pixels = {});

  // Decodes PNG bytes, or says why not.
  static Result<Texture2D> DecodePng(const std::vector<uint8_t>& bytes);
  // Reads a PNG file; the error's message names the file.
  static Result<Texture2D> LoadPng(const std::string& path);

  // PNG bytes of the image (8-bit RGBA).
  std::vector<uint8_t> EncodePng() const;
  Result<void> SavePng(const std::string& path) const;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  Rgba8 PixelAt(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixelAt(int32_t x, int32_t y, Rgba8 c) {
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
  }
  Color GetPixel(int32_t x, int32_t y) const { return PixelAt(x, y).ToColor(); }
  std::vector<Color> GetPixels() const;

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace fg
