/*
 * Converts between JSON text and records, and turns single JSON nodes or plain texts into numbers.
 * For records, a FieldVisitor is handed to the record's VisitFields: JsonFieldReader looks each
 * named field up in the parsed document, and the writer adds each field to a new object. Reading
 * is strict about kinds and ranges and reports trouble as DataFormatError. The node parsers go the
 * other way and fall back to 0: they take the node's text, run the strict text parser on it and
 * replace a missing result.
 */
#include "persistence/json_helper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/resources/json_field_writer.h"
#include "runtime/resources/json_text.h"

namespace fg {
namespace {

// Strips blanks at both ends and at most one sign, reporting the sign through `negative`. Blanks
// after the sign stay, so "- 5" later fails as a number.
std::string_view TrimSign(std::string_view s, bool* negative) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  *negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    *negative = s.front() == '-';
    s.remove_prefix(1);
  }
  return s;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
  bool negative;
  const std::string_view digits = TrimSign(text, &negative);
  // Requiring a digit here refuses a second sign. Without it "+-5" would lose its plus and then
  // parse as -5.
  if (digits.empty() || !std::isdigit(static_cast<unsigned char>(digits.front())))
    return std::nullopt;
  // Parsed with its sign, so that the most negative value fits.
  std::string with_sign = negative ? "-" : "";
  // For int32_t, "-2147483648" parses, while 2147483648 parsed alone and negated afterwards would
  // already have overflowed.
  with_sign += digits;
  const char* end = with_sign.data() + with_sign.size();
  T value{};
  auto [ptr, ec] = std::from_chars(with_sign.data(), end, value);
  // The whole text must be consumed: "12a" and "1.5" stop early and give nothing, as does a number
  // too large for T.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

using Json = nlohmann::ordered_json;

// Keeps a stack of the JSON containers being read, with the innermost at the back. BeginRecord and
// List push a container, EndRecord and the end of List pop it, so every successful BeginRecord
// needs its EndRecord. The stack holds plain pointers into the document, which must outlive the
// reader and stay unchanged.
class JsonFieldReader final : public FieldVisitor {
 public:
  explicit JsonFieldReader(const Json& root) { open_.push_back(&root); }

  void Field(std::string_view n, bool& v) override {
    if (const Json* j = Take(n, "a boolean", &Json::is_boolean)) v = j->get<bool>();
  }
  void Field(std::string_view n, int32_t& v) override { Integer(n, v); }
  void Field(std::string_view n, int64_t& v) override { Integer(n, v); }
  void Field(std::string_view n, float& v) override {
    if (const Json* j = Take(n, "a number", &Json::is_number)) v = Single(n, *j);
  }
  void Field(std::string_view n, double& v) override {
    if (const Json* j = Take(n, "a number", &Json::is_number)) v = j->get<double>();
  }
  void Field(std::string_view n, std::string& v) override {
    if (const Json* j = Take(n, "a string", &Json::is_string)) v = j->get<std::string>();
  }
  void Field(std::string_view n, Vector2& v) override { Floats(n, {&v.x, &v.y}); }
  void Field(std::string_view n, Vector3& v) override { Floats(n, {&v.x, &v.y, &v.z}); }
  void Field(std::string_view n, Quaternion& v) override { Floats(n, {&v.x, &v.y, &v.z, &v.w}); }
  void Field(std::string_view n, Color& v) override { Floats(n, {&v.r, &v.g, &v.b, &v.a}); }
  // Handles have no readable JSON form, so whatever the member holds is skipped without a kind
  // check.
  void Field(std::string_view, RefField&) override {}
  void List(std::string_view n, ListField& list) override {
    const Json* j = Take(n, "an array", &Json::is_array);
    if (!j) return;
    // The list takes the array's length: existing elements beyond it are dropped, and an empty
    // array empties the list.
    list.resize(j->size());
    open_.push_back(j);
    for (size_t i = 0; i < j->size(); ++i) {
      // Set again for each element, because a list nested inside the previous element has moved
      // index_ on.
      index_ = i;
      list.VisitElement(*this, i);
    }
    open_.pop_back();
  }
  bool BeginRecord(std::string_view n) override {
    const Json* j = Take(n, "an object", &Json::is_object);
    // On false nothing was pushed, so the caller must skip both the fields and EndRecord.
    if (!j) return false;
    open_.push_back(j);
    return true;
  }
  void EndRecord() override { open_.pop_back(); }

 private:
  // The value for a field (the current list element when the name is empty); null when the
  // record has no such member. DataFormatError when it fails `is`.
  const Json* Take(std::string_view name, const char* kind, bool (Json::*is)() const noexcept) {
    // An empty name is valid only while the innermost container is an array, as List arranges
    // before it visits an element.
    const Json& in = *open_.back();
    const Json* j = nullptr;
    if (name.empty()) {
      j = &in[index_];
    } else if (auto it = in.find(std::string(name)); it != in.end()) {
      j = &*it;
    }
    // A member that is present but null fails here like any other wrong kind; only an absent
    // member keeps the default.
    if (j && !(j->*is)())
      throw DataFormatError("member '" + std::string(name.empty() ? "[]" : name) + "' is not " +
                            kind + ": " + JsonExcerpt(*j));
    return j;
  }
  template <typename T>
  void Integer(std::string_view n, T& v) {
    const Json* j = Take(n, "an integer", &Json::is_number_integer);
    if (!j) return;
    // The parser keeps non-negative integers as unsigned, so the two forms are compared separately
    // and a huge value cannot wrap to a negative one. For an int32_t, 3000000000 takes the
    // unsigned branch, exceeds 2147483647 and is refused.
    const bool fits =
        j->is_number_unsigned()
            ? j->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
            : j->get<int64_t>() >= std::numeric_limits<T>::min() &&
                  j->get<int64_t>() <= std::numeric_limits<T>::max();
    if (!fits) throw DataFormatError("member '" + std::string(n) + "' does not fit: " + JsonExcerpt(*j));
    v = static_cast<T>(j->get<int64_t>());
  }
  static float Single(std::string_view n, const Json& j) {
    const double d = j.get<double>();
    // Checked before the cast, since converting a double outside the float range is undefined.
    // 1e39 is refused; 0.1 is merely rounded.
    if (std::fabs(d) > std::numeric_limits<float>::max())
      throw DataFormatError("member '" + std::string(n.empty() ? "[]" : n) +
                            "' is out of the range of a 32-bit float: " + JsonExcerpt(j));
    return static_cast<float>(d);
  }
  void Floats(std::string_view n, std::initializer_list<float*> out) {
    const Json* j = Take(n, "an array of numbers", &Json::is_array);
    if (!j) return;
    // Length and element kinds are checked before the first component is written; a Vector3 given
    // two numbers is an error, not a partial read.
    if (j->size() != out.size() ||
        !std::all_of(j->begin(), j->end(), [](const Json& e) { return e.is_number(); }))
      throw DataFormatError("member '" + std::string(n) + "' needs " + std::to_string(out.size()) +
                            " numbers: " + JsonExcerpt(*j));
    size_t i = 0;
    for (float* f : out) *f = Single(n, (*j)[i++]);
  }

  std::vector<const Json*> open_;
  size_t index_ = 0;
};

}  // namespace

// Exceptions of the JSON library raised during the visit are rethrown as DataFormatError, so
// callers have one type to catch. Fields read before a failure have already been assigned.
void JsonHelper::ReadFields(std::string_view json, const Visit& visit) {
  Json root;
  if (auto error = ParseJsonText(json, root))
    throw DataFormatError("not JSON: " + (error->field.empty() ? "" : error->field + ": ") +
                          error->message);
  if (!root.is_object()) throw DataFormatError("not a JSON object: " + JsonExcerpt(root));
  JsonFieldReader reader(root);
  try {
    visit(reader);
  } catch (const Json::exception& e) {
    throw DataFormatError(JsonErrorText(e));
  }
}

// The object keeps insertion order, so members appear in the order VisitFields names them.
std::string JsonHelper::WriteFields(const Visit& visit) {
  Json root = Json::object();
  JsonFieldWriter writer(root);
  visit(writer);
  return root.dump();
}

// A number's text is its JSON form, so 12.0 gives "12.0". IntParse then returns 0 for it, since
// the integer parser stops at the point, while FloatParse returns 12.
std::string JsonHelper::NodeText(const nlohmann::json& node) {
  if (node.is_string()) return node.get<std::string>();
  if (node.is_number() || node.is_boolean()) return node.dump();
  return "";
}

std::optional<int32_t> JsonHelper::ParseInt(std::string_view text) {
  return ParseWhole<int32_t>(text);
}

std::optional<int64_t> JsonHelper::ParseLong(std::string_view text) {
  return ParseWhole<int64_t>(text);
}

// The sign is taken off first because from_chars accepts no leading plus. It does accept a minus,
// so a second sign is refused explicitly. " -1.5e2 " gives -150.
std::optional<float> JsonHelper::ParseFloat(std::string_view text) {
  bool negative;
  std::string_view s = TrimSign(text, &negative);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

int32_t JsonHelper::IntParse(const nlohmann::json& node) {
  return ParseInt(NodeText(node)).value_or(0);
}

float JsonHelper::FloatParse(const nlohmann::json& node) {
  return ParseFloat(NodeText(node)).value_or(0.0f);
}

int64_t JsonHelper::LongParse(const nlohmann::json& node) {
  return ParseLong(NodeText(node)).value_or(0);
}

// Checks the syntax without building a document or throwing.
bool JsonHelper::IsJson(std::string_view json) { return nlohmann::json::accept(json); }

}  // namespace fg
