#pragma once
// Plain file utilities.
#include <string>
#include <vector>

namespace fg {

class FileReadAndWrightHelper {
 public:
  // The application's data directory (where the save lives).
  static std::string GetDataPath();
  // The text between the last `strFind1` and the last `strFind2` (to the end when `strFind2`
  // does not follow `strFind1`).
  static std::string GetFileNameInPath(const std::string& filePath, const std::string& strFind1,
                                       const std::string& strFind2);
  // The file name without its extension.
  static std::string GetFileNameInPath(const std::string& filePath);
  // Appends the text and a line end, creating the file. False (and an error logged) when the
  // file cannot be written.
  static bool WriteFileByLine(const std::string& file_path, const std::string& str_info);
  static bool IsHaveFile(const std::string& file_path);
  // Empties `vRet`, then adds for each file in or below the directory whose name does not end
  // in ".meta": `vfullPath` without "Assets/Resources/", then the file's name up to its first
  // "." (sorted by path).
  static std::vector<std::string>& ReadAllFileList(const std::string& vfullPath,
                                                   std::vector<std::string>& vRet);
  // The whole file as text (decoded by its byte-order mark); "" when it does not exist.
  static std::string fsReadFileByLine(const std::string& file_path, const std::string& str_info);
  // Replaces the file with the UTF-8 bytes of the text: no byte-order mark, no line end.
  static bool fsWriteFileByLine(const std::string& file_path, const std::string& str_info);
};

}  // namespace fg
