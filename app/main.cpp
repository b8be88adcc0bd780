// The fairground command.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>

#include "fairground.h"

namespace {

struct RunOptions {
  float seconds = 10.0f;
  std::string scene;
  std::string save;
};

// The save store, opened before the scene; null (and a message) when it cannot be used.
std::unique_ptr<fg::PreferenceStore> OpenSave(const std::string& option) {
  std::string error;
  const std::string path = fg::PreferenceStore::ResolvePath(option, &error);
  auto store = path.empty() ? nullptr : fg::PreferenceStore::Open(path, &error);
  if (!store) std::fprintf(stderr, "fairground: %s\n", error.c_str());
  return store;
}

int Run(const RunOptions& options) {
  const auto save = OpenSave(options.save);
  if (!save) return 1;
  fg::PreferenceStore::SetCurrent(save.get());
  fg::Runtime runtime;
  fg::Resources::InstallSceneLoader(runtime);
  if (!runtime.LoadSceneNow(options.scene)) return 1;
  const float frame = 1.0f / 60.0f;
  const auto frames = static_cast<int64_t>(options.seconds * 60.0f + 0.5f);
  const auto start = std::chrono::steady_clock::now();
  for (int64_t i = 0; i < frames; ++i) runtime.Step(frame);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("scene: %s\n", options.scene.empty() ? "(empty)" : options.scene.c_str());
  std::printf("game time: %.2f s\n", runtime.time());
  std::printf("frames: %lld\n", static_cast<long long>(runtime.frameCount()));
  std::printf("fixed steps: %lld\n", static_cast<long long>(runtime.fixedStepCount()));
  std::printf("objects alive: %zu\n", runtime.objectCount());
  std::printf("wall time: %.3f s\n", wall);
  std::printf("save: %s\n", save->path().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Fairground: an idle amusement-park game, played headless."};
  app.set_version_flag("--version", std::string("fairground ") + FG_VERSION);
  app.require_subcommand(1);

  RunOptions run;
  CLI::App* run_cmd = app.add_subcommand("run", "Load a scene and step it at 60 frames per second");
  run_cmd->add_option("--seconds", run.seconds, "Game time to run, in seconds")
      ->check(CLI::Range(0.0f, 86400.0f));
  run_cmd->add_option("--scene", run.scene, "Scene to load (empty: an empty scene)");
  run_cmd->add_option("--save", run.save,
                      "Save file (default: $FAIRGROUND_SAVE, else the user's data directory)");

  CLI11_PARSE(app, argc, argv);
  if (run_cmd->parsed()) return Run(run);
  return 0;
}
