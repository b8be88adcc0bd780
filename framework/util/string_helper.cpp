/*
 * Decodes byte buffers into UTF-8 text and reads numbers, number lists and numbered placeholders
 * out of strings. A byte order mark picks the decoder, and the decoders replace malformed input
 * with U+FFFD instead of failing. Number parsing is equally tolerant: single values and list
 * elements go through the same routine, which gives 0 for text it cannot read in full.
 */
#include "framework/util/string_helper.h"

#include <charconv>

namespace fg {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates and values past the Unicode limit have no valid UTF-8 form, so they are replaced
  // before the length is chosen.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC takes this branch: its top 4 bits give E2, the middle 6 give 82 and the low 6 give
    // AC.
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

// Copies well-formed UTF-8 and replaces each malformed sequence by U+FFFD.
std::string DecodeUtf8(const uint8_t* p, size_t n) {
  std::string out;
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const uint8_t lead = p[i];
    size_t len;
    char32_t cp, min;
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      // `min` is the smallest code point that needs this length. It exposes overlong forms: C0 80
      // decodes to 0, below 0x80, and is rejected.
      len = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      len = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
      AppendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    // `k` counts the bytes accepted so far and stops at the first one that is not a continuation
    // byte, or at the end of the input.
    size_t k = 1;
    for (; k < len && i + k < n && (p[i + k] & 0xC0) == 0x80; ++k)
      cp = (cp << 6) | (p[i + k] & 0x3F);
    if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      AppendUtf8(out, kReplacement);
      // Skips only the accepted bytes, so the one that broke the sequence is read again as a lead:
      // E2 82 41 gives one U+FFFD and then "A".
      i += k;
      continue;
    }
    AppendUtf8(out, cp);
    i += len;
  }
  return out;
}

std::string DecodeUtf16(const uint8_t* p, size_t n, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> char32_t {
    return bigEndian ? (p[i] << 8) | p[i + 1] : p[i] | (p[i + 1] << 8);
  };
  size_t i = 0;
  for (; i + 1 < n; i += 2) {
    char32_t u = unit(i);
    // A high surrogate is paired only when a whole second unit remains to be read.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step this passes both units of the pair.
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
  }
  if (i < n) AppendUtf8(out, kReplacement);  // odd trailing byte
  return out;
}

std::string DecodeUtf32(const uint8_t* p, size_t n, bool bigEndian) {
  std::string out;
  size_t i = 0;
  for (; i + 3 < n; i += 4) {
    // The byte shifted by 24 is widened to char32_t first, because as a promoted int a value of
    // 0x80 or more would reach the sign bit.
    const char32_t cp =
        bigEndian ? (char32_t(p[i]) << 24) | (p[i + 1] << 16) | (p[i + 2] << 8) | p[i + 3]
                  : p[i] | (p[i + 1] << 8) | (p[i + 2] << 16) | (char32_t(p[i + 3]) << 24);
    AppendUtf8(out, cp);
  }
  // One to three leftover bytes give a single U+FFFD.
  if (i < n) AppendUtf8(out, kReplacement);
  return out;
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // The result still points into the caller's text, so it must not outlive it.
  return s;
}

// The whole text as a number of type T, or 0.
template <typename T>
T ParseOrZero(std::string_view s) {
  s = Trim(s);
  // from_chars takes a minus but not a plus.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  T value{};
  const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
  // Parsing must use up the whole text: "12abc", "3.5" read as an integer and a number out of
  // range all give 0. Callers therefore cannot tell a failure from a real 0.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return T{};
  return value;
}

template <typename T>
std::vector<T> ReadArray(std::string_view str, char split) {
  std::vector<T> out;
  if (str.empty()) return out;
  size_t start = 0;
  for (size_t at; (at = str.find(split, start)) != std::string_view::npos; start = at + 1)
    out.push_back(ParseOrZero<T>(str.substr(start, at - start)));
  // The piece after the last separator counts even when empty, which keeps positions aligned:
  // "1,,3" gives 1, 0, 3 and "1," gives 1, 0. Only an empty string gives no elements.
  out.push_back(ParseOrZero<T>(str.substr(start)));
  return out;
}

}  // namespace

std::string StringHelper::ReadFromBytes(const std::vector<uint8_t>& bytes) {
  const uint8_t* p = bytes.data();
  const size_t n = bytes.size();
  auto starts = [&](std::initializer_list<uint8_t> bom) {
    // Checking the length first keeps the comparison inside the buffer and the subtractions below
    // from wrapping around.
    if (n < bom.size()) return false;
    size_t i = 0;
    for (uint8_t b : bom)
      if (p[i++] != b) return false;
    return true;
  };
  // UTF-32 LE is checked before UTF-16 LE: its mark begins with the same two bytes.
  if (starts({0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(p + 4, n - 4, false);
  if (starts({0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(p + 4, n - 4, true);
  if (starts({0xFF, 0xFE})) return DecodeUtf16(p + 2, n - 2, false);
  if (starts({0xFE, 0xFF})) return DecodeUtf16(p + 2, n - 2, true);
  if (starts({0xEF, 0xBB, 0xBF})) return DecodeUtf8(p + 3, n - 3);
  return DecodeUtf8(p, n);
}

std::vector<int32_t> StringHelper::ReadIntArrayFromString(std::string_view str, char split) {
  return ReadArray<int32_t>(str, split);
}

std::vector<float> StringHelper::ReadFloatArrayFromString(std::string_view str, char split) {
  return ReadArray<float>(str, split);
}

int32_t StringHelper::IntParse(std::string_view strValue) { return ParseOrZero<int32_t>(strValue); }

float StringHelper::FloatParse(std::string_view strValue) { return ParseOrZero<float>(strValue); }

int32_t StringHelper::getAsc(std::string_view s) {
  if (s.empty()) return -1;
  const auto c = static_cast<uint8_t>(s[0]);
  // Looks at the first byte only; a non-ASCII one gives 63, the code of the "?" that AscToString
  // returns for codes outside 0 to 127.
  return c < 0x80 ? c : 63;
}

std::string StringHelper::AscToString(int32_t asciiCode) {
  if (asciiCode < 0 || asciiCode > 127) return "?";
  return std::string(1, static_cast<char>(asciiCode));
}

std::string StringHelper::GenerateCompleteDescription(std::string str,
                                                      const std::vector<std::string>& parameter) {
  for (size_t i = 1; i <= parameter.size(); ++i) {
    const std::string& value = parameter[i - 1];
    // A parameter of "0" leaves its placeholder standing in the text.
    if (value == "0") continue;
    const std::string placeholder = std::to_string(i) + "%";
    // Parameters count from 1 and the percent sign is replaced too: "Deal 1% in 2% s" with "50"
    // and "3" becomes "Deal 50 in 3 s". Stepping over the inserted value keeps a value that
    // contains its own placeholder from being replaced endlessly.
    for (size_t at = 0; (at = str.find(placeholder, at)) != std::string::npos; at += value.size())
      str.replace(at, placeholder.size(), value);
  }
  return str;
}

}  // namespace fg
