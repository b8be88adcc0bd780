// `fairground run`: plays the park headless and prints it.
#include <algorithm>
#include <chrono>
#include <cstdarg>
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
#include "app/run_recording.h"
#include "fairground.h"
#include "fairground/park.h"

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
  float every = 10.0f;  // seconds between the recording's hashes (each costs a dump of the park)
};

// printf into a string: the park is printed at the end, but may be read earlier.
[[gnu::format(printf, 2, 3)]] void Appendf(std::string* out, const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n > 0) out->append(buf, std::min(static_cast<size_t>(n), sizeof buf - 1));
}

// Why the park's level could not be built, or empty (also for scenes without a park).
std::string LevelError() {
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  return reader ? reader->loadError() : std::string();
}

std::string QueueLengths(const ShopBuilding& shop) {
  std::string out;
  for (const Ref<NPCLine>& line : shop.npcLineList) {
    if (!out.empty()) out += ",";
    out += line ? std::to_string(line->GetNPCLineCount()) : "-";
  }
  return out.empty() ? "none" : out;
}

// The price of the building's next level-up, "Max" at its top level, "-" without one.
std::string NextPrice(GameBuilding& building) {
  if (building.bType == buildingType::ticket) return "-";
  if (building.IsLevelMaxed()) return "Max";
  GameDataConfig* config = GameDataConfig::instance.get();
  if (!config) return "-";
  auto row = config->shopDataDic.find(building.bType);
  if (row == config->shopDataDic.end()) return "-";
  return std::to_string(shopLevelUPTrigger::PriceFor(building.level(), row->second->levelUPPrice));
}

// "  riders N" for a ride, empty for any other shop.
std::string Riders(const ShopBuilding& shop) {
  int32_t riders = -1;
  if (auto* carousel = shop.GetComponentInChildren<MumaPlay>(true)) riders = carousel->Riders();
  if (auto* wheel = shop.GetComponentInChildren<motianlunPlay>(true)) riders = wheel->Riders();
  return riders < 0 ? std::string() : "  riders " + std::to_string(riders);
}

// The open prize-wheel offer: its stand, and the multiplier once the wheel has stopped.
void PrintOffer(const BuildingManager& registry, std::string* out) {
  const ShopBuilding* shop = registry.multGameShop.get();
  if (!shop || !shop->IsStartMultGoldGame()) {
    Appendf(out, "prize wheel: no offer\n");
    return;
  }
  const GameObject* wheelObject = shop->goldTR ? shop->goldTR->multGameWheel.get() : nullptr;
  const zhuanpanGame* wheel = wheelObject ? wheelObject->GetComponent<zhuanpanGame>() : nullptr;
  std::string state = "waiting for the player";
  if (wheel && wheel->multiplier() > 0)
    state = "stopped on x" + std::to_string(wheel->multiplier());
  else if (wheel && wheel->gameState() == zhuanpanGameState::waitMoveEnd)
    state = "spinning";
  else if (wheel)
    state = "waiting for its button";
  Appendf(out, "prize wheel: offered on the %s, %s\n", DisplayName(shop->bType).c_str(), state.c_str());
}

// One line per open building, then the visitors.
void PrintBuildings(std::string* out) {
  BuildingManager* registry = BuildingManager::instance.get();
  if (!registry) return;
  std::vector<ShopBuilding*> shops;
  if (registry->ticketShop) shops.push_back(registry->ticketShop.get());
  for (const Ref<ShopBuilding>& shop : registry->shopList)
    if (shop) shops.push_back(shop.get());
  int32_t served = 0;
  for (ShopBuilding* shop : shops) {
    served += shop->servedCount;
    const std::string stock =
        shop->bType == buildingType::ticket
            ? std::string("-")
            : std::to_string(shop->itemCount()) + "/" + std::to_string(shop->getMaxCount());
    const GoldTrigger* gold = shop->goldTR.get();
    Appendf(out, "%-14s level %d  next %-5s stock %-6s queues %-8s gold %d on %d pieces%s\n",
                DisplayName(shop->bType).c_str(), shop->level(), NextPrice(*shop).c_str(),
                stock.c_str(), QueueLengths(*shop).c_str(), gold ? gold->gold : 0,
                gold ? gold->getGoldStackNum() : 0, Riders(*shop).c_str());
  }
  if (CangkuBuilding* house = registry->cangku.get()) {
    std::string boxes;
    for (ItemStockTrigger* box : house->gameObject()->GetComponentsInChildren<ItemStockTrigger>()) {
      const ItemLine* pile = box->items.get();
      if (!boxes.empty()) boxes += ", ";
      boxes += DisplayName(box->type) + " " + std::to_string(pile ? pile->itemList.size() : 0) + "/" +
               std::to_string(pile ? pile->maxNum : 0);
    }
    Appendf(out, "%-14s level %d  next %-5s boxes %s\n", DisplayName(house->bType).c_str(),
                house->level(), NextPrice(*house).c_str(), boxes.empty() ? "none" : boxes.c_str());
  }
  PrintOffer(*registry, out);
  int32_t visitors = 0;
  Runtime::Current()->ForEachObject(
      [&](GameObject& go) { visitors += go.GetComponent<NpcAI>() != nullptr; });
  Appendf(out, "visitors in park: %d\n", visitors);
  Appendf(out, "visitors served: %d\n", served);
}

// The park as it stands: its level and image, the text map, the buildings, the money.
std::string ParkText() {
  std::string out;
  GridMapManager* map = GridMapManager::instance.get();
  if (!map) return out;
  GameObject* level = RandomLevelCreator::createdLevel.get();
  auto* reader = level ? level->GetComponent<GridLevelCreator>() : nullptr;
  const int32_t number = RandomLevelCreator::CurrentLevelNum();
  Appendf(&out, "park: level %d (%s)\n", number, reader ? reader->textruePath.c_str() : "?");
  // Past the shipped images the levels reuse them in turn: say so, it is not a new park.
  const FileConfig* files = FileConfig::instance.get();
  const auto images = files ? static_cast<int32_t>(files->level_file.size()) : 0;
  if (images > 0 && number > images)
    Appendf(&out, "  (%d level images are shipped: level %d replays the image of level %d)\n",
            images, number, (number - 1) % images + 1);
  out += ParkTextMap(*map);
  out +=
      "key: S start, T ticket booth, C coffee, B balloon, R bear, W warehouse, M carousel,\n"
      "     F Ferris wheel, . road, f covered; # closed, $ unlock pad, @ worker\n";
  PrintBuildings(&out);
  if (PlayerData* player = PlayerData::instance.get()) Appendf(&out, "money: %d\n", player->GoldPoint);
  return out;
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
  std::string error;
  const auto park = Park::OpenSave(options.save, &error);
  if (!park) {
    std::fprintf(stderr, "fairground: %s\n", error.c_str());
    return 1;
  }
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
  if (!options.remoteConfig.empty())
    PlatformClients::SetAnalytics(std::make_unique<LocalAnalyticsClient>(
        options.remoteConfig, PlatformClients::DefaultEventFile()));
  if (!park->Load(setup, &error)) {
    std::fprintf(stderr, "fairground: %s\n", error.c_str());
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
  std::string lastPark;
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
    if (options.autopilot && lastPark.empty() && tally.endedLevels() >= options.levels)
      lastPark = ParkText();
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
  for (const auto& [name, at] : scenes)
    std::printf("scene: %s (from %.2f s)\n", name.empty() ? "(empty)" : name.c_str(), at);
  std::printf("game time: %.2f s\n", runtime.time());
  std::printf("frames: %lld\n", static_cast<long long>(runtime.frameCount()));
  std::printf("fixed steps: %lld\n", static_cast<long long>(runtime.fixedStepCount()));
  std::printf("objects alive: %zu\n", runtime.objectCount());
  std::printf("wall time: %.3f s\n", wall);
  std::printf("save: %s\n", save->path().c_str());
  if (levelsDone && !lastPark.empty()) {
    std::fputs(lastPark.c_str(), stdout);
    if (const LevelInfoConfig* config = LevelInfoConfig::instance.get())
      std::printf("next: level %d, saved to play on\n", config->info.LevelNum);
  } else {
    std::fputs(ParkText().c_str(), stdout);
  }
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
  AddSecondsOption(*cmd, "--every", run->every, 0.0f,
                   "With --record: game time between hashes, 0 for only the final one", "10");
  CLI::Option* autopilot = cmd->add_flag(
      "--autopilot", run->autopilot,
      "Let the autopilot play through the pointer, print each level's tally at the end");
  AddLevelsOption(*cmd, run->levels, 1000000,
                  "With --autopilot: stop once this many levels have ended")
      ->needs(autopilot);
  cmd->callback([&chosen, run, seconds] {
    if (seconds->count() == 0) run->seconds = run->autopilot ? kAutopilotSeconds : kLookSeconds;
    if (!run->record.empty()) CheckHashCount(run->seconds, run->every);
    chosen = [run] { return Run(*run); };
  });
}

}  // namespace fg::app
