/*
 * Runs a park on an in-memory save for a set number of frames, collecting its pointer inputs and
 * state hashes. A caller fills a Simulation, with UseTuning and UseCarriedSave adding the tuning
 * and starting keys, and passes it to RunSimulation. That copies the set-up into the recording,
 * loads the park and steps it, calling back at the start, at hashes, after frames and at the end.
 * WriteRecording and WriteStateDump then put results into files. Functions that can fail print
 * their own message to standard error and return false or null, so callers need only stop.
 */
#include "app/simulation.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/common_options.h"
#include "fairground.h"
#include "fairground/park.h"
#include "runtime/resources/bounded_file.h"
#include "tooling/state_hash.h"

namespace fg::app {

std::unique_ptr<TuningFile> ReadTuning(const std::string& file) {
  const auto bytes = ReadBoundedFile(file, TuningFile::kMaxBytes);
  if (!bytes) {
    std::fprintf(stderr, "fairground: %s\n", bytes.error().ToString().c_str());
    return nullptr;
  }
  auto parsed = TuningFile::Parse(*bytes, file);
  if (!parsed) {
    std::fprintf(stderr, "fairground: %s\n", parsed.error().ToString().c_str());
    return nullptr;
  }
  return std::make_unique<TuningFile>(std::move(parsed.value()));
}

// An empty name or kSceneTuning leaves sim.tuning null, which means no overrides and still counts
// as success.
bool UseTuning(Simulation& sim, const std::string& file) {
  if (file.empty() || file == kSceneTuning) return true;
  sim.tuning = ReadTuning(file);
  sim.tuningFile = file;
  return sim.tuning != nullptr;
}

// Takes only the entries out of the save; the store is closed on return, and the run continues on
// a copy in memory.
bool UseCarriedSave(Simulation& sim, const std::string& file) {
  if (file.empty()) return true;
  // Opening would make a new save where there is none.
  std::error_code ec;
  // With the error code passed in, a path that cannot be examined gives false here instead of an
  // exception.
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "fairground: --from-save '%s': %s\n", file.c_str(),
                 std::filesystem::exists(file, ec) ? "not a file" : "no such save file");
    return false;
  }
  const auto store = PreferenceStore::Open(file);
  if (!store) {
    std::fprintf(stderr, "fairground: --from-save: %s\n", store.error().message.c_str());
    return false;
  }
  std::vector<std::string> skipped;
  sim.startSave = (*store)->Entries(&skipped);
  for (const std::string& key : skipped)
    Log::Warning("--from-save '" + file + "': the key '" + key + "' holds a value the game never writes; left out");
  return true;
}

// Reads the game's global instances, not the argument, so it is meaningful only once the park is
// built. A missing level gives "?" as the image and a missing player gives 0 money.
ParkStart StartOf(Runtime&) {
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  const PlayerData* player = PlayerData::instance.get();
  return {RandomLevelCreator::CurrentLevelNum(), reader ? reader->textruePath : std::string("?"),
          player ? player->GoldPoint : 0};
}

std::string ParkStart::Text() const {
  return "start: level " + std::to_string(level) + " (" + image + "), money " + std::to_string(money);
}

// Returns false only if the park cannot be opened or loaded. A run ended early by a callback still
// returns true, and record->frames then keeps the number asked for, not the number run.
bool RunSimulation(const Simulation& sim, InputRecording* record) {
  record->seed = sim.seed;
  record->level = sim.level;
  record->frames = sim.frames;
  record->every = sim.every;
  record->save = sim.startSave;
  record->tuningFile = sim.tuning ? sim.tuningFile : std::string();
  record->tuning = sim.tuning ? sim.tuning->text : std::string();
  // Cleared so that a record used before does not keep its old inputs and hashes.
  record->inputs.clear();
  record->hashes.clear();
  auto opened = Park::OpenInMemory(sim.startSave);
  if (!opened) {
    std::fprintf(stderr, "fairground: the recorded save cannot be restored: %s\n",
                 opened.error().ToString().c_str());
    return false;
  }
  const std::unique_ptr<Park> park = std::move(*opened);
  ParkSetup setup;
  setup.level = sim.level;
  setup.seed = sim.seed;
  setup.buildThreads = sim.buildThreads;
  setup.tuning = sim.tuning;
  setup.tuningFile = sim.tuningFile;
  if (const auto loaded = park->Load(setup); !loaded) {
    std::fprintf(stderr, "fairground: %s\n", loaded.error().ToString().c_str());
    return false;
  }
  Runtime& runtime = park->runtime();
  // During a replay the autopilot stays off, so that it cannot compete with the recorded inputs
  // for the pointer.
  park->set_autopilot(sim.autopilot && !sim.replay);
  bool started = false;
  PointerRecorder recorder;
  size_t next_input = 0;
  for (int64_t i = 0; i < sim.frames; ++i) {
    // Replayed inputs are applied before the capture, so a replay records them again. Inputs carry
    // the frame's index from 0, while hashes carry the number of frames done: input of frame 0
    // shows in the state counted as 1.
    park->Step([&] {
      if (sim.replay) ApplyInputs(sim.replay->inputs, i, &next_input);
      recorder.Capture(i, &record->inputs);
    });
    const int64_t done = i + 1;
    // The park may need several steps before it is built; the flag makes atStart run once, ahead
    // of that frame's hash.
    if (!started && park->built()) {
      started = true;
      if (sim.atStart) sim.atStart(runtime);
    }
    // With 600 frames and every = 250, hashes fall at 250, 500 and 600; with every = 300 the last
    // frame matches both conditions but is hashed once. The test for more than 0 also guards the
    // remainder against division by zero.
    if ((sim.every > 0 && done % sim.every == 0) || done == sim.frames) {
      const uint64_t hash = StateHash(runtime);
      record->hashes.push_back({done, hash, {}});
      if (sim.keepObjects) record->KeepObjects(ObjectDigestValues(runtime));
      // The hash is already in the record, so one that makes the callback end the run is kept.
      // This break skips onFrame for the frame.
      if (sim.onHash && !sim.onHash(done, hash)) break;
    }
    if (sim.onFrame && !sim.onFrame(done, runtime)) break;
  }
  // Also reached after an early break, while the park is still alive.
  if (sim.atEnd) sim.atEnd(runtime);
  return true;
}

// The one check after the flush covers a failed open, a failed write and data that only fails on
// leaving the buffer. `say` silences the success line, not the error.
bool WriteRecording(const InputRecording& record, const std::string& file, bool say) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << record.Write();
  if (!out.flush()) {
    std::fprintf(stderr, "fairground: cannot write the recording '%s'\n", file.c_str());
    return false;
  }
  if (say) std::printf("recording: %s (%zu inputs)\n", file.c_str(), record.inputs.size());
  return true;
}

// `dump` is filled before the file is opened, so the caller has it even when writing fails.
bool WriteStateDump(Runtime& runtime, int64_t frame, const std::string& file, StateDump* dump) {
  *dump = StateDump::Take(runtime, frame);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << dump->Write(ReadableState(runtime));
  if (!out.flush()) {
    std::fprintf(stderr, "fairground: cannot write the state dump '%s'\n", file.c_str());
    return false;
  }
  std::printf("dump: %s (frame %lld, %zu objects)\n", file.c_str(), static_cast<long long>(frame),
              dump->objects.size());
  return true;
}

// Frame 90 prints as t=1.50 s; the fixed widths keep successive lines aligned.
void PrintHash(int64_t frame, uint64_t hash) {
  std::printf("t=%8.2f s  frame %7lld  hash %s\n", static_cast<double>(frame) / 60.0,
              static_cast<long long>(frame), HashText(hash).c_str());
}

}  // namespace fg::app
