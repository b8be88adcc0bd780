#include "runtime/resources/content_check.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "runtime/resources/resources.h"

namespace fg {

ContentReport CheckContent() {
  ContentReport report;
  const std::filesystem::path& root = Resources::contentRoot();
  std::error_code ec;
  std::vector<std::string> files;  // resource paths, sorted for a stable report
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    std::filesystem::path relative = it->path().lexically_relative(root);
    files.push_back(relative.replace_extension().generic_string());
  }
  if (ec)
    report.errors.push_back({root.string(), "", "cannot list the content folder: " + ec.message()});
  std::sort(files.begin(), files.end());
  static const std::string kScenes = "Scenes/";
  for (const std::string& path : files) {
    const bool scene = path.compare(0, kScenes.size(), kScenes) == 0;
    auto loaded =
        scene ? Resources::LoadSceneFile(path.substr(kScenes.size())) : Resources::Load(path);
    ++(scene ? report.scenes : report.templates);
    if (!loaded) report.errors.push_back(loaded.error());
  }
  return report;
}

}  // namespace fg
