#pragma once
// A recording of a headless run: how it started, the pointer input of every frame that had
// any, and the state hashes taken along the way. `fairground simulate --record` and
// `run --record` write it; `fairground replay` plays it back and compares the hashes.
//
// Text, one item per line, '#' starts a comment line:
//
//   fairground-recording 4          format and version, the first line (1 to 3 are read too)
//   seed 7                          the random seed
//   level 0                         the level built (0: the save's own)
//   frames 1200                     frames run, at 60 per second
//   every 60                        frames between hashes (0: only the final one)
//   save {"LevelNum": {"int": 2}}   optional: the save the run started from, as the "values"
//                                   of `fairground save export` on one line; else a fresh save
//   tuning {"file": "cheap.json", "values": {"park": {"NPCCreateTime": 3}}}
//                                   optional: the tuning file the run was given, its name and
//                                   its whole contents; else the scene's own tuning
//   input 12 press 540 700          at frame 12 (0-based, before it is stepped) the finger
//   input 13 move 540 850           went down, moved, or came up at x y screen pixels;
//   input 400 release 540 850       several events of one frame apply in file order
//   hash 60 9c58c1fdf1631cb3        the state hash after frame 60 was stepped, 16 hex digits
//   objects 60 0123...cdef          optional, after its hash: each object's own digest at that
//                                   frame (ObjectDigest), 16 hex digits each, in tree order; a
//                                   replay that diverges there names the first that differs
//   end                             the last line: the file is whole (version 3 on)
//
// Frames of inputs and hashes never go backwards and stay within `frames`; the last hash is of
// the last frame (a run of frames has one). A file without it, or without its end line, was cut
// short and is refused. So is one that asks for more than kMaxHashes hashes (each reads the
// whole park) or holds more than kMaxObjectDigests object digests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/vector2.h"
#include "runtime/prefs/preference_store.h"
#include "runtime/resources/load_result.h"

namespace fg {

struct InputRecording {
  static constexpr int kVersion = 4;
  // Version 1 had no save line, 2 no end line, 3 no tuning line.
  static constexpr int kOldestVersion = 1;
  static constexpr size_t kMaxBytes = 64u << 20;
  static constexpr int64_t kMaxFrames = 60ll * 86400;  // a day of game time
  // Hashes one run may take (frames / every): a few minutes of hashing the park.
  static constexpr int64_t kMaxHashes = 36000;

  // The hashes a run of `frames` frames takes with a hash every `every` (0: the final only).
  static int64_t HashesOf(int64_t frames, int64_t every) {
    if (frames <= 0) return 0;
    return every > 0 ? frames / every + (frames % every != 0 ? 1 : 0) : 1;
  }

  enum class Action { kPress, kMove, kRelease };
  struct Input {
    int64_t frame = 0;
    Action action = Action::kMove;
    Vector2 position;
    bool operator==(const Input& o) const {
      return frame == o.frame && action == o.action && position.x == o.position.x &&
             position.y == o.position.y;
    }
  };
  struct Hash {
    int64_t frame = 0;
    uint64_t value = 0;
    // The objects' digests at this frame, when kept.
    std::vector<uint64_t> objects;
    bool operator==(const Hash&) const = default;
  };
  // Object digests one recording keeps in all (16 hex digits each): a run keeps them at its
  // hashes until they would pass this.
  static constexpr size_t kMaxObjectDigests = 1000000;

  uint64_t seed = 0;
  int32_t level = 0;
  int64_t frames = 0;
  int64_t every = 0;
  // The save's values at the start; empty: a fresh save.
  std::vector<PreferenceStore::Entry> save;
  // The tuning file the run was given: its name and its JSON on one line (TuningFile::text),
  // checked as a tuning file is; both empty: the scene's own.
  std::string tuningFile;
  std::string tuning;
  std::vector<Input> inputs;
  std::vector<Hash> hashes;
  size_t keptObjectDigests = 0;  // over all hashes

  // Gives the last hash the objects' digests, while the recording keeps fewer than
  // kMaxObjectDigests in all; false once they no longer fit.
  bool KeepObjects(std::vector<uint64_t> digests);

  std::string Write() const;
  // Parses a file's bytes; `file` names it in errors, with "line N: field" as the field.
  static Result<InputRecording> Parse(std::string_view bytes, const std::string& file);
};

// Watches the current runtime's pointer between the driver's report and the frame's step,
// and appends the events that make that frame's input to `out`.
class PointerRecorder {
 public:
  void Capture(int64_t frame, std::vector<InputRecording::Input>* out);

 private:
  Vector2 last_position_;
};

// Reports to the current runtime's pointer the inputs of `frame`, from `*next` on; advances it.
void ApplyInputs(const std::vector<InputRecording::Input>& inputs, int64_t frame, size_t* next);

}  // namespace fg
