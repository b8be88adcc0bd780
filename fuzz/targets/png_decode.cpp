// PNG bytes, as a level image or a sprite file holds them: decoded, or refused with a reason.
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "runtime/image/texture2d.h"

FG_FUZZ_TARGET(png_decode) {
  using fg::Texture2D;
  const auto image = Texture2D::DecodePng(fg::fuzz::Bytes(data, size));
  if (!image) {
    FG_FUZZ_CHECK(!image.error().message.empty());
    return;
  }
  FG_FUZZ_CHECK(image->width() > 0 && image->width() <= Texture2D::kMaxSide);
  FG_FUZZ_CHECK(image->height() > 0 && image->height() <= Texture2D::kMaxSide);
  FG_FUZZ_CHECK(image->pixels().size() ==
                static_cast<size_t>(image->width()) * static_cast<size_t>(image->height()));
  // What was read is written and read back exactly.
  const auto again = Texture2D::DecodePng(image->EncodePng());
  FG_FUZZ_CHECK(again && again->pixels() == image->pixels());
}
