#pragma once
// The park's state at one frame, object by object: what `replay --dump-at` and
// `simulate --dump-at` write, and what two runs' dumps compare to name the first object where
// they part. Text, one item per line:
//
//   fairground-dump 1                       format and version, the first line
//   frame 600                               after this frame was stepped
//   object 0123456789abcdef 2 park/stand#1  an object's own digest (ObjectDigest), its depth
//                                           and its path, in tree order
//   save 0123456789abcdef GoldPoint         a saved value's digest and its key, in key order
//   end                                     the last line read back
//
// Paths and keys stand as they are, a line break in one written as "\n". After the end line
// comes the readable dump of every object and the save's values, for a person to read; it is
// not read back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"
#include "tooling/state_hash.h"

namespace fg {

class Runtime;

struct StateDump {
  static constexpr int kVersion = 1;
  static constexpr size_t kMaxBytes = 256u << 20;
  static constexpr int32_t kMaxDepth = 100000;

  int64_t frame = 0;
  std::vector<ObjectDigest> objects;
  std::vector<ObjectDigest> saved;

  // The state of the current runtime and save.
  static StateDump Take(Runtime& runtime, int64_t frame);
  // The file's text; `readable` (the dump a person reads) goes after the end line.
  std::string Write(std::string_view readable = {}) const;
  // Parses a file's bytes; `file` names it in errors, with "line N: field" as the field.
  static Result<StateDump> Parse(std::string_view bytes, const std::string& file);

  // Where `replayed` first differs from `recorded`, in order (objects, then the save), as a
  // sentence naming the object or key; nothing when the two are the same.
  static std::optional<std::string> FirstDifference(const StateDump& recorded,
                                                    const StateDump& replayed);
  // The same against the bare digests a recording keeps (InputRecording::Hash::objects): the
  // replay's object at the first place where they differ.
  static std::optional<std::string> FirstDifference(const std::vector<uint64_t>& recorded,
                                                    const std::vector<ObjectDigest>& replayed);
};

// The readable text of the current runtime's objects and save, for StateDump::Write.
std::string ReadableState(Runtime& runtime);

}  // namespace fg
