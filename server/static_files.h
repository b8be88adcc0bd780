#pragma once
// The page's files: a request path resolved to a regular file inside one folder, never outside
// it (no "..", no symlink that leads out, no hidden files), with the content type by extension.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/resources/load_result.h"

namespace fg {

class StaticFiles {
 public:
  static constexpr size_t kMaxPath = 512;
  static constexpr size_t kMaxFileBytes = 64u << 20;

  // `root` must exist; the reason otherwise.
  Result<void> Open(const std::string& root);
  const std::string& root() const { return root_; }

  struct File {
    std::string path;         // the file on disk
    std::string contentType;  // "text/html; charset=utf-8"
  };
  // The file that `target` (the request target, query and all) names, or none with the HTTP
  // status to answer: 404 for a file that is not there (or not served), 400 for a path that
  // cannot be read.
  std::optional<File> Resolve(std::string_view target, int* status) const;

  static std::string ContentType(std::string_view path);

 private:
  std::string root_;  // canonical, without a trailing '/'
};

}  // namespace fg
