/*
 * Turns a request target into a file on disk in stages: the query is cut off and the escapes
 * decoded, each segment is checked, symlinks are resolved and the result is compared with the
 * root. Open must have succeeded first, since Resolve builds on the canonical root it stores.
 * Resolve sets the status ahead of a stage, so an early return already carries its answer.
 */
#include "server/static_files.h"

#include <filesystem>
#include <system_error>

namespace fg {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a request target, %-escapes decoded; false for a malformed escape or a NUL.
bool DecodePath(std::string_view target, std::string* out) {
  const size_t end = target.find_first_of("?#");
  if (end != std::string_view::npos) target = target.substr(0, end);
  out->clear();
  for (size_t i = 0; i < target.size(); ++i) {
    char c = target[i];
    if (c == '%') {
      // Both hex digits must be there: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 =
      // 65, an 'A'.
      if (i + 2 >= target.size()) return false;
      const int hi = HexValue(target[i + 1]), lo = HexValue(target[i + 2]);
      if (hi < 0 || lo < 0) return false;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Tested after decoding, so "%00" and "%5C" are refused like the raw characters.
    if (c == '\0' || c == '\\') return false;
    *out += c;
  }
  return true;
}

}  // namespace

Result<void> StaticFiles::Open(const std::string& root) {
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::canonical(root, ec);
  if (ec || !std::filesystem::is_directory(canonical, ec))
    return LoadError{"", "", "the page's folder '" + root + "' is not there (build the page first)"};
  root_ = canonical.string();
  return {};
}

std::optional<StaticFiles::File> StaticFiles::Resolve(std::string_view target, int* status) const {
  *status = 400;
  if (target.size() > kMaxPath || target.empty() || target.front() != '/') return std::nullopt;
  std::string path;
  if (!DecodePath(target, &path)) return std::nullopt;
  if (path == "/") path = "/index.html";
  // Every segment a plain name: no "..", no ".", no hidden file, no empty segment.
  size_t start = 1;
  // The bound includes size() so that a trailing slash is seen as an empty last segment: for "/a/"
  // start reaches 3, the size, and the answer is 404.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view segment(path.data() + start, end - start);
    if (segment.empty() || segment.front() == '.') {
      *status = 404;
      return std::nullopt;
    }
    start = end + 1;
  }
  *status = 404;
  std::error_code ec;
  // Symlinks resolved: the real file must still lie inside the root.
  const std::filesystem::path real = std::filesystem::canonical(root_ + path, ec);
  if (ec) return std::nullopt;
  const std::string text = real.string();
  // The prefix alone is not enough: with the root "/srv/page", "/srv/page2/x" shares it but has
  // '2' where the '/' must be. The size test comes first and keeps that index in range.
  if (text.size() <= root_.size() || text.compare(0, root_.size(), root_) != 0 ||
      text[root_.size()] != '/')
    return std::nullopt;
  if (!std::filesystem::is_regular_file(real, ec) || ec) return std::nullopt;
  const auto bytes = std::filesystem::file_size(real, ec);
  if (ec || bytes > kMaxFileBytes) return std::nullopt;
  *status = 200;
  return File{text, ContentType(text)};
}

std::string StaticFiles::ContentType(std::string_view path) {
  // A dot in a folder name does no harm: "/a.b/c" gives "b/c", which matches no type. The
  // comparison is case-sensitive, so "PNG" gets the default type.
  const size_t dot = path.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? "" : path.substr(dot + 1);
  struct Type {
    std::string_view ext, type;
  };
  static constexpr Type kTypes[] = {
      {"html", "text/html; charset=utf-8"}, {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"}, {"css", "text/css; charset=utf-8"},
      {"json", "application/json"}, {"map", "application/json"},
      {"png", "image/png"}, {"jpg", "image/jpeg"}, {"svg", "image/svg+xml"},
      {"ico", "image/x-icon"}, {"wav", "audio/wav"}, {"mp3", "audio/mpeg"},
      {"ogg", "audio/ogg"}, {"woff2", "font/woff2"}, {"txt", "text/plain; charset=utf-8"},
  };
  for (const Type& t : kTypes)
    if (t.ext == ext) return std::string(t.type);
  return "application/octet-stream";
}

}  // namespace fg
