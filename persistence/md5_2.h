#pragma once
#include <cstdio>
#include <string>

namespace fg {

class MD5_2 {
 public:
  // The MD5 of the file's content in lower-case hex; "" when there is no such file (a
  // directory is none). A read failure throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:" + the reason.
  static std::string GetMD5HashFromFile(const std::string& fileName);
  // The MD5 of what is left to read in an open file; a read failure throws as above, naming
  // `fileName`.
  static std::string GetMD5HashFromStream(std::FILE* file, const std::string& fileName);
};

}  // namespace fg
