// The old synchronous client against a real server on 127.0.0.1.
#include "net/custom_socket11.h"

#include <gtest/gtest.h>

#include <system_error>

#include "net/apis.h"
#include "runtime/core/log.h"
#include "socket_test_server.h"

namespace fg {
namespace {

using testing::SocketTestServer;
using testing::WaitFor;

// Sends the old client to this test's server through the global settings and restores them
// afterwards. The values to restore are taken as the members are initialised, before SetUp changes
// them.
class CustomSocket11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    APIS::socketUrl = "127.0.0.1";
    APIS::oldSocketPort = server.port();
  }
  void TearDown() override {
    APIS::socketUrl = saved_url;
    APIS::oldSocketPort = saved_port;
  }
  const std::string saved_url = APIS::socketUrl;
  const int32_t saved_port = APIS::oldSocketPort;
  LogCapture log;
  SocketTestServer server;
};

TEST_F(CustomSocket11Test, ConnectsAtOnceSendsAndLogsFrames) {
  // The constructor itself connects, so there is no waiting for a connected state here.
  CustomSocket11 socket;
  ASSERT_TRUE(server.Accept());
  socket.sendMsg(LoginRequest("secret"));
  // 17 bytes are the flag (1), Len (4), the head code (4), the content length (2) and "secret"
  // (6).
  EXPECT_EQ(server.Receive(17).size(), 17u);
  EXPECT_TRUE(log.Contains("old socket request 1, 17 bytes"));
  // A response made by hand: the flag, three numbers of four bytes, a message length of two bytes
  // and the message. The length therefore sits at indexes 13 and 14, and changing frame[14] alone
  // is enough below.
  std::vector<uint8_t> frame{1};
  AppendBigEndianInt(frame, 12);
  AppendBigEndianInt(frame, 2);
  AppendBigEndianInt(frame, 0);
  AppendBigEndianShort(frame, 5);
  frame.insert(frame.end(), {'h', 'e', 'l', 'l', 'o'});
  server.Send(frame);
  ASSERT_TRUE(WaitFor([&] { return socket.framesReceived() == 1; }));
  EXPECT_TRUE(log.Contains("old socket response 2 status 0, 5 bytes"));
  EXPECT_FALSE(log.Contains("secret"));
  // A frame whose message runs past what came is logged as an error; reading goes on.
  frame[14] = 50;
  server.Send(frame);
  ASSERT_TRUE(
      WaitFor([&] { return log.Contains("socket exception: message length 50 runs past"); }));
  frame[14] = 5;
  server.Send(frame);
  // Two, not three: the damaged frame in between is not counted.
  ASSERT_TRUE(WaitFor([&] { return socket.framesReceived() == 2; }));
}

TEST_F(CustomSocket11Test, AClosedPeerEndsTheClientAndSendingRaises) {
  CustomSocket11 socket;
  ASSERT_TRUE(server.Accept());
  server.ClosePeer();
  // The client notices the close through its own reading, a little later, so the test waits before
  // it sends.
  ASSERT_TRUE(WaitFor([&] { return !socket.isOpen(); }));
  EXPECT_THROW(socket.sendMsg(HeadRequest()), std::system_error);
}

TEST_F(CustomSocket11Test, NoServerRaisesFromTheConstructor) {
  {
    // Takes a free port and gives it up at the end of the block, which leaves a port number with
    // no listener.
    SocketTestServer gone;
    APIS::oldSocketPort = gone.port();
  }
  try {
    CustomSocket11 socket;
    ADD_FAILURE() << "connected to nothing";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("old socket cannot connect to 127.0.0.1:"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace fg
