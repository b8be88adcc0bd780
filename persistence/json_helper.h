#pragma once
// Tolerant reading of JSON values. A node's text is a string's characters or a number's or
// boolean's written form; null, arrays and objects have none ("").
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/resources/fields.h"

namespace fg {

// A data table or a value in it that cannot be read.
class DataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonHelper {
 public:
  // The node's text as a number, 0 when it is not one.
  static int32_t IntParse(const nlohmann::json& node);
  static float FloatParse(const nlohmann::json& node);
  static int64_t LongParse(const nlohmann::json& node);
  // Whether the text is well-formed JSON.
  static bool IsJson(std::string_view json);

  // A record (a type with VisitFields) from JSON: members by field name, missing ones keep
  // their defaults, others are ignored. DataFormatError when the text is not JSON or a member
  // has the wrong kind of value. Handles cannot be read and stay null.
  template <typename T>
  requires HasFields<T> T JsonToClass(std::string_view vJsonStr)
  const {
    T obj{};
    ReadFields(vJsonStr, [&](FieldVisitor& v) { obj.VisitFields(v); });
    return obj;
  }
  // JSON of every field of the record (vectors and colours as arrays, handles as null).
  template <typename T>
  requires HasFields<T> std::string ClassToJson(const T& vJsonObj)
  const {
    T copy = vJsonObj;
    return WriteFields([&](FieldVisitor& v) { copy.VisitFields(v); });
  }

  static std::string NodeText(const nlohmann::json& node);
  // Strict parses of a text (blanks around and a leading sign allowed); nothing when the text
  // is not such a number or does not fit.
  static std::optional<int32_t> ParseInt(std::string_view text);
  static std::optional<int64_t> ParseLong(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

 private:
  using Visit = std::function<void(FieldVisitor&)>;
  static void ReadFields(std::string_view json, const Visit& visit);
  static std::string WriteFields(const Visit& visit);
};

}  // namespace fg
