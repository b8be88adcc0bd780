#pragma once
// Text resources of the data tables: the resource path "a/b" is the file "<root>/a/b.txt"
// (root: the content folder). Bytes are decoded by their byte-order mark (UTF-8, UTF-16 or
// UTF-32, either order), UTF-8 when there is none.
#include <optional>
#include <string>
#include <string_view>

namespace fg {

class TextResource {
 public:
  // The text, or nothing when the file is missing or unreadable.
  static std::optional<std::string> Load(const std::string& resourcePath);
  static bool Exists(const std::string& resourcePath);
  static std::string FileOf(const std::string& resourcePath);

  static const std::string& root();
  // Where resource paths start (tests point it at a scratch folder).
  static void set_root(std::string root);

  // `bytes` as UTF-8 text, without its byte-order mark.
  static std::string Decode(std::string_view bytes);
};

}  // namespace fg
