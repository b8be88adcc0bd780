/*
 * Converts between PNG bytes and an in-memory RGBA image through libspng. Decoding checks the
 * header's size against fixed limits and against the input's length before it allocates pixels,
 * then flips the rows to bottom first; encoding flips them back. The file functions wrap the byte
 * functions and put the path in their messages. Failures travel as a LoadError, except in
 * EncodePng, which signals one with an empty vector.
 */
#include "runtime/image/texture2d.h"

#include <spng.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "runtime/resources/bounded_file.h"

namespace fg {
namespace {
// Lets unique_ptr free the context on every return path, including the many early failures in
// decoding.
struct CtxDeleter {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;
// Deflate never packs more than 1032 bytes into one.
constexpr uint64_t kMaxDeflateRatio = 1032;
// Ancillary chunks (text, colour profiles) are skipped, but spng holds them while it reads.
constexpr size_t kMaxChunkBytes = 1 << 20;
constexpr size_t kMaxChunkCache = 8 << 20;

// Bytes of one row of the image as stored, before compression and without its filter byte.
uint64_t StoredRowBytes(const spng_ihdr& ihdr) {
  // Greyscale and palette images both store one sample per pixel, so they keep this default.
  int channels = 1;
  switch (ihdr.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR:
      channels = 3;
      break;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
      channels = 2;
      break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
      channels = 4;
      break;
    default:
      break;
  }
  // Rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2. The 64-bit width keeps the
  // product from overflowing before the caller has limited the size.
  return (uint64_t{ihdr.width} * channels * ihdr.bit_depth + 7) / 8;
}

std::string Size(uint32_t w, uint32_t h) { return std::to_string(w) + " x " + std::to_string(h); }
}  // namespace

Texture2D::Texture2D(int32_t width, int32_t height, std::vector<Rgba8> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Pads or cuts the pixels to exactly width × height, which the unchecked indexing in PixelAt and
  // SetPixelAt relies on.
  pixels_.resize(static_cast<size_t>(width) * height);
}

Result<Texture2D> Texture2D::DecodePng(const std::vector<uint8_t>& bytes) {
  auto fail = [](std::string why) { return LoadError{"", "", std::move(why)}; };
  Ctx ctx(spng_ctx_new(0));
  if (!ctx) return fail("out of memory");
  // Set before any chunk is read, so the limits already hold while the header is fetched.
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache);
  // A checksum mismatch is an error in critical and ancillary chunks alike.
  spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
  if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size()))
    return fail(std::string("not a PNG image: ") + spng_strerror(e));
  spng_ihdr ihdr{};
  if (int e = spng_get_ihdr(ctx.get(), &ihdr))
    return fail(std::string("not a PNG image: ") + spng_strerror(e));
  constexpr auto kMax = static_cast<uint32_t>(kMaxSide);
  if (ihdr.width > kMax || ihdr.height > kMax)
    return fail("image of " + Size(ihdr.width, ihdr.height) +
                " pixels, larger than the largest read (" + Size(kMax, kMax) + ")");
  // Even perfect compression needs this many bytes. For 4096 x 4096 in 8-bit RGBA, 16384 * 4096 /
  // 1032 is 65027, so a shorter input is refused. Leaving out filter bytes and rounding down keep
  // the test lenient, so it can't reject a genuine image.
  if (StoredRowBytes(ihdr) * ihdr.height / kMaxDeflateRatio > bytes.size())
    return fail("damaged PNG image: its header claims " + Size(ihdr.width, ihdr.height) +
                " pixels, more than its " + std::to_string(bytes.size()) + " bytes can hold");
  size_t size = 0;
  if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size))
    return fail(std::string("damaged PNG image: ") + spng_strerror(e));
  std::vector<uint8_t> rgba(size);
  // SPNG_DECODE_TRNS applies the transparency chunk; without it such pixels would come out opaque.
  if (int e =
          spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
    return fail(std::string("damaged PNG image: ") + spng_strerror(e));

  const auto w = static_cast<int32_t>(ihdr.width);
  const auto h = static_cast<int32_t>(ihdr.height);
  std::vector<Rgba8> pixels(static_cast<size_t>(w) * h);
  // The file stores the top row first; we keep the bottom row first.
  for (int32_t row = 0; row < h; ++row) {
    // With h = 3, row 0 copies source row 2 and row 2 copies source row 0. The copy treats an
    // Rgba8 as four bytes in RGBA order.
    const uint8_t* src = rgba.data() + static_cast<size_t>(h - 1 - row) * w * 4;
    std::memcpy(&pixels[static_cast<size_t>(row) * w], src, static_cast<size_t>(w) * 4);
  }
  return Texture2D(w, h, std::move(pixels));
}

Result<Texture2D> Texture2D::LoadPng(const std::string& path) {
  const auto file = ReadBoundedFile(path, kMaxFileBytes);
  if (!file) return LoadError{"", "", "image file '" + path + "' " + file.error().message};
  auto tex = DecodePng(std::vector<uint8_t>(file->begin(), file->end()));
  // DecodePng knows no path, so it is added to the message here.
  if (!tex) return LoadError{"", "", "image file '" + path + "': " + tex.error().message};
  return tex;
}

// Returns an empty vector when encoding fails; callers must test for that.
std::vector<uint8_t> Texture2D::EncodePng() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  for (int32_t row = 0; row < height_; ++row)
    std::memcpy(rgba.data() + static_cast<size_t>(height_ - 1 - row) * width_ * 4,
                &pixels_[static_cast<size_t>(row) * width_], static_cast<size_t>(width_) * 4);
  Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  // Without this option there would be no internal buffer for spng_get_png_buffer to hand over.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(width_);
  ihdr.height = static_cast<uint32_t>(height_);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(ctx.get(), &ihdr);
  if (spng_encode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE))
    return {};
  size_t len = 0;
  int err = 0;
  auto* buf = static_cast<uint8_t*>(spng_get_png_buffer(ctx.get(), &len, &err));
  if (!buf) return {};
  std::vector<uint8_t> out(buf, buf + len);
  // spng passes ownership of the buffer to the caller, and it came from malloc, hence free rather
  // than delete.
  free(buf);
  return out;
}

Result<void> Texture2D::SavePng(const std::string& path) const {
  std::vector<uint8_t> bytes = EncodePng();
  std::ofstream out(path, std::ios::binary);
  // A file that could not be opened leaves the stream failed, so write reports that as well and
  // one message covers each case.
  if (bytes.empty() || !out.write(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<std::streamsize>(bytes.size())))
    return LoadError{"", "", "cannot write image file '" + path + "'"};
  return {};
}

// Keeps the stored order, bottom row first, so pixel (x, y) is at y * width + x.
std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  out.reserve(pixels_.size());
  for (Rgba8 p : pixels_) out.push_back(p.ToColor());
  return out;
}

}  // namespace fg
