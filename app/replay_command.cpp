// `fairground replay FILE`: plays a recording back and checks each hash it holds.
#include <cstdio>
#include <memory>
#include <string>

#include "app/command.h"
#include "app/common_options.h"
#include "app/simulation.h"
#include "runtime/resources/bounded_file.h"
#include "tooling/state_hash.h"

namespace fg::app {
namespace {

struct ReplayOptions {
  std::string file;
  std::string tuning;
};

int Replay(const ReplayOptions& o) {
  const std::string& file = o.file;
  std::string bytes, error;
  if (!ReadBoundedFile(file, InputRecording::kMaxBytes, &bytes, &error)) {
    std::fprintf(stderr, "fairground: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  auto recording = InputRecording::Parse(bytes, file);
  if (!recording) {
    std::fprintf(stderr, "fairground: %s\n", recording.error().ToString().c_str());
    return 1;
  }
  const InputRecording& rec = recording.value();
  Simulation sim;
  sim.seed = rec.seed;
  sim.level = rec.level;
  sim.frames = rec.frames;
  sim.every = rec.every;
  sim.startSave = rec.save;
  sim.replay = &rec;
  size_t next = 0;
  bool diverged = false;
  sim.onHash = [&](int64_t frame, uint64_t hash) {
    PrintHash(frame, hash);
    while (next < rec.hashes.size() && rec.hashes[next].frame < frame) ++next;
    if (next < rec.hashes.size() && rec.hashes[next].frame == frame) {
      if (rec.hashes[next].value != hash) {
        std::printf("diverges at frame %lld (t=%.2f s): recorded %s, replayed %s\n",
                    static_cast<long long>(frame), static_cast<double>(frame) / 60.0,
                    HashText(rec.hashes[next].value).c_str(), HashText(hash).c_str());
        diverged = true;
        return false;
      }
      ++next;
    }
    return true;
  };
  if (!UseTuning(sim, o.tuning)) return 1;
  InputRecording again;
  if (!RunSimulation(sim, &again)) return 1;
  if (diverged) return 1;
  if (!again.hashes.empty())
    std::printf("final hash: %s\n", HashText(again.hashes.back().value).c_str());
  std::printf("replay matches the recording (%zu hashes checked)\n", rec.hashes.size());
  return 0;
}

}  // namespace

void AddReplayCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<ReplayOptions>();
  CLI::App* cmd = app.add_subcommand(
      "replay", "Play a recording back, print its hashes and name the frame where one diverges");
  cmd->add_option("FILE", o->file, "Recording written by simulate --record or run --record")
      ->type_name("")
      ->required();
  AddTuningOption(*cmd, o->tuning, "The tuning file the recorded run was given");
  cmd->callback([&chosen, o] { chosen = [o] { return Replay(*o); }; });
}

}  // namespace fg::app
