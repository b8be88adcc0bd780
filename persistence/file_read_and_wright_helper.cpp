#include "persistence/file_read_and_wright_helper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/util/string_helper.h"
#include "runtime/core/log.h"
#include "runtime/prefs/preference_store.h"

namespace fg {
namespace {

bool Write(const std::string& file, const std::string& bytes, std::ios::openmode mode) {
  std::ofstream out(file, std::ios::binary | mode);
  out << bytes;
  // Closing flushes the buffered bytes, so the stream is tested afterwards; tested earlier, a full
  // disk could pass as success.
  out.close();
  if (out) return true;
  Log::Error("cannot write the file '" + file + "'");
  return false;
}

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for a string shorter than
  // the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string FileReadAndWrightHelper::GetDataPath() {
  const auto dir = PreferenceStore::DataDirectory();
  if (!dir) {
    Log::Error(dir.error().message);
    return {};
  }
  return *dir;
}

std::string FileReadAndWrightHelper::GetFileNameInPath(const std::string& filePath,
                                                       const std::string& strFind1,
                                                       const std::string& strFind2) {
  const size_t after = filePath.rfind(strFind1);
  const size_t start = after == std::string::npos ? 0 : after + strFind1.size();
  size_t end = filePath.rfind(strFind2);
  // For "a/b/pic.tar.png" start is 4 and the last dot is at 11, giving "pic.tar". For "a.b/pic"
  // the only dot is at 1, before start 4, so the end moves to the string's end and the result is
  // "pic".
  if (end == std::string::npos || end < start) end = filePath.size();
  return filePath.substr(start, end - start);
}

std::string FileReadAndWrightHelper::GetFileNameInPath(const std::string& filePath) {
  return GetFileNameInPath(filePath, "/", ".");
}

bool FileReadAndWrightHelper::WriteFileByLine(const std::string& file_path,
                                              const std::string& str_info) {
  return Write(file_path, str_info + "\n", std::ios::app);
}

bool FileReadAndWrightHelper::IsHaveFile(const std::string& file_path) {
  std::error_code ec;
  // With an error code passed in, a path that cannot be examined gives false instead of an
  // exception.
  return std::filesystem::is_regular_file(file_path, ec);
}

std::vector<std::string>& FileReadAndWrightHelper::ReadAllFileList(const std::string& vfullPath,
                                                                   std::vector<std::string>& vRet) {
  // Cleared before the directory check, so a bad path does not leave the caller with an old list.
  vRet.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(vfullPath, ec)) return vRet;
  std::string prefix = vfullPath;
  // 17 is the length of "Assets/Resources/"; the loop removes each occurrence, not just the first.
  for (size_t at; (at = prefix.find("Assets/Resources/")) != std::string::npos;)
    prefix.erase(at, 17);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(vfullPath, ec))
    if (entry.is_regular_file() && !EndsWith(entry.path().filename().string(), ".meta"))
      files.push_back(entry.path());
  // Directory iteration has no defined order; sorting full paths makes the list repeatable.
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string name = f.filename().string();
    // Subfolders are dropped and no slash is added, so `vfullPath` should end in one:
    // "Assets/Resources/npc/" holding "x/cat.prefab.txt" gives "npc/cat".
    vRet.push_back(prefix + name.substr(0, name.find('.')));
  }
  return vRet;
}

std::string FileReadAndWrightHelper::fsReadFileByLine(const std::string& file_path,
                                                      const std::string& /*str_info*/) {
  if (!IsHaveFile(file_path)) return "";
  // Binary mode keeps the bytes unchanged for the decoder, which needs the byte-order mark intact.
  std::ifstream in(file_path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  return StringHelper::ReadFromBytes(bytes);
}

bool FileReadAndWrightHelper::fsWriteFileByLine(const std::string& file_path,
                                                const std::string& str_info) {
  return Write(file_path, str_info, std::ios::trunc);
}

}  // namespace fg
