// `fairground socket` as a user runs it, against a server on 127.0.0.1.
#include <gtest/gtest.h>
#include "fg_build_paths.h"

#include <array>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "net/socket_test_server.h"
#include "support/temp_dir.h"

namespace fg {
namespace {

using testing::ResponseBytes;
using testing::SocketTestServer;

// The order matters: the shell first points stderr at the pipe and then drops stdout. The other
// way round, both streams would go to /dev/null and the output would be empty.
constexpr const char* kErrorsOnly = " 2>&1 >/dev/null";

// The command's output (both streams, or with `streams` " 2>&1 >/dev/null" its errors only),
// within a minute whatever the server does.
std::string RunSocketCommand(const std::string& args, int* status,
                             const std::string& streams = " 2>&1") {
  // `args` reaches the shell as it stands, so a caller quotes paths itself. When the minute is up,
  // `timeout` ends the command and exits with 124, so a hung command fails the status checks
  // instead of blocking the test.
  const std::string cmd = "timeout 60 " + std::string(FG_APP_PATH) + " socket " + args + streams;
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string output;
  if (!pipe) return output;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
  // pclose returns a wait status, not an exit code. A shell ended by a signal has no exit code,
  // and that case becomes -1.
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

TEST(SocketCommand, SendsRequestsAndPrintsTheAnswers) {
  SocketTestServer server;
  const int32_t port = server.port();  // read before the server's thread uses it
  std::vector<uint8_t> got;
  std::thread peer([&] {
    if (!server.Accept()) return;
    got = server.Receive(17 + 15);  // GaveUp, then MessageBox 3|77
    server.Send(ResponseBytes(2, 0, "welcome"));
    // This close is what should end the command: with --listen 60 it would otherwise go on
    // listening until `timeout` stops it. An orderly close counts as success, hence status 0 and
    // "disconnected" below.
    server.ClosePeer();
  });
  int status = -1;
  const std::string out = RunSocketCommand("--host 127.0.0.1 --port " + std::to_string(port) +
                                               " --timeout 10 --send GaveUp --send MessageBox:3,77 --listen 60",
                                           &status);
  // The thread writes `got`, so it is joined before `got` is read.
  peer.join();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(got.size(), 32u);
  EXPECT_NE(out.find("sent GaveUp (17 bytes)"), std::string::npos) << out;
  EXPECT_NE(out.find("received 2 LOGIN_RESPONSE: welcome"), std::string::npos) << out;
  EXPECT_NE(out.find("disconnected"), std::string::npos) << out;
}

TEST(SocketCommand, PrintsFramesAndRefusesBadRequests) {
  int status = -1;
  // --chat stands after --send GaveUp and still decides which kinds are valid, so kinds have to be
  // checked once the whole command line is known.
  std::string out = RunSocketCommand("--hex --send GaveUp --chat --send LoginChat:5", &status);
  EXPECT_EQ(status, 2) << out;  // GaveUp is no voice-chat request
  EXPECT_NE(out.find("unknown voice-chat request kind 'GaveUp'"), std::string::npos) << out;
  out = RunSocketCommand("--hex --send GaveUp", &status);
  EXPECT_EQ(status, 0);
  // The byte 01 is followed by a big-endian length of 0C, which is 12: four bytes, a two-byte text
  // length of 6 and the six letters "gaveup". With the five bytes in front that makes the 17 bytes
  // the first test counts.
  EXPECT_NE(out.find("GaveUp: 01 00 00 00 0C 00 10 00 15 00 06 67 61 76 65 75 70"),
            std::string::npos)
      << out;
  for (const char* bad : {"--hex --send MessageBox:3", "--hex --send JoinRoom", "--port 0 --timeout 1 --listen 0"}) {
    RunSocketCommand(bad, &status);
    EXPECT_NE(status, 0) << bad;
  }
  int32_t closed_port;
  {
    // The server lives just long enough to yield a port number. Once the block ends nothing
    // listens there, so connecting is refused at once and does not run into the timeout.
    SocketTestServer gone;
    closed_port = gone.port();
  }
  for (const char* chat : {"", " --chat --send LoginChat:5"}) {
    out = RunSocketCommand(
        "--host 127.0.0.1 --port " + std::to_string(closed_port) + " --timeout 5" + chat, &status,
        kErrorsOnly);
    // A failed connection exits with 1, while a request the command line gets wrong exits with 2,
    // as above.
    EXPECT_EQ(status, 1) << chat;
    EXPECT_NE(out.find("cannot connect to 127.0.0.1:" + std::to_string(closed_port) +
                       ": Connection refused"),
              std::string::npos)
        << chat << ": " << out;
  }
}

// Without --host the clients go to this machine: nothing is sent to an address the user did
// not choose.
TEST(SocketCommand, TheDefaultHostIsThisMachine) {
  for (const char* chat : {"", " --chat"}) {
    SocketTestServer server;
    const int32_t port = server.port();
    std::thread peer([&] { server.Accept(); });
    int status = -1;
    const std::string out = RunSocketCommand(
        "--port " + std::to_string(port) + " --timeout 5 --listen 0" + chat, &status);
    peer.join();
    EXPECT_EQ(status, 0) << chat << ": " << out;
    EXPECT_NE(out.find("connected to 127.0.0.1:" + std::to_string(port)), std::string::npos)
        << out;
  }
}

// A server that stops reading holds a write no longer than --timeout: the command names the
// failure and exits 1.
TEST(SocketCommand, AServerThatStopsReadingEndsTheCommandWithAnError) {
  testing::TempDir dir;
  const std::string sound = dir.File("sound.bin");
  testing::WriteBytes(sound, std::string(12 * 1024 * 1024, 'a'));
  SocketTestServer server;
  // The buffer is made small before the client can connect. Together with a 12 MiB sound it makes
  // the write outgrow what the sockets can hold, so the write stalls.
  server.SetReceiveBuffer(4096);
  const int32_t port = server.port();
  std::thread peer([&] { server.Accept(); });  // and never reads
  int status = -1;
  const std::string out =
      RunSocketCommand("--chat --host 127.0.0.1 --port " + std::to_string(port) +
                           " --send MicInput:1 --sound '" + sound + "' --timeout 0.5 --listen 30",
                       &status, kErrorsOnly);
  peer.join();
  EXPECT_EQ(status, 1) << out;
  // The text is matched up to "took " because the number of bytes taken before the stall depends
  // on the system's socket buffers. The fixed end, 500 ms for --timeout 0.5, is checked
  // separately.
  EXPECT_NE(out.find("127.0.0.1:" + std::to_string(port) + ": write failed: the peer took "),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("in 500 ms (it does not read)"), std::string::npos) << out;
}

// Bytes that are not frames end the connection and the command fails, naming what was wrong.
TEST(SocketCommand, AServerThatBreaksTheFramingEndsTheCommandWithAnError) {
  const std::string http = "HTTP/1.1 400 Bad Request\r\n\r\n";
  // The four bytes after the first are a signed big-endian length: FF FF FF FE reads as -2. The
  // third case has an acceptable frame length, 17, and fails on its last four bytes, a message
  // length of -1. In the HTTP reply "TTP/" is taken as the length, 1414811695.
  const std::pair<std::vector<uint8_t>, const char*> cases[] = {
      {{1, 0x7F, 0xFF, 0xFF, 0xFF}, "frame length 2147483647 is beyond the limit"},
      {{1, 0xFF, 0xFF, 0xFF, 0xFE}, "frame length -2 is negative"},
      {{1, 0, 0, 0, 17, 0, 0, 0, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       "message length -1 is negative"},
      {std::vector<uint8_t>(http.begin(), http.end()), "is beyond the limit"},
  };
  for (const auto& c : cases) {
    // The lambda below captures `bytes`; before C++20 it could not capture a structured binding.
    const std::vector<uint8_t>& bytes = c.first;
    const char* expect = c.second;
    SocketTestServer server;
    const int32_t port = server.port();
    std::thread peer([&] {
      if (!server.Accept()) return;
      server.Send(bytes);
      // The server keeps its end open until the client closes, so the exit status of 1 comes from
      // the bad bytes and not from a lost connection.
      server.WaitForClientClose();
    });
    int status = -1;
    const std::string out = RunSocketCommand(
        "--host 127.0.0.1 --port " + std::to_string(port) + " --timeout 5 --listen 30", &status,
        kErrorsOnly);
    peer.join();
    EXPECT_EQ(status, 1) << expect << ": " << out;
    EXPECT_NE(out.find("127.0.0.1:" + std::to_string(port) + ": the peer's bytes are not frames: "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(expect), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace fg
