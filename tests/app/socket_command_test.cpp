// `fairground socket` as a user runs it, against a server on 127.0.0.1.
#include <gtest/gtest.h>
#include "fg_build_paths.h"

#include <array>
#include <cstdio>
#include <string>
#include <thread>

#include "net/socket_test_server.h"
#include "support/temp_dir.h"

namespace fg {
namespace {

using testing::ResponseBytes;
using testing::SocketTestServer;

std::string RunSocketCommand(const std::string& args, int* status) {
  const std::string cmd = std::string(FG_APP_PATH) + " socket " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string output;
  if (!pipe) return output;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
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
    server.ClosePeer();
  });
  int status = -1;
  const std::string out = RunSocketCommand("--host 127.0.0.1 --port " + std::to_string(port) +
                                               " --timeout 10 --send GaveUp --send MessageBox:3,77 --listen 60",
                                           &status);
  peer.join();
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(got.size(), 32u);
  EXPECT_NE(out.find("sent GaveUp (17 bytes)"), std::string::npos) << out;
  EXPECT_NE(out.find("received 2 LOGIN_RESPONSE: welcome"), std::string::npos) << out;
  EXPECT_NE(out.find("disconnected"), std::string::npos) << out;
}

TEST(SocketCommand, PrintsFramesAndRefusesBadRequests) {
  int status = -1;
  std::string out = RunSocketCommand("--hex --send GaveUp --chat --send LoginChat:5", &status);
  EXPECT_EQ(status, 2) << out;  // GaveUp is no voice-chat request
  EXPECT_NE(out.find("unknown voice-chat request kind 'GaveUp'"), std::string::npos) << out;
  out = RunSocketCommand("--hex --send GaveUp", &status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("GaveUp: 01 00 00 00 0C 00 10 00 15 00 06 67 61 76 65 75 70"),
            std::string::npos)
      << out;
  for (const char* bad : {"--hex --send MessageBox:3", "--hex --send JoinRoom", "--port 0 --timeout 1 --listen 0"}) {
    RunSocketCommand(bad, &status);
    EXPECT_NE(status, 0) << bad;
  }
  int32_t closed_port;
  {
    SocketTestServer gone;
    closed_port = gone.port();
  }
  out = RunSocketCommand(
      "--host 127.0.0.1 --port " + std::to_string(closed_port) + " --timeout 5 --send GaveUp", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find("cannot connect to 127.0.0.1:"), std::string::npos) << out;
}

}  // namespace
}  // namespace fg
