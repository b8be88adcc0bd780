#include "runtime/resources/content_location.h"

#include <cstdlib>
#include <system_error>

// Set by the build for this file alone: the content's folder under an install prefix, and the
// prefix the build installs to.
#ifndef FG_CONTENT_SUBDIR
#define FG_CONTENT_SUBDIR "share/fairground/content"
#endif
#ifndef FG_INSTALLED_CONTENT_DIR
#define FG_INSTALLED_CONTENT_DIR "/usr/local/" FG_CONTENT_SUBDIR
#endif

namespace fg {

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : program.parent_path();
}

std::filesystem::path InstalledFolder(const std::filesystem::path& subdir) {
  const std::filesystem::path folder = ProgramFolder();
  std::error_code ec;
  if (!folder.empty())
    for (const std::filesystem::path& base : {folder, folder.parent_path()})
      if (std::filesystem::is_directory(base / subdir, ec)) return base / subdir;
  return {};
}

std::filesystem::path DefaultContentRoot() {
  if (const char* content = std::getenv("FAIRGROUND_CONTENT"); content && *content) return content;
  std::filesystem::path installed = InstalledFolder(FG_CONTENT_SUBDIR);
  return installed.empty() ? std::filesystem::path(FG_INSTALLED_CONTENT_DIR) : installed;
}

}  // namespace fg
