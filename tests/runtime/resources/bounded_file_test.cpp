// Files named from outside are read only when they are regular files within the limit.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "runtime/resources/bounded_file.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

TEST(BoundedFile, ReadsARegularFileUpToItsLimitAndRefusesEverythingElseUnread) {
  TempDir dir;
  WriteBytes(dir.File("ten"), "0123456789");
  WriteBytes(dir.File("empty"), "");
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that does not
  // guard against this would hang the test.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  // A sparse file of 4 GiB: refused by its size, not by reading it.
  {
    WriteBytes(dir.File("sparse"), "");
    // Sets the length to 4294967296 bytes without writing them. The off_t operand keeps the shift
    // out of int, where it would overflow.
    ASSERT_EQ(truncate(dir.File("sparse").c_str(), off_t{4} << 30), 0);
  }
  struct Case {
    std::string file;
    size_t limit;
    const char* bytes;  // null: refused
    const char* error;
  };
  // The limit is inclusive: ten bytes pass at 10 and are refused at 9. The empty file expects "",
  // which is a successful read, while null stands for a refusal. The device files have no end, so
  // they must be turned down by type.
  const Case cases[] = {
      {dir.File("ten"), 10, "0123456789", ""},
      {dir.File("empty"), 10, "", ""},
      {dir.File("ten"), 9, nullptr, "is larger than the limit of 9 bytes"},
      {dir.File("sparse"), 64u << 20, nullptr, "is larger than the limit of 64 MiB"},
      {"/dev/zero", 1u << 20, nullptr, "is not a regular file"},
      {"/dev/urandom", 1u << 20, nullptr, "is not a regular file"},
      {dir.File("fifo"), 1u << 20, nullptr, "is not a regular file"},
      {dir.path().string(), 1u << 20, nullptr, "is not a regular file"},
      {dir.File("none"), 1u << 20, nullptr, "cannot be opened: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto read = ReadBoundedFile(c.file, c.limit);
    if (c.bytes) {
      ASSERT_TRUE(read) << read.error().ToString();
      EXPECT_EQ(*read, c.bytes);
    } else {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error().message, c.error);
      // The message leaves out the path; ToString puts it in front.
      EXPECT_EQ(read.error().ToString(), c.file + ": " + c.error);
    }
  }
}

}  // namespace
}  // namespace fg::testing
