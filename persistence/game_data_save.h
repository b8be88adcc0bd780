#pragma once
// Typed values over the preference store. The key layout is a stored format that later
// builds must keep reading (K is the caller's key, i an element index in decimal):
//   bool          string K+"Bool": "True" or "False"
//   int / float / string         K
//   int array     ints K+"IntArray"+i, then the count as int K+"IntArray"
//   float array   floats K+"FloatArray"+i, count as int K+"FloatArray"
//   string array  strings K+"StringArray"+i, count as int K+"StringArray"
//   2-vector      floats K+"Vector2X", K+"Vector2Y"
//   3-vector      floats K+"Vector3X", K+"Vector3Y", K+"Vector3Z"
//   rotation      floats K+"QuaternionX", ...Y, ...Z, ...W
// Writing a shorter array leaves the longer one's tail behind, unread. Reading an array with
// a missing or zero count gives ONE default element, not an empty array.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/quaternion.h"
#include "runtime/core/vector2.h"
#include "runtime/core/vector3.h"

namespace fg {

class GameDataSave {
 public:
  // A bool under K is stored as the string K+kBoolSuffix.
  static constexpr const char* kBoolSuffix = "Bool";

  static void SetBool(std::string_view key, bool value);
  // Case-insensitive "true" / "false", blanks around ignored; anything else is false.
  static bool GetBool(std::string_view key);
  // The text of a stored bool as GetBool reads it: true with `*value` set for a "true" or
  // "false" (any case, blanks around), false for any other text.
  static bool ParseBool(std::string_view text, bool* value);

  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key);
  static void SetInt(std::string_view key, int32_t value);
  static int32_t GetInt(std::string_view key, int32_t vDef = 0);

  static void SetIntArray(std::string_view key, const std::vector<int32_t>& value);
  static std::vector<int32_t> GetIntArray(std::string_view key);
  static void SetFloatArray(std::string_view key, const std::vector<float>& value);
  static std::vector<float> GetFloatArray(std::string_view key);
  static void SetStringArray(std::string_view key, const std::vector<std::string>& value);
  // A missing or zero count gives one empty string; missing elements read as "".
  static std::vector<std::string> GetStringArray(std::string_view key);

  static void SetVector2(std::string_view key, Vector2 value);
  static Vector2 GetVector2(std::string_view key);
  static void SetVector3(std::string_view key, Vector3 value);
  static Vector3 GetVector3(std::string_view key);
  static void SetQuaternion(std::string_view key, Quaternion value);
  // A rotation never saved reads (0, 0, 0, 0), not the identity.
  static Quaternion GetQuaternion(std::string_view key);
};

}  // namespace fg
