/*
 * Carries responses from the socket threads to callbacks on the thread that runs FixedUpdate. Post
 * finds the registered instance and queues the response; FixedUpdate empties the queue, and
 * Dispatch picks the callback by head code from the Routes table. One mutex guards the
 * registration, another the queue and the disconnect flag, and callbacks run with neither held.
 */
#include "net/socket_event_handle.h"

#include "net/apis.h"
#include "net/custom_socket.h"

namespace fg {

namespace {
// Guards the registration against a socket thread posting while the instance goes away.
std::mutex g_instance_mutex;
SocketEventHandle* g_instance = nullptr;
}  // namespace

SocketEventHandle* SocketEventHandle::getInstance() {
  std::lock_guard lock(g_instance_mutex);
  return g_instance;
}

// The instance lock is held through addResponse, so OnDestroy on another thread waits until the
// response is queued. The order is instance lock first, then queue_mutex_; code holding
// queue_mutex_ must not ask for the instance lock.
void SocketEventHandle::Post(ClientResponse response) {
  std::lock_guard lock(g_instance_mutex);
  if (g_instance) g_instance->addResponse(std::move(response));
}

void SocketEventHandle::PostDisconnect() {
  std::lock_guard lock(g_instance_mutex);
  if (g_instance) g_instance->noticeDisConect();
}

void SocketEventHandle::addResponse(ClientResponse response) {
  std::lock_guard lock(queue_mutex_);
  callBackResponseList.push_back(std::move(response));
}

void SocketEventHandle::noticeDisConect() {
  std::lock_guard lock(queue_mutex_);
  isDisconnet = true;
}

void SocketEventHandle::Awake() {
  std::lock_guard lock(g_instance_mutex);
  // A later instance does not take over while one is registered; responses sent through Post keep
  // going to the first.
  if (!g_instance) g_instance = this;
}

void SocketEventHandle::OnDestroy() {
  std::lock_guard lock(g_instance_mutex);
  if (g_instance == this) g_instance = nullptr;
}

// Repeating OnDestroy here changes nothing, as it clears the pointer only while that still names
// this object.
SocketEventHandle::~SocketEventHandle() { OnDestroy(); }

void SocketEventHandle::FixedUpdate() {
  for (;;) {
    ClientResponse response;
    {
      std::lock_guard lock(queue_mutex_);
      if (callBackResponseList.empty()) break;
      // Moved out so that the callback runs unlocked and may queue more; those responses are
      // handled in this same loop.
      response = std::move(callBackResponseList.front());
      callBackResponseList.pop_front();
    }
    Dispatch(response);
  }
  bool disconnected;
  {
    // Read after the queue was found empty, so responses queued before the disconnect are
    // delivered first. Three notices since the last step lead to one call.
    std::lock_guard lock(queue_mutex_);
    disconnected = isDisconnet;
    isDisconnet = false;
  }
  if (disconnected && disConnetNotice) disConnetNotice();
}

#define FG_ROUTE(code, callback) \
  { APIS::code, #callback, &SocketEventHandle::callback }
std::span<const SocketEventHandle::Route> SocketEventHandle::Routes() {
  static const Route routes[] = {
      FG_ROUTE(LOGIN_RESPONSE, LoginCallBack),
      FG_ROUTE(JOIN_ROOM_RESPONSE, JoinRoomCallBack),
      FG_ROUTE(CREATEROOM_RESPONSE, CreateRoomCallBack),
      FG_ROUTE(STARTGAME_RESPONSE_NOTICE, StartGameNotice),
      FG_ROUTE(OUT_ROOM_RESPONSE, outRoomCallback),
      FG_ROUTE(OFFLINE_NOTICE, offlineNotice),
      FG_ROUTE(MicInput_Response, micInputNotice),
      FG_ROUTE(MessageBox_Notice, messageBoxNotice),
      FG_ROUTE(DISSOLIVE_ROOM_RESPONSE, dissoliveRoomResponse),
      FG_ROUTE(BACK_LOGIN_RESPONSE, RoomBackResponse),
      FG_ROUTE(RETURN_ONLINE_RESPONSE, returnGameResponse),
      FG_ROUTE(ONLINE_NOTICE, onlineNotice),
      FG_ROUTE(ZHANJI_REPORTER_REPONSE, zhanjiResponse),
      FG_ROUTE(ZHANJI_DETAIL_REPORTER_REPONSE, zhanjiDetailResponse),
      FG_ROUTE(GAME_BACK_PLAY_RESPONSE, gameBackPlayResponse),
      FG_ROUTE(HOST_UPDATEDRAW_RESPONSE, hostUpdateDrawResponse),
      FG_ROUTE(RETURN_INFO_RESPONSE, btnActionShow),
      FG_ROUTE(CHUPAI_RESPONSE, putOutCardCallBack),
      FG_ROUTE(PICKCARD_RESPONSE, pickCardCallBack),
      FG_ROUTE(PENGPAI_RESPONSE, PengCardCallBack),
      FG_ROUTE(GANGPAI_RESPONSE, GangCardCallBack),
      FG_ROUTE(HUPAI_RESPONSE, HupaiCallBack),
      FG_ROUTE(OTHER_PICKCARD_RESPONSE_NOTICE, otherPickCardCallBack),
      FG_ROUTE(Game_FollowBander_Notice, gameFollowBanderNotice),
      FG_ROUTE(HUPAIALL_RESPONSE, FinalGameOverCallBack),
      FG_ROUTE(JOIN_ROOM_NOICE, otherUserJointRoomCallBack),
      FG_ROUTE(OTHER_GANGPAI_NOICE, gangCardNotice),
      FG_ROUTE(CONTACT_INFO_RESPONSE, contactInfoResponse),
      FG_ROUTE(GAME_BROADCAST, gameBroadcastNotice),
      FG_ROUTE(OTHER_TELE_LOGIN, otherTeleLogin),
      FG_ROUTE(PrepareGame_MSG_RESPONSE, gameReadyNotice),
      FG_ROUTE(CARD_CHANGE, cardChangeNotice),
      FG_ROUTE(PRIZE_RESPONSE, giftResponse),
      FG_ROUTE(ERROR_RESPONSE, serviceErrorNotice),
  };
  return routes;
}
#undef FG_ROUTE

void SocketEventHandle::Dispatch(const ClientResponse& response) {
  // Handled ahead of the table, so it closes the socket without a callback.
  if (response.headCode == APIS::CLOSE_RESPONSE) {
    CustomSocket::getInstance().closeSocket();
    return;
  }
  // The first matching row ends the search, even when its callback is unset.
  for (const Route& route : Routes())
    if (route.headCode == response.headCode) {
      if (const Callback& callback = this->*route.callback) callback(response);
      return;
    }
}

}  // namespace fg
