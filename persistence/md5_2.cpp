/*
 * Hashes a file's bytes in fixed-size blocks, so memory use does not grow with the file.
 */
#include "persistence/md5_2.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "runtime/crypto/md5.h"

namespace fg {
namespace {
struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
[[noreturn]] void FailReading(const std::string& why) {
  throw std::runtime_error("GetMD5HashFromFile() fail,error:" + why);
}
}  // namespace

std::string MD5_2::GetMD5HashFromFile(const std::string& fileName) {
  std::error_code ec;
  // The error_code overload does not throw, so a path whose status cannot be read also gives "".
  if (!std::filesystem::is_regular_file(fileName, ec)) return "";
  // Binary mode keeps line ends untranslated, and the owning pointer closes the file even when
  // hashing throws.
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(fileName.c_str(), "rb"));
  if (!file) FailReading(fileName + ": " + std::strerror(errno));
  return GetMD5HashFromStream(file.get(), fileName);
}

// Starts at the current position without rewinding, and leaves closing to the caller.
std::string MD5_2::GetMD5HashFromStream(std::FILE* file, const std::string& fileName) {
  Md5 md5;
  char buf[64 * 1024];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) md5.Update(buf, n);
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  if (std::ferror(file)) FailReading(fileName + ": " + std::strerror(errno));
  return md5.HexDigest();
}

}  // namespace fg
