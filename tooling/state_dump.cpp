/*
 * Turns the state of a run into line-based text of digests, reads that text back strictly, and
 * finds where two states first part. Take gathers object and save digests, Write prints them one
 * per line, and Parse reads them up to the end line. Both FirstDifference forms compare by
 * position, so the two sides must list their items in the same order; one works on full dumps, the
 * other on bare recorded digests.
 */
#include "tooling/state_dump.h"

#include <charconv>

#include "persistence/save_json.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/object_dump.h"
#include "runtime/scene/runtime.h"
#include "tooling/text_lines.h"

namespace fg {
namespace {

constexpr const char* kDumpMagic = "fairground-dump";

// A line break or backslash in a name as two characters, so that each item stays one line.
std::string Escape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

// Reverses Escape. A backslash at the end, or before a character other than n, r or a backslash,
// gives nullopt, as Escape writes no such pair.
std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) return std::nullopt;
    if (s[i] == 'n') out += '\n';
    else if (s[i] == 'r') out += '\r';
    else if (s[i] == '\\') out += '\\';
    else return std::nullopt;
  }
  return out;
}

// Takes the word only as a whole: "12x" fails because from_chars stops at the x, and an empty,
// overflowing or space-led word fails too.
template <typename T>
bool ParseDumpInt(std::string_view w, T* out, int base = 10) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out, base);
  return ec == std::errc() && end == w.data() + w.size() && !w.empty();
}

// The first word of `line` and the rest after one space.
std::pair<std::string_view, std::string_view> Split(std::string_view line) {
  // Just the first space splits, so a path with spaces of its own stays whole in the rest.
  const size_t at = line.find(' ');
  if (at == std::string_view::npos) return {line, {}};
  return {line.substr(0, at), line.substr(at + 1)};
}

}  // namespace

StateDump StateDump::Take(Runtime& runtime, int64_t frame) {
  StateDump d;
  d.frame = frame;
  d.objects = ObjectDigests(runtime);
  d.saved = SaveDigests();
  return d;
}

std::string StateDump::Write(std::string_view readable) const {
  std::string out = std::string(kDumpMagic) + " " + std::to_string(kVersion) + "\n";
  out += "frame " + std::to_string(frame) + "\n";
  for (const ObjectDigest& o : objects)
    out += "object " + HashText(o.digest) + " " + std::to_string(o.depth) + " " + Escape(o.path) +
           "\n";
  for (const ObjectDigest& s : saved) out += "save " + HashText(s.digest) + " " + Escape(s.path) + "\n";
  out += "end\n";
  // Comes after the end line, where Parse has already returned, so this text needs no escaping and
  // may run over many lines.
  out += readable;
  return out;
}

Result<StateDump> StateDump::Parse(std::string_view bytes, const std::string& file) {
  // The limit counts the readable text after the end line too.
  if (bytes.size() > kMaxBytes)
    return LoadError{file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  StateDump d;
  bool seen_frame = false;
  TextLines lines(bytes);
  auto fail = [&](const std::string& field, const std::string& message) {
    return lines.Error(file, field, message);
  };
  std::string_view line;
  while (lines.Next(line)) {
    auto [key, rest] = Split(line);
    if (lines.number() == 1) {
      int version = 0;
      if (key != kDumpMagic)
        return fail("format", std::string("not a state dump (the first line must be \"") +
                                  kDumpMagic + " " + std::to_string(kVersion) + "\")");
      if (!ParseDumpInt(rest, &version) || version != kVersion)
        return fail("version", "is " + std::string(rest) + "; this game reads version " +
                                   std::to_string(kVersion));
      continue;
    }
    // The only way to succeed: input that runs out before this line is reported as cut short, and
    // whatever follows it is not looked at.
    if (key == "end") {
      if (!seen_frame) return fail("frame", "missing");
      return d;
    }
    if (key == "frame") {
      if (seen_frame) return fail("frame", "given twice");
      if (!ParseDumpInt(rest, &d.frame) || d.frame < 0) return fail("frame", "not a frame number");
      seen_frame = true;
      continue;
    }
    if (key != "object" && key != "save") return fail(std::string(key), "unknown field");
    if (!seen_frame) return fail(std::string(key), "the frame must come first");
    ObjectDigest o;
    auto [digest, after] = Split(rest);
    // from_chars would accept fewer digits, so the length is tested separately.
    if (digest.size() != 16 || !ParseDumpInt(digest, &o.digest, 16))
      return fail(std::string(key) + ".digest", "not 16 hex digits");
    std::string_view name = after;
    if (key == "object") {
      auto [depth, path] = Split(after);
      // Before the first object this is -1, so that one must have depth 0. After an object at
      // depth 2 the next may be at 0 to 3, but 4 would skip a parent and is refused.
      const int32_t parent_depth = d.objects.empty() ? -1 : d.objects.back().depth;
      if (!ParseDumpInt(depth, &o.depth) || o.depth < 0 || o.depth > kMaxDepth)
        return fail("object.depth", "not a depth from 0 to " + std::to_string(kMaxDepth));
      if (o.depth > parent_depth + 1)
        return fail("object.depth", "deeper than one below the object before it");
      name = path;
    }
    auto unescaped = Unescape(name);
    if (!unescaped || unescaped->empty())
      return fail(std::string(key) + (key == "object" ? ".path" : ".key"),
                  unescaped ? "empty" : "a backslash that is not \\n, \\r or \\\\");
    o.path = std::move(*unescaped);
    (key == "object" ? d.objects : d.saved).push_back(std::move(o));
  }
  if (lines.number() == 0) return LoadError{file, "line 1: format", "empty: not a state dump"};
  return LoadError{file, "line " + std::to_string(lines.number() + 1) + ": end",
                   "missing: the dump is cut short"};
}

std::optional<std::string> StateDump::FirstDifference(const StateDump& recorded,
                                                      const StateDump& replayed) {
  auto compare = [](const std::vector<ObjectDigest>& a, const std::vector<ObjectDigest>& b,
                    const char* what) -> std::optional<std::string> {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      // Path and depth go first: if they differ, the two entries are not the same item and
      // comparing their digests would say nothing.
      if (a[i].path != b[i].path || a[i].depth != b[i].depth)
        return std::string(what) + " " + std::to_string(i + 1) + " in order is " + a[i].path +
               " in the recorded run but " + b[i].path + " in the replay";
      if (a[i].digest != b[i].digest)
        return std::string(what) + " " + a[i].path + " (recorded " + HashText(a[i].digest) +
               ", replayed " + HashText(b[i].digest) + ")";
    }
    if (a.size() > n) return std::string(what) + " " + a[n].path + " is only in the recorded run";
    if (b.size() > n) return std::string(what) + " " + b[n].path + " is only in the replay";
    return std::nullopt;
  };
  // Saved values are compared only once the objects agree, so an object difference hides one in
  // the save.
  if (auto d = compare(recorded.objects, replayed.objects, "object")) return d;
  return compare(recorded.saved, replayed.saved, "saved value");
}

// The recorded side has digests without paths, so names come from the replay. When the recorded
// list is longer, its surplus has no name to give and the message falls back to the two counts.
std::optional<std::string> StateDump::FirstDifference(const std::vector<uint64_t>& recorded,
                                                      const std::vector<ObjectDigest>& replayed) {
  const size_t n = std::min(recorded.size(), replayed.size());
  for (size_t i = 0; i < n; ++i)
    if (recorded[i] != replayed[i].digest)
      return "object " + replayed[i].path + " (recorded " + HashText(recorded[i]) + ", replayed " +
             HashText(replayed[i].digest) + ")";
  if (replayed.size() > n) return "object " + replayed[n].path + " is only in the replay";
  if (recorded.size() > n)
    return "the recorded run had " + std::to_string(recorded.size()) + " objects, the replay " +
           std::to_string(replayed.size());
  return std::nullopt;
}

// Digests tell only that something differs; this text shows the values themselves, first the
// objects from the roots down, then the entries of the current preference store.
std::string ReadableState(Runtime& runtime) {
  return Dump(runtime.RootObjects()) + "\n" + SaveJson::WriteValues(PreferenceStore::Current().Entries()) +
         "\n";
}

}  // namespace fg
