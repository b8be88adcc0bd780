#include "persistence/md5_2.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/temp_dir.h"

namespace fg {
namespace {

TEST(MD5_2, MatchesMd5sum) {
  testing::TempDir dir;
  std::string big;
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7 % 251);  // past one read
  const std::string contents[] = {"", "abc", big};
  for (const std::string& bytes : contents) {
    const std::string file = dir.File("f.bin");
    testing::WriteBytes(file, bytes);
    const std::string md5sum = testing::RunShell("md5sum '" + file + "'").output.substr(0, 32);
    EXPECT_EQ(MD5_2::GetMD5HashFromFile(file), md5sum) << bytes.size() << " bytes";
  }
  EXPECT_EQ(MD5_2::GetMD5HashFromFile(dir.File("empty")), "");    // no such file
  EXPECT_EQ(MD5_2::GetMD5HashFromFile(dir.path().string()), "");  // a directory is no file
}

TEST(MD5_2, ReadFailureRaisesWithTheReason) {
  // A file that opens but cannot be read: the process's own memory, from its unmapped first page.
  try {
    MD5_2::GetMD5HashFromFile("/proc/self/mem");
    FAIL() << "an unreadable file was digested";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("GetMD5HashFromFile() fail,error:", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace fg
