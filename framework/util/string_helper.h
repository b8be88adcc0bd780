#pragma once
// Text decoding, number parsing and placeholder filling.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fg {

class StringHelper {
 public:
  // The bytes as UTF-8 text: UTF-8 unless a byte-order mark names UTF-16 or UTF-32 (either
  // byte order). The mark is dropped; malformed sequences become U+FFFD.
  static std::string ReadFromBytes(const std::vector<uint8_t>& bytes);
  // str split at `split`, each part parsed (0 where it is not a number); an empty text gives
  // an empty array.
  static std::vector<int32_t> ReadIntArrayFromString(std::string_view str, char split);
  static std::vector<float> ReadFloatArrayFromString(std::string_view str, char split);
  // The number, or 0 when the text is not one. Blanks around it and a leading sign are allowed.
  static int32_t IntParse(std::string_view strValue);
  static float FloatParse(std::string_view strValue);
  // Exactly one character from "0" to "9".
  static bool isNum(std::string_view s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '9'; }
  // ASCII code of the first character; 63 ('?') for a non-ASCII one, -1 for an empty text.
  static int32_t getAsc(std::string_view s);
  // The one-character text of an ASCII code; "?" outside 0 to 127.
  static std::string AscToString(int32_t asciiCode);
  // Each "1%", "2%" ... in str replaced by parameter[0], parameter[1] ...; a parameter "0"
  // leaves its placeholder as it is.
  static std::string GenerateCompleteDescription(std::string str,
                                                 const std::vector<std::string>& parameter);
};

}  // namespace fg
