/*
 * Turns resource paths into templates, instances and raw bytes. Instances are made from a template
 * obtained through LoadObj, which also logs a failed load, so its callers need only test for null.
 * Text resources take a separate path and report failure through the trace channel.
 */
#include "framework/templates/resource_helper.h"

#include <algorithm>

#include "framework/templates/trace.h"
#include "runtime/core/log.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/game_object.h"

namespace fg {

void StripCloneFromName(GameObject* go) {
  if (!go) return;
  static const std::string kClone = "(Clone)";
  std::string name = go->name();
  // `at` stays where it is after an erase because the following text moves there:
  // "A(Clone)(Clone)" loses both marks and becomes "A".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  go->set_name(std::move(name));
}

GameObject* ResourceHelper::LoadRes(const std::string& name) {
  std::shared_ptr<const Template> loaded = LoadObj(name);
  if (!loaded) return nullptr;
  GameObject* go = loaded->Instantiate();
  StripCloneFromName(go);
  return go;
}

std::shared_ptr<const Template> ResourceHelper::LoadObj(const std::string& path) {
  auto loaded = Resources::Load(path);
  if (!loaded) {
    Log::Error("cannot load template '" + path + "': " + loaded.error().ToString());
    return nullptr;
  }
  return loaded.value();
}

std::string ResourceHelper::GetName(const std::string& fileName) {
  // 10 characters past the first "Resources": past "Resources/" in a well-formed name.
  const size_t folder = fileName.find("Resources");
  // The clamp keeps substr from throwing: "Resources" alone gives 10, cut to its length 9, and so
  // an empty result.
  const size_t start = folder == std::string::npos ? 0 : std::min(folder + 10, fileName.size());
  // Searching from `start` ignores dots in earlier folders: "a.b/Resources/cfg.txt" starts at 14,
  // finds the dot at 17 and gives "cfg".
  const size_t dot = fileName.find('.', start);
  return fileName.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
}

std::optional<std::vector<uint8_t>> ResourceHelper::QueryFileContent(const std::string& fileName) {
  auto text = Resources::LoadText(fileName.substr(0, fileName.find(".txt")));
  if (!text) {
    Trace::trace("unsupport file type, name = " + fileName, Trace::CHANNEL::IO);
    return std::nullopt;
  }
  const std::string& bytes = text.value();
  // An empty text resource gives an empty vector, which differs from the nullopt of a failed load.
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace fg
