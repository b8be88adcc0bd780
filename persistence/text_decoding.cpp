/*
 * Turns the raw bytes of a text file into UTF-8. DecodeText picks the encoding from the leading
 * mark, the UTF-16 and UTF-32 loops assemble code points through Unit, and AppendUtf8 writes each
 * one out. Bytes taken as UTF-8 are copied without validation.
 */
#include "persistence/text_decoding.h"

#include <cstdint>

namespace fg {
namespace {

// Surrogates and values above 0x10FFFF become U+FFFD. U+20AC takes the three-byte branch and gives
// E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Code units of `width` bytes in the given order; a unit cut short at the end is dropped.
uint32_t Unit(std::string_view b, size_t at, size_t width, bool big) {
  uint32_t v = 0;
  for (size_t i = 0; i < width; ++i) {
    // Reads the most significant byte first in either order: little-endian 34 12 gives 0x1234.
    const auto byte = static_cast<uint8_t>(b[at + (big ? i : width - 1 - i)]);
    v = (v << 8) | byte;
  }
  return v;
}

std::string FromUtf16(std::string_view b, bool big) {
  std::string out;
  for (size_t i = 0; i + 1 < b.size(); i += 2) {
    uint32_t u = Unit(b, i, 2, big);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
      const uint32_t low = Unit(b, i + 2, 2, big);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired surrogate stays as it is
        // and AppendUtf8 replaces it.
        u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string FromUtf32(std::string_view b, bool big) {
  std::string out;
  for (size_t i = 0; i + 3 < b.size(); i += 4) AppendUtf8(out, Unit(b, i, 4, big));
  return out;
}

}  // namespace

std::string DecodeText(std::string_view b) {
  auto starts = [&](std::string_view mark) { return b.substr(0, mark.size()) == mark; };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) return std::string(b.substr(3));
  // Must be tested before the two-byte FF FE mark, which is a prefix of this one. The sv suffix
  // keeps the zero bytes in the literal.
  if (starts("\xFF\xFE\x00\x00"sv)) return FromUtf32(b.substr(4), false);
  if (starts("\x00\x00\xFE\xFF"sv)) return FromUtf32(b.substr(4), true);
  if (starts("\xFF\xFE"sv)) return FromUtf16(b.substr(2), false);
  if (starts("\xFE\xFF"sv)) return FromUtf16(b.substr(2), true);
  return std::string(b);
}

}  // namespace fg
