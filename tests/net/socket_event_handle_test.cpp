// The dispatcher: responses queued from any thread reach their callbacks on the main thread.
#include "net/socket_event_handle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/apis.h"
#include "net/chat_socket.h"
#include "net/custom_socket.h"
#include "runtime/core/log.h"
#include "runtime/runtime.h"
#include "socket_test_server.h"

namespace fg {
namespace {

using testing::ResponseBytes;
using testing::SocketTestServer;
using testing::WaitFor;

// Runs a SocketEventHandle inside a real Runtime and records what it delivers. Every response
// callback appends "name:code" to calls, and the disconnection notice appends its bare name, so a
// test compares the whole list and also notices callbacks that should have stayed silent. Post
// only queues a response; delivery happens in Step, which must come before the expectations. The
// later tests cover the single active dispatcher, the close response and real clients that post
// through it.
class SocketEventHandleTest : public ::testing::Test {
 protected:
  SocketEventHandleTest() {
    handle = GameObject::Create("Net")->AddComponent<SocketEventHandle>();
    // The name is copied into each lambda because the vector returned by Callbacks() is gone after
    // the loop. The callback pointers lead into the component itself, so the assignments outlast
    // the vector.
    for (auto& [name, callback] : Callbacks())
      *callback = [this, name = name](const ClientResponse& r) {
        calls.push_back(name + ":" + std::to_string(r.headCode));
      };
    // This callback takes no response, so it is set apart from Callbacks() and does not count in
    // the size comparison with the code table.
    handle->disConnetNotice = [this] { calls.push_back("disConnetNotice"); };
  }
  // The callback of each code, by the catalogue.
  std::vector<std::pair<std::string, SocketEventHandle::Callback*>> Callbacks() {
    SocketEventHandle& h = *handle;
    return {{"LoginCallBack", &h.LoginCallBack},
            {"JoinRoomCallBack", &h.JoinRoomCallBack},
            {"CreateRoomCallBack", &h.CreateRoomCallBack},
            {"StartGameNotice", &h.StartGameNotice},
            {"outRoomCallback", &h.outRoomCallback},
            {"offlineNotice", &h.offlineNotice},
            {"micInputNotice", &h.micInputNotice},
            {"messageBoxNotice", &h.messageBoxNotice},
            {"dissoliveRoomResponse", &h.dissoliveRoomResponse},
            {"RoomBackResponse", &h.RoomBackResponse},
            {"returnGameResponse", &h.returnGameResponse},
            {"onlineNotice", &h.onlineNotice},
            {"zhanjiResponse", &h.zhanjiResponse},
            {"zhanjiDetailResponse", &h.zhanjiDetailResponse},
            {"gameBackPlayResponse", &h.gameBackPlayResponse},
            {"hostUpdateDrawResponse", &h.hostUpdateDrawResponse},
            {"btnActionShow", &h.btnActionShow},
            {"putOutCardCallBack", &h.putOutCardCallBack},
            {"pickCardCallBack", &h.pickCardCallBack},
            {"PengCardCallBack", &h.PengCardCallBack},
            {"GangCardCallBack", &h.GangCardCallBack},
            {"HupaiCallBack", &h.HupaiCallBack},
            {"otherPickCardCallBack", &h.otherPickCardCallBack},
            {"gameFollowBanderNotice", &h.gameFollowBanderNotice},
            {"FinalGameOverCallBack", &h.FinalGameOverCallBack},
            {"otherUserJointRoomCallBack", &h.otherUserJointRoomCallBack},
            {"gangCardNotice", &h.gangCardNotice},
            {"contactInfoResponse", &h.contactInfoResponse},
            {"gameBroadcastNotice", &h.gameBroadcastNotice},
            {"otherTeleLogin", &h.otherTeleLogin},
            {"gameReadyNotice", &h.gameReadyNotice},
            {"cardChangeNotice", &h.cardChangeNotice},
            {"giftResponse", &h.giftResponse},
            {"serviceErrorNotice", &h.serviceErrorNotice}};
  }
  // Only the head code is set, since routing is what these tests look at. The static Post takes no
  // dispatcher, so the response goes to whichever instance is current, not necessarily to handle.
  static void Post(int32_t code) {
    ClientResponse r;
    r.headCode = code;
    SocketEventHandle::Post(r);
  }
  void Step() { runtime.Step(0.02f); }

  // Members are constructed before the constructor body runs, so the runtime already exists when
  // the body creates the GameObject.
  Runtime runtime;
  // Not owned by the fixture: the component belongs to its GameObject, and the pointer must not be
  // used once that object has been destroyed.
  SocketEventHandle* handle = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SocketEventHandleTest, EachResponseCodeReachesItsCallback) {
  const std::pair<int32_t, const char*> table[] = {
      {APIS::LOGIN_RESPONSE, "LoginCallBack"},
      {APIS::JOIN_ROOM_RESPONSE, "JoinRoomCallBack"},
      {APIS::CREATEROOM_RESPONSE, "CreateRoomCallBack"},
      {APIS::STARTGAME_RESPONSE_NOTICE, "StartGameNotice"},
      {APIS::OUT_ROOM_RESPONSE, "outRoomCallback"},
      {APIS::OFFLINE_NOTICE, "offlineNotice"},
      {APIS::MicInput_Response, "micInputNotice"},
      {APIS::MessageBox_Notice, "messageBoxNotice"},
      {APIS::DISSOLIVE_ROOM_RESPONSE, "dissoliveRoomResponse"},
      {APIS::BACK_LOGIN_RESPONSE, "RoomBackResponse"},
      {APIS::RETURN_ONLINE_RESPONSE, "returnGameResponse"},
      {APIS::ONLINE_NOTICE, "onlineNotice"},
      {APIS::ZHANJI_REPORTER_REPONSE, "zhanjiResponse"},
      {APIS::ZHANJI_DETAIL_REPORTER_REPONSE, "zhanjiDetailResponse"},
      {APIS::GAME_BACK_PLAY_RESPONSE, "gameBackPlayResponse"},
      {APIS::HOST_UPDATEDRAW_RESPONSE, "hostUpdateDrawResponse"},
      {APIS::RETURN_INFO_RESPONSE, "btnActionShow"},
      {APIS::CHUPAI_RESPONSE, "putOutCardCallBack"},
      {APIS::PICKCARD_RESPONSE, "pickCardCallBack"},
      {APIS::PENGPAI_RESPONSE, "PengCardCallBack"},
      {APIS::GANGPAI_RESPONSE, "GangCardCallBack"},
      {APIS::HUPAI_RESPONSE, "HupaiCallBack"},
      {APIS::OTHER_PICKCARD_RESPONSE_NOTICE, "otherPickCardCallBack"},
      {APIS::Game_FollowBander_Notice, "gameFollowBanderNotice"},
      {APIS::HUPAIALL_RESPONSE, "FinalGameOverCallBack"},
      {APIS::JOIN_ROOM_NOICE, "otherUserJointRoomCallBack"},
      {APIS::OTHER_GANGPAI_NOICE, "gangCardNotice"},
      {APIS::CONTACT_INFO_RESPONSE, "contactInfoResponse"},
      {APIS::GAME_BROADCAST, "gameBroadcastNotice"},
      {APIS::OTHER_TELE_LOGIN, "otherTeleLogin"},
      {APIS::PrepareGame_MSG_RESPONSE, "gameReadyNotice"},
      {APIS::CARD_CHANGE, "cardChangeNotice"},
      {APIS::PRIZE_RESPONSE, "giftResponse"},
      {APIS::ERROR_RESPONSE, "serviceErrorNotice"},
  };
  // Compares counts only: a callback added to Callbacks() without a row here, or the reverse,
  // stops the test before the loop.
  ASSERT_EQ(std::size(table), Callbacks().size());
  for (const auto& [code, name] : table) {
    calls.clear();
    Post(code);
    EXPECT_TRUE(calls.empty());  // nothing before the physics step
    Step();
    // The whole list is compared, so a code that reached its own callback and a second one as well
    // would fail too.
    EXPECT_EQ(calls, std::vector<std::string>{std::string(name) + ":" + std::to_string(code)});
  }
  // Requests, the heartbeat answer and tips have no callback.
  calls.clear();
  for (int32_t code : {APIS::LOGIN_REQUEST, APIS::headRESPONSE, APIS::TIP_MESSAGE, 123456789})
    Post(code);
  // One step handles all four queued codes, and the list has to stay empty, which also rules out a
  // disconnection notice.
  Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SocketEventHandleTest, QueuedResponsesGoInOrderThenTheDisconnection) {
  EXPECT_EQ(SocketEventHandle::getInstance(), handle);
  // Posted first on purpose: the expected order below shows that the disconnection waits until the
  // queued responses have been delivered.
  SocketEventHandle::PostDisconnect();
  Post(APIS::LOGIN_RESPONSE);
  Post(APIS::JOIN_ROOM_RESPONSE);
  Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"LoginCallBack:2", "JoinRoomCallBack:4", "disConnetNotice"}));
  calls.clear();
  // A second step delivers nothing, so both the responses and the disconnection are used up by the
  // first.
  Step();
  EXPECT_TRUE(calls.empty());
  // A second dispatcher does not take over; once the first is gone, posts are dropped.
  SocketEventHandle* second = GameObject::Create("Net2")->AddComponent<SocketEventHandle>();
  EXPECT_EQ(SocketEventHandle::getInstance(), handle);
  // The step after Destroy lets the removal take effect; only then is getInstance expected to
  // return null, although the second dispatcher is still alive.
  Destroy(handle->gameObject());
  Step();
  EXPECT_EQ(SocketEventHandle::getInstance(), nullptr);
  // Would leave "second" in calls if the surviving dispatcher received the next post.
  second->LoginCallBack = [this](const ClientResponse&) { calls.push_back("second"); };
  Post(APIS::LOGIN_RESPONSE);
  Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SocketEventHandleTest, ACloseResponseClosesTheGameClient) {
  int closes = 0;
  CustomSocket& socket = CustomSocket::getInstance();
  // CustomSocket::getInstance() is shared beyond this test and the lambda refers to a local
  // counter, so the callback has to be removed by its id before the test ends.
  const auto id = socket.addCloseSocketCallBack([&] { ++closes; });
  Post(APIS::CLOSE_RESPONSE);
  Step();
  socket.removeCloseSocketCallBack(id);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SocketEventHandleTest, ClientsPostTheirResponsesAndDisconnections) {
  SocketTestServer server;
  const std::string saved_url = APIS::chatSocketUrl;
  const int32_t saved_port = APIS::chatSocketPort;
  // Connect takes no address, so the test server's address and ephemeral port are passed through
  // these globals, which must be set before the call.
  APIS::chatSocketUrl = "127.0.0.1";
  APIS::chatSocketPort = server.port();
  std::vector<ClientResponse> voice;
  // Replaces the recording callback to keep the whole response, so voice messages no longer show
  // up in calls and the final comparison sees the disconnection alone.
  handle->micInputNotice = [&](const ClientResponse& r) { voice.push_back(r); };
  {
    LogCapture log;
    ChatSocket chat;
    chat.Connect();
    // Accept also sets the peer that Send writes to, so it has to succeed before anything is sent.
    ASSERT_TRUE(server.Accept());
    // The explicit length is needed because the first byte is zero: built from the literal alone,
    // the string would end there and be empty. 0xFF is not valid UTF-8, so the payload survives
    // only if it is kept as raw bytes.
    const std::string payload("\x00\x01\xFF", 3);
    server.Send(ResponseBytes(APIS::MicInput_Response, 7, payload));
    // The frame arrives over a real socket at an unknown moment, so each poll runs another step
    // until the dispatcher has delivered it.
    ASSERT_TRUE(WaitFor([&] {
      Step();
      return !voice.empty();
    }));
    EXPECT_EQ(voice[0].bytes, (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
    // For this voice response the message holds the status as text, "7", while the payload is
    // found in bytes.
    EXPECT_EQ(voice[0].message, "7");
    EXPECT_EQ(voice[0].status, 7);
  }
  APIS::chatSocketUrl = saved_url;
  APIS::chatSocketPort = saved_port;

  // The game client tells the dispatcher of a heartbeat it cannot send.
  CustomSocket socket;
  // This client was never connected, so the heartbeat fails. The failure is returned to the caller
  // at once, but the notice reaches the callback only in the following step.
  EXPECT_FALSE(socket.sendHeadData());
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"disConnetNotice"});
}

}  // namespace
}  // namespace fg
