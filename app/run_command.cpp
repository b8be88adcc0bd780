// `fairground run`: plays the park headless and prints it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/command.h"
#include "app/common_options.h"
#include "app/park_report.h"
#include "app/run_recording.h"
#include "app/simulation.h"
#include "fairground.h"
#include "fairground/park.h"
#include "tooling/state_hash.h"

namespace fg::app {
namespace {

// Game time of a run that names none: a few seconds to look at, or a day for the autopilot
// (its levels end it).
constexpr float kLookSeconds = 10.0f;
constexpr float kAutopilotSeconds = 86400.0f;

struct RunOptions {
  float seconds = kLookSeconds;
  std::string scene = "SLGLoad";
  std::string save;
  std::string remoteConfig;
  int32_t level = 0;  // 0: the saved level
  bool autopilot = false;
  int32_t levels = kDefaultLevels;  // with the autopilot: levels to play to their end
  uint64_t seed = kDefaultSeed;
  std::string record;
  std::string tuning;  // a tuning file, or empty / "default" for the scene's own
  float every = 10.0f;  // seconds between the recording's hashes (each reads the whole park)
  bool json = false;  // the result as one JSON document
};

// Why the park's level could not be built, or empty (also for scenes without a park).
std::string LevelError() {
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  return reader ? reader->loadError() : std::string();
}

// Each level's tally, as PlayTally::Summary writes it: its end (or how long it ran), money,
// visitors, and the cells opened and buildings levelled.
nlohmann::ordered_json TallyJson(const PlayTally& tally, double now) {
  using Json = nlohmann::ordered_json;
  Json levels = Json::array();
  for (const LevelTally& level : tally.levels()) {
    auto marks = [](const std::vector<LevelTally::Mark>& list) {
      Json out = Json::array();
      for (const LevelTally::Mark& m : list) out.push_back({{"at", m.at}, {"what", m.what}});
      return out;
    };
    levels.push_back({{"level", level.level},
                      {"ended", level.ended()},
                      {"time", level.ended() ? level.endedAfter : now - level.startedAt},
                      {"earned", level.earned},
                      {"spent", level.spent},
                      {"served", level.served},
                      {"opened", marks(level.opened)},
                      {"levelled", marks(level.levelled)}});
  }
  return Json{{"levels", levels}};
}

// The autopilot has played `levels` levels to their end and pressed on past the last one (its
// next number is saved), so a later run goes on from there.
bool LevelsDone(const PlayTally& tally, int32_t levels) {
  const LevelInfoConfig* config = LevelInfoConfig::instance.get();
  return tally.endedLevels() >= levels && config &&
         config->info.LevelNum > tally.levels().back().level;
}

// A set that the save did not keep ends the run: the progress after it would be lost.
bool SaveFailed(const PreferenceStore& save) {
  if (save.writeError().empty()) return false;
  std::fprintf(stderr, "fairground: %s; stopped, since progress would not be kept\n",
               save.writeError().c_str());
  return true;
}

int Run(const RunOptions& options) {
  if (!options.record.empty() && options.scene != "SLGLoad") {
    std::fprintf(stderr, "fairground: --record plays the park scene only (a replay starts there)\n");
    return 2;
  }
  auto opened = Park::OpenSave(options.save);
  if (!opened) {
    std::fprintf(stderr, "fairground: %s\n", opened.error().ToString().c_str());
    return 1;
  }
  const std::unique_ptr<Park> park = std::move(*opened);
  PreferenceStore* save = &park->save();
  const auto frames = static_cast<int64_t>(options.seconds * 60.0f + 0.5f);
  ParkSetup setup;
  setup.scene = options.scene;
  setup.level = options.level;
  std::optional<RunRecording> recording;
  if (!options.record.empty())
    recording.emplace(options.record, options.seed, options.level, frames,
                      static_cast<int64_t>(options.every * 60.0f + 0.5f), *save);
  else
    setup.seed = options.seed;
  if (!options.tuning.empty() && options.tuning != kSceneTuning) {
    std::shared_ptr<const TuningFile> tuning = ReadTuning(options.tuning);
    if (!tuning) return 1;
    setup.tuning = tuning;
    setup.tuningFile = options.tuning;
    if (recording) recording->KeepTuning(options.tuning, *tuning);
  }
  if (!options.remoteConfig.empty())
    PlatformClients::SetAnalytics(std::make_unique<LocalAnalyticsClient>(
        options.remoteConfig, PlatformClients::DefaultEventFile()));
  if (const auto loaded = park->Load(setup); !loaded) {
    std::fprintf(stderr, "fairground: %s\n", loaded.error().ToString().c_str());
    return 1;
  }
  if (SaveFailed(*save)) return 1;
  Runtime& runtime = park->runtime();
  // The scenes the run went through (a splash switches by itself), with the game time each
  // became active.
  std::vector<std::pair<std::string, double>> scenes{{options.scene, 0.0}};
  park->set_autopilot(options.autopilot);
  PlayTally tally(runtime);
  bool levelsDone = false;
  // The live progress line, on stderr and only on a terminal (never with --quiet).
  const bool live = options.autopilot && isatty(STDERR_FILENO) && OutputVerbosity() != Verbosity::Quiet;
  // The park of the last level the autopilot was asked for, as it stood at that level's end.
  std::optional<ParkReport> lastPark;
  auto drawn = std::chrono::steady_clock::time_point();
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < frames; ++i) {
    const bool entered = park->sceneEntered();  // this frame builds the new scene's level
    park->Step([&] {
      if (recording) recording->BeforeStep(i);
    });
    if (recording) recording->AfterStep(runtime, i);
    if (SaveFailed(*save)) return 1;
    if (options.autopilot && LevelsDone(tally, options.levels)) {
      levelsDone = true;
      break;
    }
    tally.Observe();
    if (options.autopilot && !lastPark && tally.endedLevels() >= options.levels)
      lastPark = ParkReport::Read();
    if (live && std::chrono::steady_clock::now() - drawn > std::chrono::milliseconds(100)) {
      drawn = std::chrono::steady_clock::now();
      std::fprintf(stderr, "\r%s\033[K", tally.ProgressLine().c_str());
    }
    if (entered)
      if (const std::string levelError = LevelError(); !levelError.empty()) {
        std::fprintf(stderr, "fairground: %s\n", levelError.c_str());
        return 1;
      }
    if (park->sceneEntered()) scenes.emplace_back(runtime.activeSceneName(), runtime.time());
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (recording) recording->Stop(runtime);
  if (live) std::fprintf(stderr, "\r\033[K");
  // The park of the last level asked for as it ended, else as it stands now.
  const bool ended = levelsDone && lastPark;
  const std::optional<ParkReport> park_now = ended ? lastPark : ParkReport::Read();
  const LevelInfoConfig* config = LevelInfoConfig::instance.get();
  if (options.json) {
    using Json = nlohmann::ordered_json;
    Json doc;
    Json sceneList = Json::array();
    for (const auto& [name, at] : scenes) sceneList.push_back({{"name", name}, {"from", at}});
    doc["scenes"] = sceneList;
    doc["game_time"] = runtime.time();
    doc["frames"] = runtime.frameCount();
    doc["fixed_steps"] = runtime.fixedStepCount();
    doc["objects_alive"] = runtime.objectCount();
    doc["wall_time"] = wall;
    doc["save"] = save->path();
    doc["park"] = park_now ? park_now->Json() : Json(nullptr);
    doc["next_level"] = ended && config ? Json(config->info.LevelNum) : Json(nullptr);
    doc["autopilot"] = options.autopilot ? TallyJson(tally, runtime.time()) : Json(nullptr);
    doc["recording"] = nullptr;
    const bool kept = !recording || recording->Finish(false);
    if (recording) {
      const InputRecording& record = recording->record();
      doc["recording"] = {{"file", options.record},
                          {"seed", record.seed},
                          {"inputs", record.inputs.size()},
                          {"final_hash", record.hashes.empty() ? Json(nullptr) : Json(HashText(record.hashes.back().value))},
                          {"written", kept}};
    }
    std::printf("%s\n", doc.dump(2, ' ', false, Json::error_handler_t::replace).c_str());
    return kept ? 0 : 1;
  }
  for (const auto& [name, at] : scenes)
    std::printf("scene: %s (from %.2f s)\n", name.empty() ? "(empty)" : name.c_str(), at);
  std::printf("game time: %.2f s\n", runtime.time());
  std::printf("frames: %lld\n", static_cast<long long>(runtime.frameCount()));
  std::printf("fixed steps: %lld\n", static_cast<long long>(runtime.fixedStepCount()));
  std::printf("objects alive: %zu\n", runtime.objectCount());
  std::printf("wall time: %.3f s\n", wall);
  std::printf("save: %s\n", save->path().c_str());
  if (park_now) std::fputs(park_now->Text().c_str(), stdout);
  if (ended && config) std::printf("next: level %d, saved to play on\n", config->info.LevelNum);
  if (options.autopilot) std::printf("autopilot:\n%s", tally.Summary().c_str());
  return recording && !recording->Finish() ? 1 : 0;
}

}  // namespace

void AddRunCommand(CLI::App& app, CommandAction& chosen) {
  auto run = std::make_shared<RunOptions>();
  CLI::App* cmd = app.add_subcommand(
      "run", "Play the park headless at 60 frames per second and print it as a text map");
  CLI::Option* seconds = AddSecondsOption(*cmd, "--seconds", run->seconds, 0.0f,
                                           "Game time to run", "10; with --autopilot 86400");
  AddLevelOption(*cmd, run->level, "the saved level");
  cmd->add_option("--scene", run->scene, "Scene to load (default SLGLoad; empty: an empty scene)")
      ->type_name("NAME");
  cmd->add_option(
         "--remote-config", run->remoteConfig,
         "Remote configuration JSON file, re-read when it changes (default: "
         "$FAIRGROUND_REMOTE_CONFIG, else remote_config.json in the user's data directory)")
      ->type_name("FILE");
  AddSaveOption(*cmd, run->save);
  AddSeedOption(*cmd, run->seed);
  cmd->add_option("--record", run->record,
                  "Write the run's start, pointer input and state hashes to this file, for "
                  "fairground replay")
      ->type_name("FILE");
  AddTuningOption(*cmd, run->tuning, "JSON file of tuning values that override the scene's for this run");
  AddSecondsOption(*cmd, "--every", run->every, 0.0f,
                   "With --record: game time between hashes, 0 for only the final one", "10");
  CLI::Option* autopilot = cmd->add_flag(
      "--autopilot", run->autopilot,
      "Let the autopilot play through the pointer, print each level's tally at the end");
  AddLevelsOption(*cmd, run->levels, 1000000,
                  "With --autopilot: stop once this many levels have ended")
      ->needs(autopilot);
  cmd->add_flag("--json", run->json,
                "Print the result as one JSON document instead of the text (the README lists its fields)");
  cmd->callback([&chosen, run, seconds] {
    if (seconds->count() == 0) run->seconds = run->autopilot ? kAutopilotSeconds : kLookSeconds;
    if (!run->record.empty()) CheckHashCount(run->seconds, run->every);
    chosen = [run] { return Run(*run); };
  });
}

}  // namespace fg::app
