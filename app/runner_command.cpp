// `fairground runner`: builds the runner mode's level headless and prints its path.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/command.h"
#include "app/common_options.h"
#include "fairground.h"

namespace fg::app {
namespace {

struct RunnerOptions {
  std::string scene = "Runner";
  uint64_t seed = kDefaultSeed;
};

void PrintPoint(Vector3 p) { std::printf("  (%.2f, %.2f, %.2f)\n", p.x, p.y, p.z); }

// Loads the scene, steps a single frame and reads the result from the level creator's static
// instance. Returns 1 when the scene does not load or holds no runner level, else 0 after
// printing.
int Runner(const RunnerOptions& options) {
  // A variable that is set but empty counts as unset and leaves the content root alone.
  if (const char* content = std::getenv("FAIRGROUND_CONTENT"); content && *content)
    Resources::set_contentRoot(content);
  const uint64_t seed = options.seed;
  // Must come before the load and the step, so that random draws made while the level is built
  // start from this seed.
  RandomHelper::SetSeed(seed);
  Runtime runtime;
  Resources::InstallSceneLoader(runtime);
  if (!runtime.LoadSceneNow(options.scene)) return 1;
  runtime.Step(1.0f / 60.0f);  // the level is composed and built on the first frame
  // Looked up only after the step. The test below covers the creator, its path and its move path,
  // as all three are dereferenced further down.
  LevelGroupCreator* creator = LevelGroupCreator::instance.get();
  if (!creator || !creator->path || !creator->movePath) {
    std::fprintf(stderr, "fairground: scene '%s' holds no runner level (no LevelGroupPath)\n",
                 options.scene.c_str());
    return 1;
  }
  std::printf("runner level: scene %s, seed %llu\n", options.scene.c_str(),
              static_cast<unsigned long long>(seed));
  std::printf("composed: %zu groups\n", creator->path->pathList.size());
  for (const std::string& path : creator->path->pathList) std::printf("  %s\n", path.c_str());
  std::printf("built: %zu groups\n", creator->createRootList.size());
  // A reference that yields no object is skipped, so fewer groups may be listed than the count
  // printed above.
  for (const Ref<GameObject>& group : creator->createRootList)
    if (GameObject* go = group.get()) {
      const Vector3 p = go->transform()->position();
      std::printf("  %s at (%.2f, %.2f, %.2f)\n", go->name().c_str(), p.x, p.y, p.z);
    }
  const LevelMovePath& path = *creator->movePath;
  std::printf("path: %zu points, %.2f units long\n", path.posList.size(), path.PathLength());
  for (Vector3 p : path.posList) PrintPoint(p);
  return 0;
}

}  // namespace

// The options are held by shared pointer because parsing fills them in after this function has
// returned.
void AddRunnerCommand(CLI::App& app, CommandAction& chosen) {
  auto options = std::make_shared<RunnerOptions>();
  CLI::App* cmd = app.add_subcommand(
      "runner", "Build the runner mode's level headless and print its groups and path");
  cmd->add_option("--scene", options->scene, "Scene holding the runner level (default Runner)")
      ->type_name("NAME");
  AddSeedOption(*cmd, options->seed);
  // Parsing only stores the action, with its own share of the options; the level is built when the
  // caller runs it. `chosen` is captured by reference and must still exist when the callback
  // fires.
  cmd->callback([&chosen, options] { chosen = [options] { return Runner(*options); }; });
}

}  // namespace fg::app
