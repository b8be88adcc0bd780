/*
 * Translates preference entries to and from a JSON save document. Each value is wrapped in an
 * object whose only member names its type, because JSON alone does not tell an int from a float.
 * Write and Parse handle the full document with format and version, while WriteValues and
 * ParseValues handle just the inner object; both pairs share ValuesJson and EntriesFrom. Parsing
 * stops at the first problem and returns an error with the file and the field path instead of a
 * partial list.
 */
#include "persistence/save_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "runtime/resources/json_text.h"

namespace fg {
namespace {

// Written in a fixed order; read into sorted objects, whose lookups stay fast at any key count.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;
// Written to and compared with every document, so changing it makes existing saves unreadable.
constexpr const char* kFormat = "fairground save";

LoadError Fail(const std::string& file, const std::string& field, const std::string& message) {
  return LoadError{file, field, message};
}

// An int 5 under "GoldPoint" becomes "GoldPoint": {"int": 5}. Entries keep the order they are
// given in.
Json ValuesJson(const std::vector<PreferenceStore::Entry>& entries) {
  Json values = Json::object();
  for (const PreferenceStore::Entry& e : entries) {
    Json v;
    if (const auto* i = std::get_if<int32_t>(&e.value)) {
      v["int"] = *i;
    } else if (const auto* f = std::get_if<float>(&e.value)) {
      // JSON has no infinity, so it is spelled as a string that EntriesFrom recognises. Finite
      // floats are widened to double, which is exact, so they read back as the same float.
      if (std::isinf(*f)) v["float"] = *f > 0 ? "inf" : "-inf";
      else v["float"] = static_cast<double>(*f);
    } else {
      v["string"] = std::get<std::string>(e.value);
    }
    values[e.key] = std::move(v);
  }
  return values;
}

// Parses a JSON document within the nesting limit; the error is empty on success.
std::string ParseJson(std::string_view bytes, ReadJson* doc) {
  // A document made by Write nests three objects: the document, its values and one typed value.
  constexpr size_t kMaxDepth = 8;
  if (auto error = ParseJsonText(bytes, *doc, kMaxDepth))
    return "is not valid JSON: " + (error->field.empty() ? "" : error->field + ": ") +
           error->message;
  return {};
}

// The entries of a "values" object; `prefix` names it in errors.
Result<std::vector<PreferenceStore::Entry>> EntriesFrom(const ReadJson& values,
                                                        const std::string& file,
                                                        const std::string& prefix) {
  if (!values.is_object()) return Fail(file, prefix, "missing or not an object");
  // Checked before the reserve below, so the limit also bounds that allocation.
  if (values.size() > SaveJson::kMaxKeys)
    return Fail(file, prefix, "more keys than the limit of " + std::to_string(SaveJson::kMaxKeys));
  std::vector<PreferenceStore::Entry> out;
  out.reserve(values.size());
  for (const auto& [key, v] : values.items()) {
    // Errors deepen this path with the type, as in "values.GoldPoint.int".
    const std::string field = prefix + "." + key;
    if (key.empty() || key.size() > SaveJson::kMaxKeyBytes)
      return Fail(file, field, "key empty or longer than the limit of " +
                                   std::to_string(SaveJson::kMaxKeyBytes) + " bytes");
    // Exactly one member is required, which is what makes taking begin() as the type correct
    // below.
    if (!v.is_object() || v.size() != 1)
      return Fail(file, field, "must be an object with one of \"int\", \"float\", \"string\"");
    const std::string type = v.begin().key();
    const ReadJson& value = v.begin().value();
    if (type == "int") {
      if (!value.is_number_integer())
        return Fail(file, field + ".int", "is not an integer");
      // Non-negative integers are held as unsigned and are compared that way: 3000000000 is
      // refused here instead of wrapping in the cast below.
      const bool fits = value.is_number_unsigned()
                            ? value.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
      if (!fits) return Fail(file, field + ".int", "out of the 32-bit range");
      const auto n = value.get<int64_t>();
      out.push_back({key, static_cast<int32_t>(n)});
    } else if (type == "float") {
      float f;
      // The two strings are tried before the number check, since they are not JSON numbers.
      if (value == "inf") f = std::numeric_limits<float>::infinity();
      else if (value == "-inf") f = -std::numeric_limits<float>::infinity();
      else if (value.is_number()) f = static_cast<float>(value.get<double>());
      else return Fail(file, field + ".float", "is not a number (nor \"inf\", \"-inf\")");
      // A number such as 1e39 becomes infinite when narrowed to float. Infinity is accepted only
      // from the strings, so the test applies to numbers alone.
      if (value.is_number() && std::isinf(f))
        return Fail(file, field + ".float", "out of the float range");
      out.push_back({key, f});
    } else if (type == "string") {
      if (!value.is_string()) return Fail(file, field + ".string", "is not a string");
      out.push_back({key, value.get<std::string>()});
    } else {
      // An unknown type fails the whole read, so a value is never silently dropped.
      return Fail(file, field + "." + type, "unknown type (int, float or string)");
    }
  }
  return out;
}

}  // namespace

// Indented by two spaces and ended with a newline, unlike the compact form from WriteValues.
std::string SaveJson::Write(const std::vector<PreferenceStore::Entry>& entries) {
  Json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["values"] = ValuesJson(entries);
  // Invalid UTF-8 in a string (another tool's value) is replaced, not a throw.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// An indent of -1 puts everything on one line; the result has no format or version, and
// ParseValues is its reader.
std::string SaveJson::WriteValues(const std::vector<PreferenceStore::Entry>& entries) {
  return ValuesJson(entries).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<std::vector<PreferenceStore::Entry>> SaveJson::Parse(std::string_view bytes,
                                                            const std::string& file) {
  // The size is tested before parsing, so an oversized input costs no parsing work.
  if (bytes.size() > kMaxBytes)
    return Fail(file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes");
  ReadJson doc;
  if (std::string error = ParseJson(bytes, &doc); !error.empty()) return Fail(file, "", error);
  if (!doc.is_object()) return Fail(file, "", "is not a JSON object");
  // Unknown top-level fields are refused, so adding one to Write requires extending this list too.
  for (const auto& [name, _] : doc.items())
    if (name != "format" && name != "version" && name != "values")
      return Fail(file, name, "unknown field");
  if (!doc.contains("format") || doc["format"] != kFormat)
    return Fail(file, "format", std::string("missing or not \"") + kFormat + "\"");
  if (!doc.contains("version") || !doc["version"].is_number_integer())
    return Fail(file, "version", "missing or not an integer");
  // Only an exact match passes; older and newer versions are both refused.
  if (doc["version"] != kVersion)
    return Fail(file, "version", "is " + doc["version"].dump() + "; this game reads version " +
                                     std::to_string(kVersion));
  // Checked first because operator[] on a non-const object would insert a null member for a
  // missing name.
  if (!doc.contains("values")) return Fail(file, "values", "missing or not an object");
  return EntriesFrom(doc["values"], file, "values");
}

// `field` takes the place of "values" in error paths, so a caller can name where the text came
// from.
Result<std::vector<PreferenceStore::Entry>> SaveJson::ParseValues(std::string_view bytes,
                                                                  const std::string& file,
                                                                  const std::string& field) {
  if (bytes.size() > kMaxBytes)
    return Fail(file, field, "larger than the limit of " + std::to_string(kMaxBytes) + " bytes");
  ReadJson values;
  if (std::string error = ParseJson(bytes, &values); !error.empty())
    return Fail(file, field, error);
  return EntriesFrom(values, file, field);
}

}  // namespace fg
