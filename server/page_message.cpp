#include "server/page_message.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "runtime/ui/screen.h"

namespace fg {
namespace {

// At most 32 characters of outside text for a reason, printable ASCII only.
std::string Quoted(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 32)) out += c >= 0x20 && c < 0x7f ? c : '?';
  return out;
}

// True when `object` has exactly the keys `keys`; else the reason.
bool ExactFields(const nlohmann::json& object, std::string_view type,
                 std::initializer_list<const char*> keys, std::string* error) {
  for (const char* key : keys)
    if (!object.contains(key)) {
      *error = std::string(type) + ": missing field '" + key + "'";
      return false;
    }
  if (object.size() != keys.size()) {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) {
        *error = std::string(type) + ": unknown field '" + Quoted(key) + "'";
        return false;
      }
    }
  }
  return true;
}

bool Coordinate(const nlohmann::json& value, const char* name, float max, float* out,
                std::string* error) {
  if (!value.is_number()) {
    *error = std::string("pointer: ") + name + " is not a number";
    return false;
  }
  const double v = value.get<double>();
  if (!std::isfinite(v) || v < 0.0 || v > max) {
    *error = std::string("pointer: ") + name + " out of range 0.." +
             std::to_string(static_cast<int>(max));
    return false;
  }
  *out = static_cast<float>(v);
  return true;
}

bool ButtonIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

std::optional<PageMessage> ParsePageMessage(std::string_view text, std::string* error) {
  if (text.size() > PageMessage::kMaxBytes) {
    *error = "message of " + std::to_string(text.size()) + " bytes, over the limit of " +
             std::to_string(PageMessage::kMaxBytes);
    return std::nullopt;
  }
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    *error = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    *error = "not a JSON object";
    return std::nullopt;
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    *error = "no string field 'type'";
    return std::nullopt;
  }
  const std::string& name = type->get_ref<const std::string&>();
  PageMessage m;
  if (name == "pointer") {
    if (!ExactFields(json, name, {"type", "phase", "x", "y"}, error)) return std::nullopt;
    const nlohmann::json& phase = json["phase"];
    if (phase == "down") m.phase = PageMessage::Phase::down;
    else if (phase == "move") m.phase = PageMessage::Phase::move;
    else if (phase == "up") m.phase = PageMessage::Phase::up;
    else {
      *error = "pointer: phase is not \"down\", \"move\" or \"up\"";
      return std::nullopt;
    }
    if (!Coordinate(json["x"], "x", static_cast<float>(Screen::width), &m.at.x, error) ||
        !Coordinate(json["y"], "y", static_cast<float>(Screen::height), &m.at.y, error))
      return std::nullopt;
    m.type = PageMessage::Type::pointer;
    return m;
  }
  if (name == "tap") {
    if (!ExactFields(json, name, {"type", "button"}, error)) return std::nullopt;
    const nlohmann::json& button = json["button"];
    if (!button.is_string()) {
      *error = "tap: button is not a string";
      return std::nullopt;
    }
    const std::string& id = button.get_ref<const std::string&>();
    if (id.empty() || id.size() > PageMessage::kMaxButtonId) {
      *error = "tap: button id of " + std::to_string(id.size()) + " characters (1.." +
               std::to_string(PageMessage::kMaxButtonId) + ")";
      return std::nullopt;
    }
    for (char c : id)
      if (!ButtonIdChar(c)) {
        *error = "tap: button id holds a character other than letters, digits and '-'";
        return std::nullopt;
      }
    m.type = PageMessage::Type::tap;
    m.button = id;
    return m;
  }
  if (name == "mute") {
    if (!ExactFields(json, name, {"type", "on"}, error)) return std::nullopt;
    if (!json["on"].is_boolean()) {
      *error = "mute: on is not true or false";
      return std::nullopt;
    }
    m.type = PageMessage::Type::mute;
    m.on = json["on"].get<bool>();
    return m;
  }
  if (name == "takeOver") {
    if (!ExactFields(json, name, {"type"}, error)) return std::nullopt;
    m.type = PageMessage::Type::takeOver;
    return m;
  }
  *error = "unknown message type '" + Quoted(name) + "'";
  return std::nullopt;
}

}  // namespace fg
