#pragma once
// Where the game's content folder is when nobody sets one (Resources::set_contentRoot):
//   1. $FAIRGROUND_CONTENT, when set and not empty;
//   2. the installed layout around the running program: share/fairground/content beside the
//      program's folder or its parent (<prefix>/bin/fairground finds <prefix>/share/...), so a
//      moved or copied install finds its own content; a build tree links its content there;
//   3. the folder the package is installed to (a program of its own that links the library).
#include <filesystem>

namespace fg {

std::filesystem::path DefaultContentRoot();

// The running program's folder (empty when the system does not say).
std::filesystem::path ProgramFolder();

// `subdir` (e.g. "share/fairground/content") of the install around the running program: beside
// its folder or its parent; empty when neither holds that folder.
std::filesystem::path InstalledFolder(const std::filesystem::path& subdir);

}  // namespace fg
