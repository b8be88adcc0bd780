/*
 * Turns visited fields into a JSON tree, using a stack of pointers to the containers still open.
 * Put adds each value to the top one; lists and records push the container Put has just made and
 * pop it when they end. A pointer on the stack stays good because its parent gains no member while
 * the child is open.
 */
#include "runtime/resources/json_field_writer.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace fg {

nlohmann::ordered_json JsonNumber(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  *end = '\0';
  // Read back as a double: widening 0.7f directly would give 0.699999988..., while the text "0.7"
  // gives the double that prints as 0.7.
  return std::strtod(buf, nullptr);
}

void JsonFieldWriter::Field(std::string_view name, bool& v) { Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, int32_t& v) { Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, int64_t& v) { Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, float& v) { Put(name, JsonNumber(v)); }
void JsonFieldWriter::Field(std::string_view name, double& v) { Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, std::string& v) { Put(name, v); }
void JsonFieldWriter::Field(std::string_view name, RefField&) { Put(name, nullptr); }

void JsonFieldWriter::Field(std::string_view name, Vector2& v) {
  Put(name, Json::array({JsonNumber(v.x), JsonNumber(v.y)}));
}

void JsonFieldWriter::Field(std::string_view name, Vector3& v) {
  Put(name, Json::array({JsonNumber(v.x), JsonNumber(v.y), JsonNumber(v.z)}));
}

void JsonFieldWriter::Field(std::string_view name, Quaternion& v) {
  Put(name, Json::array({JsonNumber(v.x), JsonNumber(v.y), JsonNumber(v.z), JsonNumber(v.w)}));
}

void JsonFieldWriter::Field(std::string_view name, Color& v) {
  Put(name, Json::array({JsonNumber(v.r), JsonNumber(v.g), JsonNumber(v.b), JsonNumber(v.a)}));
}

void JsonFieldWriter::List(std::string_view name, ListField& list) {
  open_.push_back(&Put(name, Json::array()));
  for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
  open_.pop_back();
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
  open_.push_back(&Put(name, Json::object()));
  return true;
}

// A name visited twice overwrites its first value in place. The returned reference holds until the
// container next grows.
JsonFieldWriter::Json& JsonFieldWriter::Put(std::string_view name, Json value) {
  Json& into = *open_.back();
  if (name.empty()) {
    into.push_back(std::move(value));
    return into.back();
  }
  Json& slot = into[std::string(name)];
  slot = std::move(value);
  return slot;
}

}  // namespace fg
