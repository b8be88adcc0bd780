/*
 * Loads a scene file, takes the first component whose type is GameDataConfig and fills a fresh
 * config from its stored fields, creating no other component of the scene.
 */
#include "tooling/scene_tuning.h"

#include "runtime/resources/resources.h"

namespace fg {
namespace {

// GameDataConfig holds no handles; any the tape names would read as null.
class NoReferences final : public TapeRefResolver {
 public:
  Object* Resolve(const TapeRef&) override { return nullptr; }
};

}  // namespace

Result<std::unique_ptr<GameDataConfig>> ReadSceneTuning(const std::string& scene) {
  auto file = Resources::LoadSceneFile(scene);
  if (!file) return file.error();
  const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(GameDataConfig)));
  for (const Template::ComponentData& c : file.value()->components()) {
    if (c.type != type) continue;
    auto config = Component::Make<GameDataConfig>();
    NoReferences none;
    if (!WriteFields(*config, c.fields, none))
      return LoadError{file.value()->file(), "GameDataConfig", "fields do not match the type"};
    // Comes after WriteFields so that the dictionary is built on filled fields; CheckSaveValues
    // looks up its shop rows there.
    config->BuildShopDataDic();
    return config;
  }
  return LoadError{file.value()->file(), "", "holds no GameDataConfig (the park's tuning)"};
}

}  // namespace fg
