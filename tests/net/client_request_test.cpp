// The frames of every request kind, as built and as they reach a server.
#include "net/client_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/apis.h"
#include "net/chat_request.h"
#include "net/chat_socket.h"
#include "net/custom_socket.h"
#include "runtime/core/log.h"
#include "socket_test_server.h"

namespace fg {
namespace {

using testing::SocketTestServer;
using testing::WaitFor;

// Spaces are dropped first, so a table entry may be grouped by field. The digits are then read in
// pairs: "0002 6162" gives the bytes 00 02 61 62. A single digit left over at the end is ignored.
std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// One row of the request table, shared by the test that checks the built bytes and the one that
// checks what a server receives.
struct RequestCase {
  const char* name;
  // A factory instead of a finished object, so each test frames a fresh request whose length
  // fields have not been filled by an earlier ToBytes.
  std::function<std::unique_ptr<ClientRequest>()> make;
  const char* bytes;  // flag | Len | head code | [content length | content]
};

// Built on the first call and then shared by reference. Len counts what follows it:
// LoginRequest("ab") has 4 bytes of head code, 2 of content length and 2 of content, so Len is 8
// and the frame is 13 bytes. A request without content leaves out the content length as well,
// which gives Len 4 and 9 bytes. MessageBoxRequest(3, 77) joins its numbers as the text "3|77", or
// 33 7C 37 37.
const std::vector<RequestCase>& RequestCases() {
  static const std::vector<RequestCase> cases = {
      {"HeadRequest", [] { return std::make_unique<HeadRequest>(); }, "01 00000004 00000030"},
      {"LoginRequest(data)", [] { return std::make_unique<LoginRequest>("ab"); },
       "01 00000008 00000001 0002 6162"},
      {"LoginRequest()", [] { return std::make_unique<LoginRequest>(); }, "01 00000004 00000000"},
      // The content length counts UTF-8 bytes, not characters.
      {"JoinRoomRequest", [] { return std::make_unique<JoinRoomRequest>("\xE6\x88\xBF"); },
       "01 00000009 00000003 0003 E688BF"},
      {"CreateRoomRequest", [] { return std::make_unique<CreateRoomRequest>("r"); },
       "01 00000007 00000009 0001 72"},
      {"OutRoomRequest", [] { return std::make_unique<OutRoomRequest>("o"); },
       "01 00000007 00000013 0001 6F"},
      {"DissoliveRoomRequest", [] { return std::make_unique<DissoliveRoomRequest>("d"); },
       "01 00000007 00000113 0001 64"},
      {"CurrentStatusRequest", [] { return std::make_unique<CurrentStatusRequest>(); },
       "01 00000008 00001004 0002 6464"},
      {"ZhanjiRequest", [] { return std::make_unique<ZhanjiRequest>("z"); },
       "01 00000007 00002001 0001 7A"},
      {"GameBackPlayRequest", [] { return std::make_unique<GameBackPlayRequest>("9"); },
       "01 00000007 00003001 0001 39"},
      {"HupaiRequest", [] { return std::make_unique<HupaiRequest>("h"); },
       "01 00000007 00100009 0001 68"},
      {"GaveUpRequest", [] { return std::make_unique<GaveUpRequest>(); },
       "01 0000000C 00100015 0006 676176657570"},
      {"GetContactInfoRequest", [] { return std::make_unique<GetContactInfoRequest>(); },
       "01 00000004 00156666"},
      {"GameReadyRequest", [] { return std::make_unique<GameReadyRequest>(); },
       "01 00000008 00333333 0002 7373"},
      {"GetGiftRequest", [] { return std::make_unique<GetGiftRequest>("g"); },
       "01 00000007 00888888 0001 67"},
      {"MessageBoxRequest", [] { return std::make_unique<MessageBoxRequest>(3, 77); },
       "01 0000000A 000000CB 0004 337C3737"},
      {"GangCardRequest", [] { return std::make_unique<GangCardRequest>(5, 2); },
       "01 00000004 00000000"},
      {"PengCardRequest", [] { return std::make_unique<PengCardRequest>(); },
       "01 00000004 00000000"},
      {"PutOutCardRequest", [] { return std::make_unique<PutOutCardRequest>(); },
       "01 00000004 00000000"},
  };
  return cases;
}

// The same kind of row for chat requests, kept apart because their body is a list of 4-byte ids
// and an optional sound instead of a text.
struct ChatCase {
  const char* name;
  std::function<std::unique_ptr<ChatRequest>()> make;
  const char* bytes;  // flag | Len | head code | [n | ids] | [myUUid] | [sound length | sound]
};

// With two ids and three sound bytes, Len is 4 for the head code, 4 for n, 8 for the ids, 4 for
// the sound length and 3 for the sound: 23, or 0x17. The sound length takes four bytes here, where
// a text content length takes two.
const std::vector<ChatCase>& ChatCases() {
  static const std::vector<ChatCase> cases = {
      {"LoginChatRequest", [] { return std::make_unique<LoginChatRequest>(5); },
       "01 0000000C 000000CA 00000001 00000005"},
      {"LoginChatRequest with myUUid",
       [] {
         auto r = std::make_unique<LoginChatRequest>(5);
         // Setting the optional field adds 4 bytes after the ids, so Len rises from 12 to 16.
         r->myUUid = 9;
         return r;
       },
       "01 00000010 000000CA 00000001 00000005 00000009"},
      {"MicInputRequest",
       [] {
         return std::make_unique<MicInputRequest>(std::vector<int32_t>{7, 8},
                                                  std::vector<uint8_t>{0xAA, 0xBB, 0xCC});
       },
       "01 00000017 000000C8 00000002 00000007 00000008 00000003 AABBCC"},
      // A present but empty sound is counted in Len, so its zero length is written.
      {"MicInputRequest, empty",
       [] {
         // Only one zero int follows the head code, which makes Len 4 + 4 = 8; the empty id list
         // and the empty sound do not each get a count of their own.
         return std::make_unique<MicInputRequest>(std::vector<int32_t>{}, std::vector<uint8_t>{});
       },
       "01 00000008 000000C8 00000000"},
  };
  return cases;
}

TEST(ClientRequest, EveryKindFramesItsCodeAndContent) {
  for (const RequestCase& c : RequestCases()) {
    auto request = c.make();
    const std::vector<uint8_t> bytes = request->ToBytes();
    EXPECT_EQ(bytes, Hex(c.bytes)) << c.name;
    EXPECT_EQ(request->totelLenght, static_cast<int32_t>(bytes.size())) << c.name;
    // Len leaves out the flag byte and its own four bytes, hence the 5. Both length fields are
    // read after ToBytes, as framing is what settles them.
    EXPECT_EQ(request->Len + 5, request->totelLenght) << c.name;
  }
  for (const ChatCase& c : ChatCases()) {
    auto request = c.make();
    const std::vector<uint8_t> bytes = request->ToBytes();
    EXPECT_EQ(bytes, Hex(c.bytes)) << c.name;
    EXPECT_EQ(request->Len + 5, request->totelLenght) << c.name;
  }
}

// The content length is a signed 16-bit field, so 32767, or 0x7FFF, is the longest text it can
// carry. One byte more has to raise an error, since the field could not hold the length.
TEST(ClientRequest, ContentBeyondTheShortLengthIsRefused) {
  LoginRequest longest(std::string(ClientRequest::kMaxContentLength, 'a'));
  const std::vector<uint8_t> bytes = longest.ToBytes();
  // The content length starts at offset 9, after 1 byte of flag, 4 of Len and 4 of head code, with
  // the high byte first.
  EXPECT_EQ(bytes[9], 0x7F);
  EXPECT_EQ(bytes[10], 0xFF);
  LoginRequest too_long(std::string(ClientRequest::kMaxContentLength + 1, 'a'));
  try {
    too_long.ToBytes();
    // Reached only if ToBytes returns without throwing.
    ADD_FAILURE() << "no error";
  } catch (const std::length_error& e) {
    EXPECT_NE(std::string(e.what()).find("limit of 32767"), std::string::npos) << e.what();
  }
}

// The web resources are deployment settings too: this machine until a program sets a host.
TEST(ApisEndpoints, TheWebResourcesNameThisMachineUntilAHostIsSet) {
  EXPECT_EQ(APIS::UPDATE_INFO_JSON_URL(), "http://127.0.0.1/downLoad/appDown/update.xml");
  EXPECT_EQ(APIS::PIC_PATH(), "http://127.0.0.1:8080/");
  EXPECT_EQ(APIS::ImgUrl(), "http://127.0.0.1:9096/img/");
  // webHost is shared by the whole test program, so the value is put back at the end. The
  // addresses are built on each call, which is why the new host shows at once while the port stays
  // 8080.
  const std::string saved = APIS::webHost;
  APIS::webHost = "pictures.example";
  EXPECT_EQ(APIS::PIC_PATH(), "http://pictures.example:8080/");
  APIS::webHost = saved;
}

// Points the game and chat endpoints at one local test server and restores them afterwards, since
// the APIS settings are shared with other tests.
class RequestsOnTheWire : public ::testing::Test {
 protected:
  void SetUp() override {
    APIS::socketUrl = APIS::chatSocketUrl = "127.0.0.1";
    // The server picks its port when it is built, so the port has to be asked for and cannot be a
    // constant in the settings.
    APIS::socketPort = APIS::chatSocketPort = server.port();
  }
  void TearDown() override {
    APIS::socketUrl = saved_url;
    APIS::socketPort = saved_port;
    APIS::chatSocketUrl = saved_chat_url;
    APIS::chatSocketPort = saved_chat_port;
  }
  // These members are initialised before SetUp runs, so they hold the settings as they were before
  // the test changed them.
  const std::string saved_url = APIS::socketUrl, saved_chat_url = APIS::chatSocketUrl;
  const int32_t saved_port = APIS::socketPort, saved_chat_port = APIS::chatSocketPort;
  LogCapture log;
  SocketTestServer server;
};

TEST_F(RequestsOnTheWire, TheServerReceivesEachFrameExactly) {
  CustomSocket socket;
  socket.Connect();
  ASSERT_TRUE(server.Accept());
  // The server can accept before the client has marked itself connected; sending earlier would
  // race with that.
  ASSERT_TRUE(WaitFor([&] { return socket.isConnected(); }));
  std::vector<uint8_t> expected;
  for (const RequestCase& c : RequestCases()) {
    // The request is a temporary that dies at the end of this statement, so sendMsg may not keep a
    // reference to it for later.
    socket.sendMsg(*c.make());
    const std::vector<uint8_t> bytes = Hex(c.bytes);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  // A request too long for its frame is not sent and leaves the connection up.
  socket.sendMsg(LoginRequest(std::string(40000, 'a')));
  EXPECT_TRUE(log.Contains("not sent: request content of 40000 bytes is beyond the limit"));
  // Sent after the refused request to show that the connection still works. It must arrive as the
  // same nine bytes as a HeadRequest.
  EXPECT_TRUE(socket.sendHeadData());
  const std::vector<uint8_t> heartbeat = Hex("01 00000004 00000030");
  expected.insert(expected.end(), heartbeat.begin(), heartbeat.end());
  // One comparison covers all frames, so their order and borders are checked too. Had a single
  // byte of the refused request gone out, the heartbeat would no longer line up.
  EXPECT_EQ(server.Receive(expected.size()), expected);
  EXPECT_TRUE(socket.isConnected());
}

TEST_F(RequestsOnTheWire, TheChatServerReceivesEachFrameExactly) {
  ChatSocket socket;
  socket.Connect();
  ASSERT_TRUE(server.Accept());
  ASSERT_TRUE(WaitFor([&] { return socket.isConnected(); }));
  // The I/O thread writes the line just after the connection shows as up.
  EXPECT_TRUE(WaitFor([&] { return log.Contains("聊天服务器已经连接!"); }));
  std::vector<uint8_t> expected;
  for (const ChatCase& c : ChatCases()) {
    socket.sendMsg(*c.make());
    const std::vector<uint8_t> bytes = Hex(c.bytes);
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  // The frames went out back to back on one connection, so a wrong length or a swapped frame shows
  // as a mismatch in the joined bytes.
  EXPECT_EQ(server.Receive(expected.size()), expected);
}

}  // namespace
}  // namespace fg
