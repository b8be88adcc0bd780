/*
 * Walks the content root once, sorting files into JSON and sound lists by extension, then loads
 * each listed file and collects the failures. One broken file does not stop the others from being
 * checked. A listing error ends the walk, but what was found until then is still loaded.
 */
#include "runtime/resources/content_check.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/resources/resources.h"

namespace fg {

ContentReport CheckContent() {
  ContentReport report;
  const std::filesystem::path& root = Resources::contentRoot();
  std::error_code ec;
  std::vector<std::string> files;   // resource paths, sorted for a stable report
  std::vector<std::string> sounds;  // file paths with their extension
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string extension = it->path().extension().string();
    std::filesystem::path relative = it->path().lexically_relative(root);
    if (extension == ".json") {
      // Resource paths carry no extension: Scenes/Town.json becomes Scenes/Town, which the loop
      // below loads as the scene Town.
      files.push_back(relative.replace_extension().generic_string());
    } else if (extension == ".wav" || extension == ".ogg" || extension == ".flac" ||
               extension == ".mp3") {
      sounds.push_back(relative.generic_string());
    }
  }
  if (ec)
    report.errors.push_back({root.string(), "", "cannot list the content folder: " + ec.message()});
  std::sort(files.begin(), files.end());
  static const std::string kScenes = "Scenes/";
  for (const std::string& path : files) {
    const bool scene = path.compare(0, kScenes.size(), kScenes) == 0;
    auto loaded =
        scene ? Resources::LoadSceneFile(path.substr(kScenes.size())) : Resources::Load(path);
    // Counted before the result is looked at, so the totals include files that failed.
    ++(scene ? report.scenes : report.templates);
    if (!loaded) report.errors.push_back(loaded.error());
  }
  std::sort(sounds.begin(), sounds.end());
  for (const std::string& path : sounds) {
    ++report.sounds;
    auto clip = Resources::LoadAudioClip(path);
    // A clip may load and still hold data that does not decode, so both steps are checked.
    if (!clip) {
      report.errors.push_back(clip.error());
    } else if (!clip.value()->LoadAudioData()) {
      report.errors.push_back({path, "", "damaged sound data"});
    }
  }
  return report;
}

}  // namespace fg
