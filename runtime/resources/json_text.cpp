/*
 * Parses JSON through the library's event interface and prints short excerpts of values for
 * messages. The parser sends events to BoundedBuilder, which keeps a stack of open containers,
 * hangs each value on the top one and stops the parse when the stack is full or the text is
 * malformed. The same stack yields the path named in an error. Excerpts are built slightly past
 * their limit, so that Cut can tell that something was left out.
 */
#include "runtime/resources/json_text.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace fg {
namespace {

// For example "[json.exception.type_error.302] type must be string" becomes "type must be string".
// A message without the tag is returned as it is.
std::string WithoutTag(std::string what) {
  const size_t tag_end = what.find("] ");
  if (what.rfind("[json.exception.", 0) == 0 && tag_end != std::string::npos)
    what.erase(0, tag_end + 2);
  return what;
}

// Builds the value from the parser's events, refusing to open a container beyond the depth
// limit, and knows where in the text it is for messages.
template <typename Json>
class BoundedBuilder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  BoundedBuilder(Json& root, size_t max_depth) : root_(root), max_depth_(max_depth) {}

  bool null() { return Put(nullptr) != nullptr; }
  bool boolean(bool v) { return Put(v) != nullptr; }
  bool number_integer(number_integer_t v) { return Put(v) != nullptr; }
  bool number_unsigned(number_unsigned_t v) { return Put(v) != nullptr; }
  bool number_float(number_float_t v, const string_t&) { return Put(v) != nullptr; }
  bool string(string_t& v) { return Put(std::move(v)) != nullptr; }
  bool binary(binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool key(string_t& k) {
    Frame& top = open_.back();
    top.key = k;
    if constexpr (requires { typename Json::object_t::Container; }) {
      // An insertion-ordered object finds a key by walking all of them: the frame's index
      // keeps an object of many keys linear to read. A repeated key keeps its first place.
      auto& members = top.value->template get_ref<typename Json::object_t&>();
      auto& list = static_cast<typename Json::object_t::Container&>(members);
      // For the keys a, b, a the index gives places 0, 1 and 0, so the third key adds no member
      // and its value replaces the first one. The slot points into the member list and is set
      // again at each key, since adding a member may move the others.
      const auto [at, added] = top.index.try_emplace(k, list.size());
      if (added) list.emplace_back(k, Json());
      top.slot = &list[at->second].second;
    } else {
      top.slot = &(*top.value)[k];
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // A template because the library reports a syntax error and a number out of range with different
  // exception types. Returning false ends the parse.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    error_ = JsonTextError{Path(), WithoutTag(e.what())};
    return false;
  }

  std::optional<JsonTextError> error() const { return error_; }

 private:
  struct Frame {
    Json* value;
    std::string key;      // objects: the member being read
    Json* slot = nullptr;  // objects: its place
    std::unordered_map<std::string, size_t> index;  // ordered objects: each key's place
  };

  // Stores a value where the parser now stands: as the root, as the next array element, or in the
  // slot that key() chose just before. The returned pointer is never null, so the value events
  // above always let the parse go on.
  template <typename V>
  Json* Put(V&& v) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Frame& top = open_.back();
    if (top.value->is_array()) {
      top.value->push_back(Json(std::forward<V>(v)));
      return &top.value->back();
    }
    *top.slot = Json(std::forward<V>(v));
    return top.slot;
  }
  bool Open(Json empty) {
    // Checked before the container is stored. With a limit of 2, the third bracket of "[[[" finds
    // two frames open and is refused.
    if (open_.size() >= max_depth_) {
      error_ = JsonTextError{Path(), "nested more than " + std::to_string(max_depth_) +
                                         " levels deep, the most a file may have"};
      return false;
    }
    Json* value = Put(std::move(empty));
    // The pointer stays valid while this frame is open, because values go into the top container
    // and the parent does not grow until the frame is popped.
    open_.push_back({value, {}, nullptr, {}});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  // The value being read: its members' names and elements' places from the root.
  std::string Path() const {
    std::string path;
    for (size_t i = 0; i < open_.size(); ++i) {
      const Frame& f = open_[i];
      if (f.value->is_array()) {
        // An open container below this one is its last element; otherwise the next one is read.
        const size_t at = f.value->size() - (i + 1 < open_.size() ? 1 : 0);
        path += "[" + std::to_string(at) + "]";
      } else if (f.slot) {
        if (!path.empty()) path += '.';
        path += TextExcerpt(f.key, 40);
      }
    }
    return path;
  }

  Json& root_;
  size_t max_depth_;
  std::vector<Frame> open_;
  std::optional<JsonTextError> error_;
};

template <typename Json>
std::optional<JsonTextError> Parse(std::string_view text, Json& out, size_t max_depth) {
  out = nullptr;
  BoundedBuilder<Json> builder(out, max_depth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text, &builder);
  } catch (const nlohmann::json::exception& e) {
    // The builder writes straight into `out`, so a failed parse has to drop the part already
    // built.
    out = nullptr;
    return JsonTextError{"", WithoutTag(e.what())};
  }
  if (ok) return std::nullopt;
  out = nullptr;
  auto error = builder.error();
  return error ? error : JsonTextError{"", "malformed JSON"};
}

template <typename Json>
void Excerpt(const Json& j, std::string& out, size_t limit) {
  // Stopping once the text is longer than the limit, not when it reaches it, leaves at least one
  // extra byte for Cut to notice.
  if (out.size() > limit) return;
  switch (j.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
        if (!first) out += ',';
        first = false;
        Excerpt(Json(it.key()), out, limit);
        out += ':';
        Excerpt(it.value(), out, limit);
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
        if (!first) out += ',';
        first = false;
        Excerpt(*it, out, limit);
      }
      out += ']';
      break;
    }
    case Json::value_t::string: {
      // Only the part that can show; a cut character is written as U+FFFD.
      const auto& s = j.template get_ref<const typename Json::string_t&>();
      // The size check at the top keeps this subtraction from going below zero. With a limit of 80
      // and 10 bytes written, 71 bytes are taken; with the quotes that passes 80, so a longer
      // string is always seen as cut.
      const Json part(s.substr(0, limit - out.size() + 1));
      out += part.dump(-1, ' ', false, Json::error_handler_t::replace);
      break;
    }
    default:
      out += j.dump();
  }
}

std::string Cut(std::string text, size_t maxChars) {
  if (text.size() <= maxChars) return text;
  // Steps back over UTF-8 continuation bytes. For "abcé" with a maximum of 4, byte 4 is the second
  // half of é, so keep drops to 3 and the result is "abc...". The dots come on top of the maximum.
  size_t keep = maxChars;  // not inside a character
  while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  text.resize(keep);
  return text + "...";
}

template <typename Json>
std::string ExcerptOf(const Json& j, size_t maxChars) {
  std::string out;
  Excerpt(j, out, maxChars);
  return Cut(std::move(out), maxChars);
}

}  // namespace

std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::json& out,
                                           size_t max_depth) {
  return Parse(text, out, max_depth);
}
std::optional<JsonTextError> ParseJsonText(std::string_view text, nlohmann::ordered_json& out,
                                           size_t max_depth) {
  return Parse(text, out, max_depth);
}

std::string JsonExcerpt(const nlohmann::json& value, size_t maxChars) {
  return ExcerptOf(value, maxChars);
}
std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars) {
  return ExcerptOf(value, maxChars);
}

std::string TextExcerpt(std::string_view text, size_t maxChars) {
  // One byte more than the maximum is copied, enough for Cut to see that the text was longer and
  // whether the cut falls inside a character, without copying all of a large text.
  return Cut(std::string(text.substr(0, maxChars + 1)), maxChars);
}

std::string JsonErrorText(const nlohmann::json::exception& e) { return WithoutTag(e.what()); }

}  // namespace fg
