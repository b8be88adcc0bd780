// The game server's client against a real server on 127.0.0.1.
#include "net/custom_socket.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/apis.h"
#include "runtime/core/log.h"
#include "socket_test_server.h"

namespace fg {
namespace {

using testing::ResponseBytes;
using testing::SocketTestServer;
using testing::WaitFor;

// Puts two frames into one buffer so that they go out in a single write.
std::vector<uint8_t> Join(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  std::vector<uint8_t> out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// A frame as the receive callback saw it. The watchdog's state is noted at that moment because it
// goes on changing by itself and could differ by the time a test looks.
struct Received {
  int32_t headCode;
  std::string message;
  int32_t countAtDelivery;  // the watchdog's count as the frame was delivered
  bool watchdogStarted;
};

class CustomSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    APIS::socketUrl = "127.0.0.1";
    APIS::socketPort = server.port();
    // Callbacks can run on the client's own threads while the test reads, so both take the mutex,
    // and tests read through Got and Closes. The mutex is not recursive: holding it around a
    // socket call that ends in a callback would deadlock.
    socket.addResiveSocketCallBack([this](int32_t code, const std::string& message) {
      std::lock_guard lock(mutex);
      received.push_back({code, message, socket.disConnectCount(), socket.hasStartTimer()});
    });
    socket.addCloseSocketCallBack([this] {
      std::lock_guard lock(mutex);
      ++closes;
    });
  }
  void TearDown() override {
    APIS::socketUrl = saved_url;
    APIS::socketPort = saved_port;
  }

  void ConnectAndAccept() {
    socket.Connect();
    ASSERT_TRUE(server.Accept());
    ASSERT_TRUE(WaitFor([&] { return socket.isConnected(); }));
  }
  // Returns a copy, so the caller's list cannot change while it is being read.
  std::vector<Received> Got() {
    std::lock_guard lock(mutex);
    return received;
  }
  // Waits for at least n frames; a test that needs exactly n has to check the size as well.
  bool WaitForFrames(size_t n) {
    return WaitFor([&] { return Got().size() >= n; });
  }
  int Closes() {
    std::lock_guard lock(mutex);
    return closes;
  }

  const std::string saved_url = APIS::socketUrl;
  const int32_t saved_port = APIS::socketPort;
  LogCapture log;
  SocketTestServer server;
  std::mutex mutex;
  std::vector<Received> received;
  int closes = 0;
  CustomSocket socket;  // last: gone before what its callbacks use
};

TEST_F(CustomSocketTest, OneFrameGivesOneCallbackAndLogsNoText) {
  ConnectAndAccept();
  // The I/O thread writes the line just after the connection shows as up.
  EXPECT_TRUE(WaitFor([&] { return log.Contains("服务器已经连接!"); }));
  // A frame whose flag is not 1 is read and skipped.
  server.Send(
      Join(ResponseBytes(7, 0, "", 0), ResponseBytes(APIS::LOGIN_RESPONSE, 0, "token-秘密")));
  ASSERT_TRUE(WaitForFrames(1));
  // The frame with flag 7 came first in the same write, so exactly one entry shows that it was
  // passed over and that reading found the start of the next.
  ASSERT_EQ(Got().size(), 1u);
  EXPECT_EQ(Got()[0].headCode, APIS::LOGIN_RESPONSE);
  EXPECT_EQ(Got()[0].message, "token-秘密");
  // The size is in UTF-8 bytes: six for "token-" and three for each of the two characters after
  // it.
  EXPECT_TRUE(log.Contains("socket response 2 LOGIN_RESPONSE status 0, 12 bytes"));
  EXPECT_FALSE(log.Contains("token"));
}

TEST_F(CustomSocketTest, TwoFramesInOneWriteArriveInOrder) {
  ConnectAndAccept();
  server.Send(Join(ResponseBytes(4, 0, "first"), ResponseBytes(16, 0, "second")));
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_EQ(Got()[0].message, "first");
  EXPECT_EQ(Got()[1].message, "second");
}

TEST_F(CustomSocketTest, ASplitFrameWaitsForItsRest) {
  const std::vector<uint8_t> frame = ResponseBytes(4, 0, "hello");  // 22 bytes
  struct Cut {
    size_t at;
    int32_t waitLen;
  };
  // After 3 bytes the length is unknown; after the 17-byte header the frame's size is.
  for (const Cut cut : {Cut{3, -1}, Cut{17, 22}}) {
    ConnectAndAccept();
    // Frames from the earlier round stay in the list, so the count is taken relative to this one.
    const size_t before = Got().size();
    server.Send(std::vector<uint8_t>(frame.begin(), frame.begin() + cut.at));
    // The rest is sent only once the client reports that it is waiting. Without this both parts
    // could arrive in one read and no split would be tested.
    ASSERT_TRUE(WaitFor([&] { return socket.isWait() && socket.waitLen() == cut.waitLen; }))
        << cut.at;
    EXPECT_EQ(Got().size(), before);
    server.Send(std::vector<uint8_t>(frame.begin() + cut.at, frame.end()));
    ASSERT_TRUE(WaitForFrames(before + 1)) << cut.at;
    EXPECT_EQ(Got().back().message, "hello");
    EXPECT_FALSE(socket.isWait());
    socket.closeSocket();
  }
}

TEST_F(CustomSocketTest, AFrameLargerThanTheReadBufferArrivesWhole) {
  ConnectAndAccept();
  // 3 MiB stays below the limit of 16777216 bytes for a frame. The running alphabet lets a
  // misplaced piece show, which a single repeated letter would hide; the frame behind it checks
  // that reading stops at the right byte.
  std::string message(3 * 1024 * 1024, ' ');
  for (size_t i = 0; i < message.size(); ++i) message[i] = static_cast<char>('a' + i % 26);
  server.Send(Join(ResponseBytes(2, 0, message), ResponseBytes(4, 0, "after")));
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_EQ(Got().size(), 2u);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(Got()[0].message == message);
  EXPECT_EQ(Got()[1].message, "after");
}

TEST_F(CustomSocketTest, BytesThatAreNoFramesDropTheConnectionAndTheClientStaysUsable) {
  // Read as a frame, "G" is the flag and "ET /" the length: 45 54 20 2F is 1163141167, far above
  // the limit. The length is thus refused even where the flag is not 1.
  const std::string text = "GET / HTTP/1.1\r\n\r\n";
  const std::vector<uint8_t> huge_length{1, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2};
  for (const auto& bad : {std::vector<uint8_t>(text.begin(), text.end()), huge_length}) {
    LogCapture lines;  // this round's lines only
    ConnectAndAccept();
    // Taken anew in each round, so closes from the round before do not count.
    const int closes_before = Closes();
    server.Send(bad);
    ASSERT_TRUE(WaitFor([&] { return Closes() == closes_before + 1; }));
    EXPECT_FALSE(socket.isConnected());
    EXPECT_TRUE(lines.Contains("socket exception: frame length"));
    EXPECT_TRUE(lines.Contains("is beyond the limit of 16777216 bytes"));
    EXPECT_TRUE(server.WaitForClientClose());
    // A new connection reads frames again.
    ConnectAndAccept();
    const size_t before = Got().size();
    server.Send(ResponseBytes(2, 0, "fine"));
    ASSERT_TRUE(WaitForFrames(before + 1));
    EXPECT_EQ(Got().back().message, "fine");
    socket.closeSocket();
  }
}

TEST_F(CustomSocketTest, APeerCloseIsLoggedWithoutTheCloseCallback) {
  ConnectAndAccept();
  server.ClosePeer();
  ASSERT_TRUE(WaitFor([&] { return log.Contains("客户端被动断开"); }));
  EXPECT_FALSE(socket.isConnected());
  // A close by the other side is told apart from one by the client: it leaves the callback alone,
  // while a bad frame or a silent connection calls it.
  EXPECT_EQ(Closes(), 0);
  ConnectAndAccept();
  EXPECT_TRUE(socket.isConnected());
}

TEST_F(CustomSocketTest, FramesResetTheWatchdogThatTheFirstHeartbeatAnswerStarts) {
  socket.watchdogPeriod = std::chrono::milliseconds(2);
  // A million periods of 2 ms are over half an hour, so the count can rise freely without the
  // watchdog closing the connection during the test.
  socket.watchdogLimit = 1000000;
  ConnectAndAccept();
  server.Send(ResponseBytes(2, 0, "x"));  // L = 17: no watchdog yet
  ASSERT_TRUE(WaitForFrames(1));
  EXPECT_FALSE(Got()[0].watchdogStarted);
  server.Send(ResponseBytes(APIS::headRESPONSE, 0, ""));  // L = 16
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_TRUE(Got()[1].watchdogStarted);
  // The count has to rise first; otherwise the 0 expected at the next frame would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return socket.disConnectCount() >= 3; }));
  server.Send(ResponseBytes(4, 0, "later"));
  ASSERT_TRUE(WaitForFrames(3));
  // The count is reset before the callback runs, not after it.
  EXPECT_EQ(Got()[2].countAtDelivery, 0);
  EXPECT_EQ(Closes(), 0);
}

TEST_F(CustomSocketTest, TheWatchdogClosesASilentConnection) {
  // The limit keeps its default. More than 14 periods of 5 ms means the close comes after roughly
  // 75 ms of silence, counted from the heartbeat answer that starts the watchdog.
  socket.watchdogPeriod = std::chrono::milliseconds(5);
  ConnectAndAccept();
  server.Send(ResponseBytes(APIS::headRESPONSE, 0, ""));
  ASSERT_TRUE(WaitFor([&] { return Closes() == 1; }));
  EXPECT_TRUE(log.Contains("socket silent for more than 14 watchdog periods; closing"));
  // Read without waiting, so the client must already be marked as closed, and its watchdog as
  // stopped, when the close callback is called.
  EXPECT_FALSE(socket.isConnected());
  EXPECT_FALSE(socket.hasStartTimer());
  EXPECT_TRUE(server.WaitForClientClose());
}

TEST_F(CustomSocketTest, SendingWithoutAConnectionLogsAndCloses) {
  socket.sendMsg(GaveUpRequest());
  EXPECT_TRUE(log.Contains("服务器断开连接"));
  EXPECT_EQ(Closes(), 1);
  // A heartbeat without a connection just returns false; unlike sendMsg it does not call the close
  // callback, so the count stays at 1.
  EXPECT_FALSE(socket.sendHeadData());
  EXPECT_EQ(Closes(), 1);
}

TEST_F(CustomSocketTest, AFailedConnectEndsClosed) {
  int32_t closed_port;
  {
    // The port is free again once this server goes at the end of the block, so the attempt below
    // meets no listener.
    SocketTestServer gone;
    closed_port = gone.port();
  }
  APIS::socketPort = closed_port;
  socket.Connect();
  // A refused connection becomes known only after Connect has returned, so no error shows yet and
  // the close has to be waited for.
  EXPECT_FALSE(socket.isConnectErro());
  ASSERT_TRUE(WaitFor([&] { return Closes() == 1; }));
  EXPECT_FALSE(socket.isConnectBusy());
  EXPECT_FALSE(socket.isConnected());
  EXPECT_TRUE(log.Contains("socket connect failed: "));
  // A setting that cannot be used fails at once.
  APIS::socketPort = 70000;
  socket.Connect();
  // The port is checked before any attempt is made, so the error and the second close are there as
  // soon as Connect returns.
  EXPECT_TRUE(socket.isConnectErro());
  EXPECT_EQ(Closes(), 2);
  EXPECT_TRUE(log.Contains("port 70000 is outside 1 to 65535"));
}

}  // namespace
}  // namespace fg
