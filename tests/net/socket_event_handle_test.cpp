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

// Gives a dispatcher whose callbacks write to one list, calls, as "name:code". A test posts
// responses, takes a step and compares the list, which shows which callback ran, with what code
// and in what order.
class SocketEventHandleTest : public ::testing::Test {
 protected:
  SocketEventHandleTest() {
    handle = GameObject::Create("Net")->AddComponent<SocketEventHandle>();
    // The list from Callbacks() is gone after this loop, so the lambda copies the name. The
    // callback pointers refer to members of the dispatcher itself, so the recorders stay in place.
    for (auto& [name, callback] : Callbacks())
      *callback = [this, name = name](const ClientResponse& r) {
        calls.push_back(name + ":" + std::to_string(r.headCode));
      };
    // A disconnection carries no response, so it is recorded without a code.
    handle->disConnetNotice = [this] { calls.push_back("disConnetNotice"); };
  }
  // The callback of each code, by the catalogue.
  std::vector<std::pair<std::string, SocketEventHandle::Callback*>> Callbacks() {
    // The same list installs the recorders and gives the number of callbacks the catalogue must
    // reach. A new callback has to be added here as well as in the catalogue, or it goes
    // unchecked.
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
  // Queues a response that has just a head code; nothing is delivered until the next Step.
  static void Post(int32_t code) {
    ClientResponse r;
    r.headCode = code;
    SocketEventHandle::Post(r);
  }
  // One step of 0.02 s is enough for the dispatcher's physics step, in which the queue is emptied.
  void Step() { runtime.Step(0.02f); }

  // Declared first, so the runtime exists before the constructor body creates the Net object and
  // is destroyed after the other members.
  Runtime runtime;
  SocketEventHandle* handle = nullptr;
  std::vector<std::string> calls;
};

// The message catalogue as the protocol numbers it: each constant's value, and the callback a
// response with that number reaches (none for requests, the heartbeat answer and tips).
// CLOSE_RESPONSE (0) closes the client instead; see ACloseResponseClosesTheGameClient.
TEST_F(SocketEventHandleTest, EachResponseCodeReachesItsCallback) {
  // The number is written out beside the constant, so a changed constant fails the test instead of
  // silently moving both sides of the comparison.
  struct Code {
    int32_t number;
    int32_t constant;
    const char* callback;  // "" when the dispatcher ignores the code
  };
  // The numbers are decimal, while frames are usually written in hex: 275 is head code 0x113 and
  // 1048577 is 0x100001. Requests are listed too, to show that a response carrying a request's
  // number reaches no callback.
  const Code catalogue[] = {
      {1, APIS::LOGIN_REQUEST, ""},
      {2, APIS::LOGIN_RESPONSE, "LoginCallBack"},
      {3, APIS::JOIN_ROOM_REQUEST, ""},
      {4, APIS::JOIN_ROOM_RESPONSE, "JoinRoomCallBack"},
      {9, APIS::CREATEROOM_REQUEST, ""},
      {16, APIS::CREATEROOM_RESPONSE, "CreateRoomCallBack"},
      {18, APIS::STARTGAME_RESPONSE_NOTICE, "StartGameNotice"},
      {19, APIS::OUT_ROOM_REQUEST, ""},
      {20, APIS::OUT_ROOM_RESPONSE, "outRoomCallback"},
      {21, APIS::OFFLINE_NOTICE, "offlineNotice"},
      {48, APIS::head, ""},
      {49, APIS::headRESPONSE, ""},
      {200, APIS::MicInput_Request, ""},
      {201, APIS::MicInput_Response, "micInputNotice"},
      {202, APIS::LoginChat_Request, ""},
      {203, APIS::MessageBox_Request, ""},
      {204, APIS::MessageBox_Notice, "messageBoxNotice"},
      {275, APIS::DISSOLIVE_ROOM_REQUEST, ""},
      {276, APIS::DISSOLIVE_ROOM_RESPONSE, "dissoliveRoomResponse"},
      {4097, APIS::BACK_LOGIN_REQUEST, ""},
      {4098, APIS::BACK_LOGIN_RESPONSE, "RoomBackResponse"},
      {4099, APIS::RETURN_ONLINE_RESPONSE, "returnGameResponse"},
      {4100, APIS::REQUEST_CURRENT_DATA, ""},
      {4369, APIS::ONLINE_NOTICE, "onlineNotice"},
      {8193, APIS::ZHANJI_REPOTER_REQUEST, ""},
      {8194, APIS::ZHANJI_REPORTER_REPONSE, "zhanjiResponse"},
      {8195, APIS::ZHANJI_DETAIL_REPORTER_REPONSE, "zhanjiDetailResponse"},
      {8196, APIS::ZHANJI_SEARCH_REQUEST, ""},
      {12289, APIS::GAME_BACK_PLAY_REQUEST, ""},
      {12290, APIS::GAME_BACK_PLAY_RESPONSE, "gameBackPlayResponse"},
      {65809, APIS::HOST_UPDATEDRAW_RESPONSE, "hostUpdateDrawResponse"},
      {1048576, APIS::RETURN_INFO_RESPONSE, "btnActionShow"},
      {1048577, APIS::CHUPAI_REQUEST, ""},
      {1048578, APIS::CHUPAI_RESPONSE, "putOutCardCallBack"},
      {1048580, APIS::PICKCARD_RESPONSE, "pickCardCallBack"},
      {1048581, APIS::PENGPAI_REQUEST, ""},
      {1048582, APIS::PENGPAI_RESPONSE, "PengCardCallBack"},
      {1048583, APIS::GANGPAI_REQUEST, ""},
      {1048584, APIS::GANGPAI_RESPONSE, "GangCardCallBack"},
      {1048585, APIS::HUPAI_REQUEST, ""},
      {1048592, APIS::HUPAI_RESPONSE, "HupaiCallBack"},
      {1048596, APIS::OTHER_PICKCARD_RESPONSE_NOTICE, "otherPickCardCallBack"},
      {1048597, APIS::GAVEUP_REQUEST, ""},
      {1048598, APIS::Game_FollowBander_Notice, "gameFollowBanderNotice"},
      {1048848, APIS::HUPAIALL_RESPONSE, "FinalGameOverCallBack"},
      {1089540, APIS::JOIN_ROOM_NOICE, "otherUserJointRoomCallBack"},
      {1089544, APIS::OTHER_GANGPAI_NOICE, "gangCardNotice"},
      {1398101, APIS::CONTACT_INFO_RESPONSE, "contactInfoResponse"},
      {1402470, APIS::CONTACT_INFO_REQUEST, ""},
      {1406839, APIS::GAME_BROADCAST, "gameBroadcastNotice"},
      {1441814, APIS::TIP_MESSAGE, ""},
      {2167313, APIS::OTHER_TELE_LOGIN, "otherTeleLogin"},
      {3355443, APIS::PrepareGame_MSG_REQUEST, ""},
      {4473924, APIS::PrepareGame_MSG_RESPONSE, "gameReadyNotice"},
      {5592405, APIS::QUITE_LOGIN, ""},
      {7829367, APIS::CARD_CHANGE, "cardChangeNotice"},
      {8947848, APIS::GET_PRIZE, ""},
      {10066329, APIS::PRIZE_RESPONSE, "giftResponse"},
      {16776969, APIS::ERROR_RESPONSE, "serviceErrorNotice"},
  };
  EXPECT_EQ(APIS::CLOSE_RESPONSE, 0);
  size_t withCallback = 0;
  for (const Code& c : catalogue) {
    EXPECT_EQ(c.constant, c.number) << "the constant for " << c.number;
    calls.clear();
    Post(c.number);
    // Posting may happen on any thread, so Post itself must not run a callback; that is left to
    // the step on the main thread.
    EXPECT_TRUE(calls.empty());  // nothing before the physics step
    Step();
    // Looks at the first character of the name, which is the terminating zero for an empty one.
    if (*c.callback) {
      ++withCallback;
      // The whole list is compared, so a code that reached a second callback as well would fail
      // here.
      EXPECT_EQ(calls,
                std::vector<std::string>{std::string(c.callback) + ":" + std::to_string(c.number)});
    } else {
      EXPECT_TRUE(calls.empty()) << c.number << " has no callback";
    }
  }
  // A callback that is listed in Callbacks() but has no row in the catalogue makes these counts
  // differ.
  EXPECT_EQ(withCallback, Callbacks().size());
  calls.clear();
  // A number outside the catalogue is dropped without a call.
  Post(123456789);
  Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(SocketEventHandleTest, QueuedResponsesGoInOrderThenTheDisconnection) {
  EXPECT_EQ(SocketEventHandle::getInstance(), handle);
  // Posted first on purpose: the disconnection is kept apart from the queue and must come last, so
  // responses that arrived before the step are still handled.
  SocketEventHandle::PostDisconnect();
  Post(APIS::LOGIN_RESPONSE);
  Post(APIS::JOIN_ROOM_RESPONSE);
  Step();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"LoginCallBack:2", "JoinRoomCallBack:4", "disConnetNotice"}));
  calls.clear();
  Step();
  // The previous step used up both the queue and the disconnection, so neither is delivered twice.
  EXPECT_TRUE(calls.empty());
  // A second dispatcher does not take over; once the first is gone, posts are dropped.
  SocketEventHandle* second = GameObject::Create("Net2")->AddComponent<SocketEventHandle>();
  EXPECT_EQ(SocketEventHandle::getInstance(), handle);
  Destroy(handle->gameObject());
  // The destroyed dispatcher is gone after this step. The second one, made while the first was
  // still registered, does not move up into its place, which leaves no instance at all.
  Step();
  EXPECT_EQ(SocketEventHandle::getInstance(), nullptr);
  // Set so that a response delivered to the second dispatcher would show up in calls.
  second->LoginCallBack = [this](const ClientResponse&) { calls.push_back("second"); };
  Post(APIS::LOGIN_RESPONSE);
  Step();
  EXPECT_TRUE(calls.empty());
}

// Code 0 is handled by the dispatcher itself, which closes the shared game client instead of
// running a response callback. It must close it once, and without a disconnection notice.
TEST_F(SocketEventHandleTest, ACloseResponseClosesTheGameClient) {
  int closes = 0;
  CustomSocket& socket = CustomSocket::getInstance();
  // The client is the shared instance and outlives this test, while the lambda refers to a local
  // counter. The id is kept so that the callback can be removed before that counter goes out of
  // scope.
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
  APIS::chatSocketUrl = "127.0.0.1";
  APIS::chatSocketPort = server.port();
  std::vector<ClientResponse> voice;
  // Replaces the recorder for this one code, since the test needs the response itself and not just
  // its number. The voice response therefore leaves no entry in calls.
  handle->micInputNotice = [&](const ClientResponse& r) { voice.push_back(r); };
  {
    LogCapture log;
    // The inner scope ends the chat connection before the endpoint settings are restored and the
    // game client is tried.
    ChatSocket chat;
    chat.Connect();
    ASSERT_TRUE(server.Accept());
    // The length is given because the payload starts with a zero byte; taken as a C string it
    // would be empty.
    const std::string payload("\x00\x01\xFF", 3);
    server.Send(ResponseBytes(APIS::MicInput_Response, 7, payload));
    // The response arrives on another thread but is delivered only in a step, so the wait has to
    // step on each try. A plain sleep would not see it.
    ASSERT_TRUE(WaitFor([&] {
      Step();
      return !voice.empty();
    }));
    // Voice data must stay raw: 0xFF is not valid UTF-8 and would be replaced if the payload were
    // decoded as text. The message holds the status as decimal text instead, here "7".
    EXPECT_EQ(voice[0].bytes, (std::vector<uint8_t>{0x00, 0x01, 0xFF}));
    EXPECT_EQ(voice[0].message, "7");
    EXPECT_EQ(voice[0].status, 7);
  }
  APIS::chatSocketUrl = saved_url;
  APIS::chatSocketPort = saved_port;

  // The game client tells the dispatcher of a heartbeat it cannot send.
  CustomSocket socket;
  // This client was not connected, so the heartbeat fails and returns false. The failure is posted
  // to the dispatcher like any other event, and the notice appears after the next step.
  EXPECT_FALSE(socket.sendHeadData());
  Step();
  EXPECT_EQ(calls, std::vector<std::string>{"disConnetNotice"});
}

}  // namespace
}  // namespace fg
