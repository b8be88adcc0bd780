/*
 * Turns a recorded run into lines of text and back, and carries pointer input between that record
 * and the live Pointer. PointerRecorder::Capture turns each frame's pointer state into inputs,
 * Write puts them out after the header numbers and before the state hashes, and Parse reads the
 * lines back, checking order and limits as it goes and stopping at the first error. ApplyInputs
 * then feeds the inputs to the Pointer frame by frame. It walks the list with a cursor, so the
 * inputs must be in frame order, which Parse enforces.
 */
#include "tooling/input_recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "persistence/save_json.h"
#include "runtime/input/input.h"
#include "runtime/resources/json_text.h"
#include "tooling/text_lines.h"
#include "tooling/tuning_file.h"

namespace fg {
namespace {

constexpr const char* kRecordingMagic = "fairground-recording";
// Screen coordinates beyond this are no pointer position.
constexpr float kMaxCoordinate = 100000.0f;

// These words must stay the same as those Parse compares with in an input line.
const char* ActionName(InputRecording::Action a) {
  switch (a) {
    case InputRecording::Action::kPress: return "press";
    case InputRecording::Action::kRelease: return "release";
    default: return "move";
  }
}

// The views point into `line` and are valid only as long as its text. A blank line gives an empty
// list, so callers must check the size before reading the first word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// True only when the whole word is the number: from_chars stops at the first character it cannot
// use, so "12x" would pass as 12 without the check of the end. A value too large for T fails
// through the error code. After a failure `out` may already hold the part that was read.
template <typename T>
bool ParseInt(std::string_view w, T* out, int base = 10) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out, base);
  return ec == std::errc() && end == w.data() + w.size();
}

// from_chars also accepts "inf" and "nan", which is why the value must be finite as well as in
// range.
bool ParseCoordinate(std::string_view w, float* out) {
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return ec == std::errc() && end == w.data() + w.size() && std::isfinite(*out) &&
         std::fabs(*out) <= kMaxCoordinate;
}

}  // namespace

// Attaches the digests to the newest hash, so that hash has to be added first. The limit holds for
// the whole recording, not for one hash; when it would be passed, or there is no hash yet, nothing
// changes and the result is false.
bool InputRecording::KeepObjects(std::vector<uint64_t> digests) {
  if (hashes.empty() || keptObjectDigests + digests.size() > kMaxObjectDigests) return false;
  keptObjectDigests += digests.size();
  hashes.back().objects = std::move(digests);
  return true;
}

// The order of the lines matters to Parse: the four header numbers must come before any input or
// hash, and an objects line must come after its own hash and before the next one. Save, tuning and
// objects are left out when empty.
std::string InputRecording::Write() const {
  std::string out = std::string(kRecordingMagic) + " " + std::to_string(kVersion) + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  out += "level " + std::to_string(level) + "\n";
  out += "frames " + std::to_string(frames) + "\n";
  out += "every " + std::to_string(every) + "\n";
  if (!save.empty()) out += "save " + SaveJson::WriteValues(save) + "\n";
  if (!tuning.empty()) {
    nlohmann::json line = {{"file", tuningFile}};
    // ParseJsonText returns an error or nothing, so the negated call below is the case where the
    // text did parse.
    nlohmann::json values;
    // Parsed and checked when it was read: text that does not parse is never kept.
    if (!ParseJsonText(tuning, values, 8)) line["values"] = std::move(values);
    // A file name that is not UTF-8 is kept with its odd bytes replaced: it only names the file.
    out += "tuning " + line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  }
  // Large enough for the longest input line: a frame of 20 characters, "release" and two numbers
  // of up to 15 characters make 67 with the newline.
  char buf[96];
  for (const Input& in : inputs) {
    // %.9g keeps every float exactly.
    std::snprintf(buf, sizeof buf, "input %lld %s %.9g %.9g\n", static_cast<long long>(in.frame),
                  ActionName(in.action), static_cast<double>(in.position.x),
                  static_cast<double>(in.position.y));
    out += buf;
  }
  for (const Hash& h : hashes) {
    std::snprintf(buf, sizeof buf, "hash %lld %016llx\n", static_cast<long long>(h.frame),
                  static_cast<unsigned long long>(h.value));
    out += buf;
    if (h.objects.empty()) continue;
    out += "objects " + std::to_string(h.frame) + " ";
    // The digests run together without separators; the zero padding to 16 digits is what lets
    // Parse cut them apart again.
    for (uint64_t d : h.objects) {
      std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(d));
      out += buf;
    }
    out += "\n";
  }
  return out + "end\n";
}

Result<InputRecording> InputRecording::Parse(std::string_view bytes, const std::string& file) {
  // Checked before any line is split, so the size of the input bounds the work and memory spent
  // below.
  if (bytes.size() > kMaxBytes)
    return LoadError{file, "", "larger than the limit of " + std::to_string(kMaxBytes) + " bytes"};
  InputRecording r;
  int version = 0;
  bool seen_end = false;
  bool seen_magic = false;
  bool seen[4] = {};  // seed, level, frames, every
  bool seen_save = false;
  bool seen_tuning = false;
  TextLines lines(bytes);
  auto fail = [&](const std::string& field, const std::string& message) {
    return lines.Error(file, field, message);
  };
  std::string_view line;
  while (lines.Next(line)) {
    const auto w = Words(line);
    // Tested before blank lines and comments are skipped, so the format line must be the very
    // first line of the file.
    if (!seen_magic) {
      if (w.size() != 2 || w[0] != kRecordingMagic)
        return fail("format", std::string("not a recording (the first line must be \"") +
                                  kRecordingMagic + " " + std::to_string(kVersion) + "\")");
      if (!ParseInt(w[1], &version) || version < kOldestVersion || version > kVersion)
        return fail("version", "is " + std::string(w[1]) + "; this game reads versions " +
                                   std::to_string(kOldestVersion) + " to " +
                                   std::to_string(kVersion));
      seen_magic = true;
      continue;
    }
    // Stands before the check for the end line, so blank lines and comments may still follow
    // "end". The test for an empty list has to come first, as w[0] is read right after it.
    if (w.empty() || w[0].front() == '#') continue;
    const std::string_view key = w[0];
    if (seen_end) return fail(std::string(key), "after the end line");
    // Where a key depends on the version, an older recording that uses it falls through to
    // "unknown field" below: "end" needs version 3, "tuning" and "objects" need version 4.
    if (key == "end" && version >= 3) {
      if (w.size() != 1) return fail("end", "takes nothing");
      seen_end = true;
      continue;
    }
    const bool header = key == "seed" || key == "level" || key == "frames" || key == "every";
    if (header) {
      // The header lines may come in any order but only once each. The slot is the index into
      // `seen` and has to match the order of `names` after the loop.
      const int slot = key == "seed" ? 0 : key == "level" ? 1 : key == "frames" ? 2 : 3;
      if (seen[slot]) return fail(std::string(key), "given twice");
      if (w.size() != 2) return fail(std::string(key), "takes one number");
      seen[slot] = true;
      bool ok;
      if (slot == 0) ok = ParseInt(w[1], &r.seed);
      else if (slot == 1) ok = ParseInt(w[1], &r.level) && r.level >= 0 && r.level <= 1000000;
      else if (slot == 2) ok = ParseInt(w[1], &r.frames) && r.frames >= 0 && r.frames <= kMaxFrames;
      else ok = ParseInt(w[1], &r.every) && r.every >= 0 && r.every <= kMaxFrames;
      if (!ok)
        return fail(std::string(key), "'" + std::string(w[1]) + "' is not a number in range" +
                                          (slot == 2 ? " (0 to " + std::to_string(kMaxFrames) + ")"
                                                     : std::string()));
      // Said as soon as both are known, before any frame is played.
      if (seen[2] && seen[3] && HashesOf(r.frames, r.every) > kMaxHashes)
        return fail(std::string(key), "frames " + std::to_string(r.frames) + " with every " +
                                          std::to_string(r.every) + " ask for " +
                                          std::to_string(HashesOf(r.frames, r.every)) +
                                          " hashes, more than the limit of " +
                                          std::to_string(kMaxHashes));
      continue;
    }
    if (key == "save") {
      if (seen_save) return fail("save", "given twice");
      seen_save = true;
      // The rest of the line, as written: the JSON may hold spaces.
      const size_t at = line.find("save") + 4;
      auto values = SaveJson::ParseValues(line.substr(at), file,
                                          "line " + std::to_string(lines.number()) + ": save");
      if (!values) return values.error();
      r.save = std::move(values.value());
      continue;
    }
    if (key == "tuning" && version >= 4) {
      if (seen_tuning) return fail("tuning", "given twice");
      seen_tuning = true;
      // The key is the first word of the line, so the first match is the key itself, even when the
      // JSON after it contains the same word.
      const size_t at = line.find("tuning") + 6;
      nlohmann::json doc;
      if (auto error = ParseJsonText(line.substr(at), doc, 8))
        return fail("tuning", "is not valid JSON: " + error->message);
      if (!doc.is_object() || doc.size() != 2 || !doc.contains("file") ||
          !doc["file"].is_string() || !doc.contains("values") || !doc["values"].is_object())
        return fail("tuning", "must be an object of a \"file\" name and its \"values\"");
      r.tuningFile = doc["file"].get<std::string>();
      if (r.tuningFile.empty()) return fail("tuning.file", "is empty");
      // The values are turned back into text and read as a tuning file, so a recording is held to
      // the same checks. The text that comes out of this is what gets kept, and Write parses it
      // again.
      auto tuned = TuningFile::Parse(doc["values"].dump(), file);
      if (!tuned)
        return fail("tuning.values" + (tuned.error().field.empty() ? "" : "." + tuned.error().field),
                    tuned.error().message);
      r.tuning = std::move(tuned->text);
      continue;
    }
    if (key == "objects" && version >= 4) {
      int64_t frame = 0;
      // Exactly three words, so an objects line without digests is refused; Write puts out no such
      // line either.
      if (w.size() != 3 || !ParseInt(w[1], &frame))
        return fail("objects", "takes a frame and the digests");
      // The digests belong to the latest hash, which must be of the same frame and must not have
      // any yet.
      if (r.hashes.empty() || r.hashes.back().frame != frame || !r.hashes.back().objects.empty())
        return fail("objects.frame", "does not follow the hash of frame " + std::string(w[1]));
      const std::string_view hex = w[2];
      if (hex.size() % 16 != 0) return fail("objects.digests", "not 16 hex digits each");
      // Counted and checked before the vector grows, so a line over the limit allocates nothing
      // here. A word of 48 digits counts as 3 digests.
      r.keptObjectDigests += hex.size() / 16;
      if (r.keptObjectDigests > kMaxObjectDigests)
        return fail("objects", "more than the limit of " + std::to_string(kMaxObjectDigests) +
                                   " object digests in a recording");
      std::vector<uint64_t>& digests = r.hashes.back().objects;
      digests.resize(hex.size() / 16);
      for (size_t i = 0; i < digests.size(); ++i)
        if (!ParseInt(hex.substr(16 * i, 16), &digests[i], 16))
          return fail("objects.digests", "not 16 hex digits each");
      continue;
    }
    if (key != "input" && key != "hash") return fail(std::string(key), "unknown field");
    // The frame check that follows compares with r.frames, which is known only once the header has
    // been read.
    if (!seen[0] || !seen[1] || !seen[2] || !seen[3])
      return fail(std::string(key), "seed, level, frames and every must come first");
    int64_t frame = 0;
    // The last frame itself is let through here because its hash is required at the end; inputs
    // are held to a stricter bound below. With 600 frames, a hash may name frame 600 but an input
    // at most 599.
    if (w.size() < 2 || !ParseInt(w[1], &frame) || frame < 0 || frame > r.frames)
      return fail(std::string(key) + ".frame",
                  "missing or not a frame from 0 to " + std::to_string(r.frames));
    if (key == "input") {
      if (w.size() != 5) return fail("input", "takes a frame, an action and x y");
      // Equal frames are allowed, since a press and a release can fall in the same frame. Hashes,
      // by contrast, must strictly rise.
      if (!r.inputs.empty() && frame < r.inputs.back().frame)
        return fail("input.frame", "goes back from frame " + std::to_string(r.inputs.back().frame));
      if (frame >= r.frames) return fail("input.frame", "is not before the last frame");
      Input in;
      in.frame = frame;
      if (w[2] == "press") in.action = Action::kPress;
      else if (w[2] == "move") in.action = Action::kMove;
      else if (w[2] == "release") in.action = Action::kRelease;
      else return fail("input.action", "'" + std::string(w[2]) + "' (press, move or release)");
      if (!ParseCoordinate(w[3], &in.position.x))
        return fail("input.x", "not a number within ±" + std::to_string(int(kMaxCoordinate)));
      if (!ParseCoordinate(w[4], &in.position.y))
        return fail("input.y", "not a number within ±" + std::to_string(int(kMaxCoordinate)));
      r.inputs.push_back(in);
    } else {
      if (w.size() != 3) return fail("hash", "takes a frame and 16 hex digits");
      if (!r.hashes.empty() && frame <= r.hashes.back().frame)
        return fail("hash.frame", "not after frame " + std::to_string(r.hashes.back().frame));
      Hash h;
      h.frame = frame;
      // The length is checked apart from the number, because ParseInt alone would also take a
      // shorter one.
      if (w[2].size() != 16 || !ParseInt(w[2], &h.value, 16))
        return fail("hash.value", "not 16 hex digits");
      r.hashes.push_back(h);
    }
  }
  // Reached only when there was no line at all: the first line either sets the flag or ends the
  // parse with an error.
  if (!seen_magic) return LoadError{file, "line 1: format", "empty: not a recording"};
  const char* names[] = {"seed", "level", "frames", "every"};
  for (int i = 0; i < 4; ++i)
    if (!seen[i]) return LoadError{file, names[i], "missing"};
  // Where the file stops: the line that should have come next.
  const std::string next = "line " + std::to_string(lines.number() + 1) + ": ";
  // Recordings before version 3 have no end line, so the last frame's hash is what shows that they
  // are complete. A recording of 0 frames needs no hash.
  if (r.frames > 0 && (r.hashes.empty() || r.hashes.back().frame != r.frames))
    return LoadError{file, next + "hash",
                     "missing the hash of the last frame (" + std::to_string(r.frames) +
                         "): the recording is cut short"};
  // Catches what the hash check cannot, such as a file cut off between the last hash and its
  // objects line.
  if (version >= 3 && !seen_end)
    return LoadError{file, next + "end", "missing: the recording is cut short"};
  return r;
}

// Meant to be called once per frame, as movement is found by comparing with the position at the
// previous call. It appends at most two inputs and leaves earlier ones alone. A press at (10, 10)
// with the pointer at (14, 10) by the end of the frame gives a press and then a move; without the
// move, the replayed pointer would stay at (10, 10).
void PointerRecorder::Capture(int64_t frame, std::vector<InputRecording::Input>* out) {
  const Pointer& p = Pointer::current();
  using A = InputRecording::Action;
  if (p.pressedThisFrame()) {
    out->push_back({frame, A::kPress, p.pressPosition()});
    if (p.releasedThisFrame()) out->push_back({frame, A::kRelease, p.position()});
    else if (!p.position().Equals(p.pressPosition())) out->push_back({frame, A::kMove, p.position()});
  } else if (p.releasedThisFrame()) {
    // The release carries its own position, so movement in the same frame needs no separate move.
    out->push_back({frame, A::kRelease, p.position()});
  } else if (!p.position().Equals(last_position_)) {
    out->push_back({frame, A::kMove, p.position()});
  }
  last_position_ = p.position();
}

// `next` is the caller's cursor into the list: it starts at 0 and is kept between calls. Frames
// must be asked for in rising order without leaving out one that has inputs, because the loop
// stops at the first input of another frame; an input that was passed over would hold up all those
// after it.
void ApplyInputs(const std::vector<InputRecording::Input>& inputs, int64_t frame, size_t* next) {
  Pointer& p = Pointer::current();
  for (; *next < inputs.size() && inputs[*next].frame == frame; ++*next) {
    const InputRecording::Input& in = inputs[*next];
    switch (in.action) {
      case InputRecording::Action::kPress: p.Press(in.position); break;
      case InputRecording::Action::kMove: p.MoveTo(in.position); break;
      case InputRecording::Action::kRelease: p.Release(in.position); break;
    }
  }
}

}  // namespace fg
