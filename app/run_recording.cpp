/*
 * Gathers a run into one InputRecording while a driver steps the game. BeforeStep and AfterStep
 * bracket each frame, Stop trims a run that ended early, and Finish comes last because it writes
 * whatever the record then holds. The count of stepped frames links AfterStep to Stop.
 */
#include "app/run_recording.h"

#include <random>
#include <utility>

#include "app/simulation.h"
#include "framework/math/random_helper.h"
#include "runtime/prefs/preference_store.h"
#include "tooling/state_hash.h"
#include "tooling/tuning_file.h"

namespace fg::app {

RunRecording::RunRecording(std::string file, std::optional<uint64_t> seed, int32_t level,
                           int64_t frames, int64_t every, const PreferenceStore& save)
    : file_(std::move(file)) {
  // With no seed given, two random draws fill the upper and lower halves; the result is stored, so
  // even a drawn seed can be replayed.
  record_.seed = seed ? *seed : (uint64_t{std::random_device{}()} << 32 | std::random_device{}());
  record_.level = level;
  record_.frames = frames;
  record_.every = every;
  record_.save = save.Entries();
  RandomHelper::SetSeed(record_.seed);
}

void RunRecording::KeepTuning(const std::string& file, const TuningFile& tuning) {
  record_.tuningFile = file;
  record_.tuning = tuning.text;
}

void RunRecording::BeforeStep(int64_t frame) { pointer_.Capture(frame, &record_.inputs); }

void RunRecording::AfterStep(Runtime& runtime, int64_t frame) {
  // Frames count from 0, so this is the number stepped: with a hash every 600, the first follows
  // frame 599.
  const int64_t done = stepped_ = frame + 1;
  // Testing for zero first avoids a modulo by zero and leaves only the final hash.
  if ((record_.every > 0 && done % record_.every == 0) || done == record_.frames) {
    record_.hashes.push_back({done, StateHash(runtime), {}});
    record_.KeepObjects(ObjectDigestValues(runtime));
  }
}

void RunRecording::Stop(Runtime& runtime) {
  // A run of full length already got its final hash in AfterStep.
  if (stepped_ >= record_.frames) return;
  record_.frames = stepped_;
  // Stopping at 1200 with a hash every 600 adds none, since that frame has one; stopping at 1234
  // adds one.
  if (stepped_ > 0 && (record_.hashes.empty() || record_.hashes.back().frame != stepped_)) {
    record_.hashes.push_back({stepped_, StateHash(runtime), {}});
    record_.KeepObjects(ObjectDigestValues(runtime));
  }
}

// With `say` false nothing is printed here, which keeps the JSON output of `run` a single
// document.
bool RunRecording::Finish(bool say) const {
  if (say && !record_.hashes.empty())
    std::printf("final hash: %s\n", HashText(record_.hashes.back().value).c_str());
  if (say) std::printf("seed: %llu\n", static_cast<unsigned long long>(record_.seed));
  return WriteRecording(record_, file_, say);
}

}  // namespace fg::app
