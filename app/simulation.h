#pragma once
// A headless run from a fresh in-memory save and a seed, hashed along the way: what
// `fairground simulate` and `fairground replay` share.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/prefs/preference_store.h"
#include "tooling/input_recording.h"
#include "tooling/state_dump.h"
#include "tooling/tuning_file.h"

namespace fg {
class Runtime;
}

namespace fg::app {

struct Simulation {
  uint64_t seed = 1;
  int32_t level = 0;   // 0: the fresh save's own
  int64_t frames = 0;  // at 60 per second
  int64_t every = 0;   // frames between hashes; 0: only at the end
  bool autopilot = false;  // the autopilot plays (else nobody touches the screen)
  // Threads that build the navigation mesh (0: the machine's); the run does not depend on it.
  int32_t buildThreads = 0;
  // The save's values at the start (a recorded `run` began on a played save); empty: fresh.
  std::vector<PreferenceStore::Entry> startSave;
  // The record keeps the objects' digests with each hash (a recording to replay later).
  bool keepObjects = false;
  // Replays these inputs instead of a driver.
  const InputRecording* replay = nullptr;
  // Overrides the scene's tuning; `tuningFile` names it in errors.
  std::shared_ptr<const TuningFile> tuning;
  std::string tuningFile;
  // Called after each hashed frame; returning false stops the run.
  std::function<bool(int64_t frame, uint64_t hash)> onHash;
  // Called after every frame (after its hash, if any); returning false stops the run.
  std::function<bool(int64_t frame, Runtime&)> onFrame;
  // Called once, after the first frame that finds the level's park built.
  std::function<void(Runtime&)> atStart;
  // Called after the last frame, before the park is torn down.
  std::function<void(Runtime&)> atEnd;
};

// Plays it; the inputs and hashes of the run go to `record`. False, with a message on
// stderr, when the game could not run.
bool RunSimulation(const Simulation& sim, InputRecording* record);

// Reads and checks a tuning file; null, with a message on stderr, when it is refused.
std::unique_ptr<TuningFile> ReadTuning(const std::string& file);

// Points the simulation at the tuning file `file` (none when empty or "default", the scene's
// own); false, with a message on stderr, when the file is refused.
bool UseTuning(Simulation& sim, const std::string& file);

// Reads the save file `file` (`--from-save`: a save a run left, to start from as a player goes
// on) into `sim.startSave`; the file itself is only read. False, with a message on stderr,
// when there is no such file or it is refused.
bool UseCarriedSave(Simulation& sim, const std::string& file);

// The park a run begins with: its level, image and money.
struct ParkStart {
  int32_t level = 0;
  std::string image;
  int32_t money = 0;
  // "start: level 2 (Game/levels/level02), money 310"
  std::string Text() const;
};
ParkStart StartOf(Runtime& runtime);

// Writes `record` to `file` and, when `say`, prints "recording: FILE (N inputs)"; false, with a
// message on stderr, when it cannot.
bool WriteRecording(const InputRecording& record, const std::string& file, bool say = true);

// Writes the park's state after `frame` (StateDump, then the readable dump) to `file` and prints
// "dump: FILE (frame F, N objects)"; false, with a message on stderr, when it cannot.
bool WriteStateDump(Runtime& runtime, int64_t frame, const std::string& file, StateDump* dump);

// "t=   1.00 s  frame     60  hash 0123456789abcdef"
void PrintHash(int64_t frame, uint64_t hash);

}  // namespace fg::app
