#pragma once
// `fairground run --record FILE`: what a replay needs to play a run again from its start: the
// seed (drawn when none is given), the save's values before the park loaded, the pointer input
// of every frame and the state hash along the way. `fairground replay` reads it like a
// recording of `simulate`, on a scratch copy of that save.
#include <cstdint>
#include <optional>
#include <string>

#include "tooling/input_recording.h"

namespace fg {
class PreferenceStore;
class Runtime;
struct TuningFile;
}  // namespace fg

namespace fg::app {

class RunRecording {
 public:
  // Seeds the game's random source and keeps the save's values: make it before the scene loads.
  RunRecording(std::string file, std::optional<uint64_t> seed, int32_t level, int64_t frames,
               int64_t every, const PreferenceStore& save);

  // The tuning file the run plays with, so that a replay plays with it too.
  void KeepTuning(const std::string& file, const TuningFile& tuning);
  // After the driver set the pointer, before frame `frame` (0-based) is stepped.
  void BeforeStep(int64_t frame);
  // After frame `frame` was stepped.
  void AfterStep(Runtime& runtime, int64_t frame);
  // Right after the last frame: a run that ended early (its levels played) is kept up to
  // there, with a final hash.
  void Stop(Runtime& runtime);
  // Writes the file and, when `say`, prints its final hash, seed and name; false, with a message
  // on stderr, when it cannot.
  bool Finish(bool say = true) const;
  const InputRecording& record() const { return record_; }

 private:
  std::string file_;
  InputRecording record_;
  PointerRecorder pointer_;
  int64_t stepped_ = 0;
};

}  // namespace fg::app
