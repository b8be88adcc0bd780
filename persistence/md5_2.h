#pragma once
#include <string>

namespace fg {

class MD5_2 {
 public:
  // The MD5 of the file's content in lower-case hex; "" when there is no such file (a
  // directory is none). A read failure throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:" + the reason.
  static std::string GetMD5HashFromFile(const std::string& fileName);
};

}  // namespace fg
