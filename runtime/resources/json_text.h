#pragma once
// JSON text read from outside (templates, scenes, data tables, records): parsed with a bound on
// nesting checked while it is read, before the deep part is built, and every error of the JSON
// library (syntax, a number too large for a double) given back as a value with the place it
// happened. Messages quote values through JsonExcerpt, never a whole tree.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace fg {

// The deepest nesting of arrays and objects a file may have.
inline constexpr size_t kMaxJsonDepth = 100;

struct JsonTextError {
  std::string field;    // where, as "objects[0].transform.position[2]"; empty: the whole text
  std::string message;  // without the library's "[json.exception...]" tag
};

// Fills `out` from the text; on failure leaves it null and says what and where. Linear in the
// text however many members an object has (the library's parser with a callback is not: it
// walks an object's members after each one that is an object or array).
std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::json& out,
                                           size_t max_depth = kMaxJsonDepth);
std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::ordered_json& out,
                                           size_t max_depth = kMaxJsonDepth);

// At most about maxChars characters of the value as JSON, "..." when cut. Costs what it prints,
// however large or deep the value.
std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars = 80);
std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars = 80);

// At most maxChars bytes of the text, cut between characters, "..." when cut.
std::string TextExcerpt(std::string_view text, size_t maxChars = 80);

// The library's message of an exception without its "[json.exception...] " tag.
std::string JsonErrorText(const nlohmann::json::exception& e);

}  // namespace fg
