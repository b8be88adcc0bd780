// A server that stops reading: each write has a deadline, after which the client closes the
// connection, logs why and names the failure.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "net/apis.h"
#include "net/chat_socket.h"
#include "runtime/core/log.h"
#include "socket_test_server.h"

namespace fg {
namespace {

using namespace std::chrono_literals;
using testing::SocketTestServer;
using testing::WaitFor;

TEST(WriteDeadline, AFrameThePeerDoesNotTakeInTimeClosesTheConnectionWithTheReason) {
  SocketTestServer server;
  server.SetReceiveBuffer(4096);
  const std::string saved_url = APIS::chatSocketUrl;
  const int32_t saved_port = APIS::chatSocketPort;
  APIS::chatSocketUrl = "127.0.0.1";
  APIS::chatSocketPort = server.port();
  LogCapture log;
  {
    ChatSocket chat;
    chat.writeTimeout = 200ms;
    chat.Connect();
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitFor([&] { return chat.isConnected(); }));
    // Far more than the socket buffers hold; the server never reads.
    MicInputRequest big({1}, std::vector<uint8_t>(12 * 1024 * 1024, 0x5A));
    auto sent = std::async(std::launch::async, [&] { chat.sendMsg(big); });
    if (sent.wait_for(20s) != std::future_status::ready) {
      server.ClosePeer();  // unblocks a write without a deadline, so the test can fail
      sent.wait();
      FAIL() << "the write waited for a peer that does not read";
    }
    EXPECT_FALSE(chat.isConnected());
    EXPECT_TRUE(log.Contains("chat socket write failed: the peer took ")) << chat.connectionFailure();
    EXPECT_NE(chat.connectionFailure().find("write failed: the peer took "), std::string::npos)
        << chat.connectionFailure();
    EXPECT_NE(chat.connectionFailure().find("in 200 ms (it does not read)"), std::string::npos)
        << chat.connectionFailure();
    // A new connection starts without the old failure.
    chat.Connect();
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitFor([&] { return chat.isConnected(); }));
    EXPECT_EQ(chat.connectionFailure(), "");
  }
  APIS::chatSocketUrl = saved_url;
  APIS::chatSocketPort = saved_port;
}

}  // namespace
}  // namespace fg
