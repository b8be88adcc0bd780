/*
 * Turns one text message from a page into a PageMessage, or into a refusal that says what is wrong
 * with it. ParsePageMessage checks from the outside in: size, JSON syntax, the type field, the
 * exact set of keys for that type, then the values. The first check that fails ends the parse, so
 * a refusal names one problem even if the text has several. The helpers build the refusal texts
 * and check keys, coordinates and button id characters; nothing here keeps state between calls.
 */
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

// A refusal: its text says which part of the message is wrong.
LoadError Refused(std::string message) { return {"", "", std::move(message)}; }

// `object` has exactly the keys `keys`; else the reason.
Result<void> ExactFields(const nlohmann::json& object, std::string_view type,
                         std::initializer_list<const char*> keys) {
  for (const char* key : keys)
    if (!object.contains(key)) return Refused(std::string(type) + ": missing field '" + key + "'");
  // With all the keys present, an equal count means there are no extra ones, so the search for an
  // unknown key runs only when there is one to name.
  if (object.size() != keys.size()) {
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (const char* k : keys) known = known || key == k;
      if (!known) return Refused(std::string(type) + ": unknown field '" + Quoted(key) + "'");
    }
  }
  return {};
}

Result<float> Coordinate(const nlohmann::json& value, const char* name, float max) {
  if (!value.is_number()) return Refused(std::string("pointer: ") + name + " is not a number");
  const double v = value.get<double>();
  // Both ends are allowed: with a max of 1080, 1080 passes and 1080.5 is refused.
  if (!std::isfinite(v) || v < 0.0 || v > max)
    return Refused(std::string("pointer: ") + name + " out of range 0.." +
                   std::to_string(static_cast<int>(max)));
  return static_cast<float>(v);
}

bool ButtonIdChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

Result<PageMessage> ParsePageMessage(std::string_view text) {
  if (text.size() > PageMessage::kMaxBytes) {
    return Refused("message of " + std::to_string(text.size()) + " bytes, over the limit of " +
                   std::to_string(PageMessage::kMaxBytes));
  }
  // The false turns parse exceptions off; bad text comes back as a discarded value instead.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    return Refused("not JSON");
  }
  if (!json.is_object()) {
    return Refused("not a JSON object");
  }
  const auto type = json.find("type");
  if (type == json.end() || !type->is_string()) {
    return Refused("no string field 'type'");
  }
  const std::string& name = type->get_ref<const std::string&>();
  PageMessage m;
  if (name == "pointer") {
    if (auto fields = ExactFields(json, name, {"type", "phase", "x", "y"}); !fields)
      return fields.error();
    // ExactFields has to run first: operator[] on a const JSON object needs the key to exist.
    const nlohmann::json& phase = json["phase"];
    // A phase that is not a string equals none of the three names and is refused as well.
    if (phase == "down") m.phase = PageMessage::Phase::down;
    else if (phase == "move") m.phase = PageMessage::Phase::move;
    else if (phase == "up") m.phase = PageMessage::Phase::up;
    else {
      return Refused("pointer: phase is not \"down\", \"move\" or \"up\"");
    }
    const auto x = Coordinate(json["x"], "x", static_cast<float>(Screen::width));
    if (!x) return x.error();
    const auto y = Coordinate(json["y"], "y", static_cast<float>(Screen::height));
    if (!y) return y.error();
    m.at = {*x, *y};
    m.type = PageMessage::Type::pointer;
    return m;
  }
  if (name == "tap") {
    if (auto fields = ExactFields(json, name, {"type", "button"}); !fields) return fields.error();
    const nlohmann::json& button = json["button"];
    if (!button.is_string()) {
      return Refused("tap: button is not a string");
    }
    const std::string& id = button.get_ref<const std::string&>();
    if (id.empty() || id.size() > PageMessage::kMaxButtonId) {
      return Refused("tap: button id of " + std::to_string(id.size()) + " characters (1.." +
                     std::to_string(PageMessage::kMaxButtonId) + ")");
    }
    for (char c : id)
      if (!ButtonIdChar(c)) {
        return Refused("tap: button id holds a character other than letters, digits and '-'");
      }
    m.type = PageMessage::Type::tap;
    m.button = id;
    return m;
  }
  if (name == "mute") {
    if (auto fields = ExactFields(json, name, {"type", "on"}); !fields) return fields.error();
    if (!json["on"].is_boolean()) {
      return Refused("mute: on is not true or false");
    }
    m.type = PageMessage::Type::mute;
    m.on = json["on"].get<bool>();
    return m;
  }
  if (name == "takeOver") {
    if (auto fields = ExactFields(json, name, {"type"}); !fields) return fields.error();
    m.type = PageMessage::Type::takeOver;
    return m;
  }
  return Refused("unknown message type '" + Quoted(name) + "'");
}

}  // namespace fg
