// Every command that reads a file named on its command line refuses, at once and naming why,
// what is no regular file (a device that never ends, a FIFO no one writes) or is larger than
// its limit, and changes no save on the way.
#include <gtest/gtest.h>
#include "fg_build_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/temp_dir.h"

namespace {

using fg::testing::ReadBytes;
using fg::testing::RunShell;
using fg::testing::TempDir;
using fg::testing::WriteBytes;

TEST(FileArguments, DevicesFifosAndHugeFilesAreRefusedBeforeTheyAreRead) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Sparse files just over each limit: refused by their size, never read.
  auto sparse = [&](const std::string& name, off_t size) {
    WriteBytes(dir.File(name), "");
    EXPECT_EQ(truncate(dir.File(name).c_str(), size), 0);
    return dir.File(name);
  };
  const std::string save = dir.File("save.db");
  const std::string import = std::string(FG_APP_PATH) + " save --save '" + save + "' import ";
  WriteBytes(dir.File("keep.json"), R"({"format": "fairground save", "version": 1,
                                       "values": {"GoldPoint": {"int": 7}}})");
  ASSERT_EQ(RunShell(import + dir.File("keep.json")).status, 0);
  const std::string saved = ReadBytes(save);

  struct Case {
    std::string command;  // FILE stands for the file
    int status;
    int limit_mib;
  };
  const Case commands[] = {
      {"replay FILE", 1, 64},
      {"simulate --seconds 1 --tuning FILE", 1, 1},
      {"save --save '" + save + "' import FILE", 1, 16},
      {"socket --hex --chat --send MicInput:1 --sound FILE", 2, 16},
      {"report --sweep FILE --plan", 1, 1},
  };
  struct File {
    std::string path;
    std::string error;
  };
  for (const Case& c : commands) {
    const std::string limit = std::to_string(c.limit_mib) + " MiB";
    const off_t over = (off_t{c.limit_mib} << 20) + 1;
    const File files[] = {{"/dev/zero", "is not a regular file"},
                          {"/dev/urandom", "is not a regular file"},
                          {fifo, "is not a regular file"},
                          {sparse("big" + std::to_string(c.limit_mib), over),
                           "is larger than the limit of " + limit}};
    for (const File& f : files) {
      std::string args = c.command;
      args.replace(args.find("FILE"), 4, "'" + f.path + "'");
      SCOPED_TRACE(args);
      // The bound only matters when the fault is back: a FIFO blocked for ever.
      const auto out = RunShell("timeout 20 " + std::string(FG_APP_PATH) + " " + args + " 2>&1");
      EXPECT_EQ(out.status, c.status) << out.output;
      EXPECT_NE(out.output.find(f.path + ": " + f.error), std::string::npos) << out.output;
    }
  }
  EXPECT_EQ(ReadBytes(save), saved);
}

}  // namespace
