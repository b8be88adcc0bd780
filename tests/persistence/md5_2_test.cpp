/*
 * Compares the file digest with the system's md5sum tool, and checks the two kinds of failure: a
 * path that cannot be read as a file gives an empty string, while a read that breaks off midway
 * throws with the system's reason.
 */
#include "persistence/md5_2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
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
    // The tool prints the digest first, as 32 hex digits, and then the file name, which is cut off
    // here.
    const std::string md5sum = testing::RunShell("md5sum '" + file + "'").output.substr(0, 32);
    EXPECT_EQ(MD5_2::GetMD5HashFromFile(file), md5sum) << bytes.size() << " bytes";
  }
  EXPECT_EQ(MD5_2::GetMD5HashFromFile(dir.File("empty")), "");    // no such file
  EXPECT_EQ(MD5_2::GetMD5HashFromFile(dir.path().string()), "");  // a directory is no file
}

TEST(MD5_2, ReadFailureRaisesWithTheReason) {
  // A stream that gives some bytes, then fails as a disk would.
  struct Source {
    int reads = 0;
  } source;
  cookie_io_functions_t io{};
  // The first read delivers three bytes and later ones fail with EIO, so the error comes after
  // part of the data has been digested. A digest of "abc" alone would be wrong but look valid.
  io.read = [](void* cookie, char* buf, size_t size) -> ssize_t {
    if (static_cast<Source*>(cookie)->reads++ > 0) {
      errno = EIO;
      return -1;
    }
    const size_t n = std::min<size_t>(size, 3);
    std::memcpy(buf, "abc", n);
    return static_cast<ssize_t>(n);
  };
  std::unique_ptr<FILE, int (*)(FILE*)> file(fopencookie(&source, "r", io), &fclose);
  ASSERT_TRUE(file);
  try {
    MD5_2::GetMD5HashFromStream(file.get(), "disk.bin");
    FAIL() << "a failed read was digested";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "GetMD5HashFromFile() fail,error:disk.bin: " + std::string(std::strerror(EIO)));
  }
}

}  // namespace
}  // namespace fg
