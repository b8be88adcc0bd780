/*
 * Turns the bytes of a JSON file into a flat table of strings, booleans and numbers, or into an
 * error naming the file and, where there is one, the key. Parse checks size and nesting before the
 * parser runs, then takes all keys or none. GetString reads the table later and reports a wrong
 * type instead of converting it.
 */
#include "runtime/services/remote_config.h"

#include <nlohmann/json.hpp>

namespace fg {
namespace {

// Deepest nesting of arrays and objects, counted without parsing (strings skipped), so a file
// of a million brackets is refused before the parser sees it.
int32_t NestingDepth(std::string_view text) {
  // For [[1], {"a": "["}] the depth goes 1, 2, 1, 2, 1, 0 and the result is 2; the bracket in the
  // string does not count.
  int32_t depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // A stray closing bracket takes the depth below zero; the parser refuses such text
      // afterwards.
      --depth;
    }
  }
  return deepest;
}

const char* KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "true or false";
    case nlohmann::json::value_t::null:
      return "null";
    // The library's signed, unsigned and floating number types all arrive here.
    default:
      return "a number";
  }
}

}  // namespace

Result<RemoteConfig> RemoteConfig::Parse(std::string_view bytes, const std::string& file) {
  auto fail = [&](std::string field, std::string message) {
    return LoadError{file, std::move(field), std::move(message)};
  };
  if (bytes.size() > kMaxFileBytes)
    return fail("", "larger than the limit of " + std::to_string(kMaxFileBytes >> 10) + " KiB");
  if (NestingDepth(bytes) > kMaxDepth)
    return fail("", "nested deeper than the limit of " + std::to_string(kMaxDepth) + " levels");
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number like 1e999
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error" becomes "parse error"; text without the tag
    // stays whole.
    const size_t tag_end = what.find("] ");  // drop the library's "[json.exception...]" prefix
    if (tag_end != std::string::npos) what = what.substr(tag_end + 2);
    return fail("", "not JSON: " + what);
  }
  if (!root.is_object())
    return fail("", std::string("expected an object of keys, found ") + KindOf(root));
  if (root.size() > kMaxKeys)
    return fail("", "more keys than the limit of " + std::to_string(kMaxKeys));
  RemoteConfig config;
  config.file_ = file;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const nlohmann::json& v = it.value();
    if (v.is_string()) {
      config.values_.emplace(it.key(), v.get<std::string>());
    } else if (v.is_boolean()) {
      config.values_.emplace(it.key(), v.get<bool>());
    } else if (v.is_number()) {
      // Numbers are all held as double, so whole numbers beyond 2^53 may be rounded.
      config.values_.emplace(it.key(), v.get<double>());
    } else {
      // One nested object, array or null refuses the whole file, so a caller never gets a partly
      // filled configuration.
      return fail(it.key(),
                  std::string("expected a string, number or true/false, found ") + KindOf(v));
    }
  }
  return config;
}

Result<std::string> RemoteConfig::GetString(const std::string& key,
                                            const std::string& fallback) const {
  auto it = values_.find(key);
  // An absent key is a success carrying the fallback; an error means the key exists with another
  // type. A number 5 is therefore an error, not "5".
  if (it == values_.end()) return fallback;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return LoadError{file_, key,
                   std::string("expected a string, found ") +
                       (std::holds_alternative<bool>(it->second) ? "true or false" : "a number")};
}

}  // namespace fg
