// `fairground simulate`: a headless run from a seed on a fresh in-memory save, printing a hash
// of the whole game state as it goes; `--record` keeps its input for `fairground replay`.
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/command.h"
#include "app/common_options.h"
#include "app/simulation.h"
#include "tooling/state_hash.h"

namespace fg::app {
namespace {

// Times are in game seconds here and become frame counts in Simulate.
struct SimulateOptions {
  uint64_t seed = kDefaultSeed;
  float seconds = 10.0f;
  float every = 0.0f;
  int32_t level = 0;
  bool autopilot = false;
  // The option accepts 1 to 64, so 0 can only mean that it was not given.
  int32_t threads = 0;
  std::string record;
  std::string tuning;
  std::string fromSave;
  bool json = false;  // the result as one JSON document
};

// Returns 0 only when the run succeeded and the recording, if one was asked for, was written. With
// `json` set, the text lines are held back so that the document stands alone on standard output; a
// run that fails to start prints no document, only its error.
int Simulate(const SimulateOptions& o) {
  Simulation sim;
  sim.seed = o.seed;
  sim.level = o.level;
  // Sixty frames make a second, and the added half rounds to the nearest frame: 10 seconds give
  // 600 frames. A very short `every` can round down to 0, as 0.005 does (0.3 + 0.5, cut to 0), and
  // then only the final hash is taken.
  sim.frames = static_cast<int64_t>(o.seconds * 60.0f + 0.5f);
  sim.every = static_cast<int64_t>(o.every * 60.0f + 0.5f);
  sim.autopilot = o.autopilot;
  sim.buildThreads = o.threads;
  // Filled by atStart once the park is built; a run that ends before that leaves it empty, and the
  // JSON then has null for "start".
  std::optional<ParkStart> start;
  sim.atStart = [&](Runtime& runtime) {
    start = StartOf(runtime);
    if (!o.json) std::printf("%s\n", start->Text().c_str());
  };
  // Returning true lets the run go on; false would end it at this hash.
  sim.onHash = [&](int64_t frame, uint64_t hash) {
    if (!o.json) PrintHash(frame, hash);
    return true;
  };
  if (!UseTuning(sim, o.tuning) || !UseCarriedSave(sim, o.fromSave)) return 1;
  // Object digests are taken at each hash only when a recording is wanted; other runs skip that
  // work.
  sim.keepObjects = !o.record.empty();
  InputRecording record;
  if (!RunSimulation(sim, &record)) return 1;
  // With --seconds 0 no frame runs and there is no hash at all, so back() must be guarded here and
  // in the document below.
  if (!o.json && !record.hashes.empty())
    std::printf("final hash: %s\n", HashText(record.hashes.back().value).c_str());
  // Written before the document is built, so that "written" can report the outcome. Without
  // --record this counts as success.
  const bool written = o.record.empty() || WriteRecording(record, o.record, !o.json);
  if (o.json) {
    using Json = nlohmann::ordered_json;
    // Made an array explicitly, so that a run without hashes prints [] and not null.
    Json hashes = Json::array();
    for (const InputRecording::Hash& h : record.hashes)
      hashes.push_back({{"frame", h.frame}, {"time", static_cast<double>(h.frame) / 60.0}, {"hash", HashText(h.value)}});
    // The ordered JSON type keeps the fields in the order given here.
    const Json doc = {
        {"seed", o.seed},
        {"from_save", o.fromSave.empty() ? Json(nullptr) : Json(o.fromSave)},
        {"start", start ? Json{{"level", start->level}, {"image", start->image}, {"money", start->money}} : Json(nullptr)},
        {"frames", sim.frames},
        {"hashes", hashes},
        {"final_hash", record.hashes.empty() ? Json(nullptr) : Json(HashText(record.hashes.back().value))},
        {"recording", o.record.empty() ? Json(nullptr)
                                       : Json{{"file", o.record}, {"inputs", record.inputs.size()}, {"written", written}}}};
    // The file names may hold bytes that are not valid UTF-8, on which dump would throw by
    // default; this handler puts a replacement character in their place.
    std::printf("%s\n", doc.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
  }
  return written ? 0 : 1;
}

}  // namespace

void AddSimulateCommand(CLI::App& app, CommandAction& chosen) {
  auto o = std::make_shared<SimulateOptions>();
  CLI::App* cmd = app.add_subcommand(
      "simulate",
      "Run headless from a seed on a fresh in-memory save, printing a hash of the game state");
  AddSeedOption(*cmd, o->seed);
  AddSecondsOption(*cmd, "--seconds", o->seconds, 0.0f, "Game time to run", "10");
  AddSecondsOption(*cmd, "--every", o->every, 0.0f,
                   "Game time between printed hashes, 0 for only the final one", "0");
  AddLevelOption(*cmd, o->level, "the save's level, on a fresh save the first");
  cmd->add_flag("--autopilot", o->autopilot,
                "Let the autopilot play through the pointer (else nobody touches the screen)");
  cmd->add_option("--threads", o->threads,
                  "Threads that build the navigation mesh (default: the machine's, up to 8); "
                  "the hashes do not depend on it; 1 to 64")
      ->type_name("N")
      ->check(WholeNumber())
      ->check(Within(1, 64));
  cmd->add_option("--record", o->record, "Write the run's pointer input and hashes to this file")
      ->type_name("FILE");
  AddTuningOption(*cmd, o->tuning, "JSON file of tuning values that override the scene's for this run");
  cmd->add_option("--from-save", o->fromSave,
                  "Start from a copy of this save file (one a run left, to go on as a player "
                  "does); the file is only read (default: a fresh save)")
      ->type_name("PATH");
  cmd->add_flag("--json", o->json,
                "Print the result as one JSON document instead of the text (the README lists its fields)");
  // The check needs both times, so it runs here, when all options have been read, and before an
  // action is chosen.
  cmd->callback([&chosen, o] {
    CheckHashCount(o->seconds, o->every);
    chosen = [o] { return Simulate(*o); };
  });
}

}  // namespace fg::app
