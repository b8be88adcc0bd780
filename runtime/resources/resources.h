#pragma once
// The game's content files, found by resource path under the content root (by default the
// installed content folder, or $FAIRGROUND_CONTENT: runtime/resources/content_location.h):
//   template  "Prefab/NPC_AI"    -> <root>/Prefab/NPC_AI.json   (one root object)
//   scene     "SLGLoad"          -> <root>/Scenes/SLGLoad.json  (any number of root objects)
//   text      "Data/cfg"         -> <root>/Data/cfg.txt
//   texture   "Game/ui/ui_kafei" -> <root>/Game/ui/ui_kafei.png
//   audio     "sound/eat"        -> <root>/sound/eat.wav (else .ogg, .flac, .mp3; a path that
//                                   ends in one of these names that file)
// Every .json file under the root is a template or a scene (the content check loads them all).
// Files are read and parsed once; results, failures included, are cached until the root
// changes or ClearCache. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/resources/load_result.h"
#include "runtime/resources/template.h"
#include "runtime/scene/scene_load.h"

namespace fg {

class AudioClip;
class Runtime;
class Texture2D;

class Resources {
 public:
  static const std::filesystem::path& contentRoot();
  // Also clears the cache. Tests point it at a temporary folder.
  static void set_contentRoot(std::filesystem::path root);
  static void ClearCache();

  // The template at a resource path. A path that could leave the content folder (absolute,
  // with "..", "." or empty parts, or backslashes) is an error, for the loaders below too.
  static Result<std::shared_ptr<const Template>> Load(std::string_view path);
  // The scene file of a scene name.
  static Result<std::shared_ptr<const Template>> LoadSceneFile(std::string_view name);
  // Templates, scenes and text assets larger than this are refused unread.
  static constexpr size_t kMaxFileBytes = 64u << 20;
  // The bytes of the text asset at a resource path.
  static Result<std::string> LoadText(std::string_view path);
  // The PNG picture at a resource path, decoded exactly (runtime/image/texture2d.h).
  static Result<std::shared_ptr<const Texture2D>> LoadTexture(std::string_view path);
  // The sound file at a resource path as a clip named after the file (header read, samples
  // decoded on LoadAudioData). A file that is there but cannot be used is logged once, naming
  // it and what is wrong; a missing one is not logged.
  static Result<std::shared_ptr<AudioClip>> LoadAudioClip(std::string_view path);

  // Fills the current runtime with the scene's objects (components wake after the whole scene
  // has its fields). The empty name is the empty scene.
  static Result<std::vector<GameObject*>> LoadScene(const std::string& name);
  // The preparation of a background load of a scene file (Runtime::StartSceneLoad): the file
  // is read kSceneBytesPerFrame at a time, one slice per frame, then parsed into the cache, so
  // the scene's activation (LoadScene) finds it ready. A scene already cached is prepared at
  // once; failures are cached as LoadSceneFile caches them.
  static constexpr size_t kSceneBytesPerFrame = 64 * 1024;
  static std::unique_ptr<ScenePreparation> PrepareScene(const std::string& name);
  // Makes Runtime::LoadScene (and StartSceneLoad) load scene files; failures are logged with
  // file and field.
  static void InstallSceneLoader(Runtime& runtime);
};

}  // namespace fg
