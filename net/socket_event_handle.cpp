#include "net/socket_event_handle.h"

#include "net/apis.h"
#include "net/custom_socket.h"
#include "runtime/resources/component_registry.h"

namespace fg {

FG_REGISTER_COMPONENT(SocketEventHandle);

namespace {
// Guards the registration against a socket thread posting while the instance goes away.
std::mutex g_instance_mutex;
SocketEventHandle* g_instance = nullptr;
}  // namespace

SocketEventHandle* SocketEventHandle::getInstance() {
  std::lock_guard lock(g_instance_mutex);
  return g_instance;
}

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
  if (!g_instance) g_instance = this;
}

void SocketEventHandle::OnDestroy() {
  std::lock_guard lock(g_instance_mutex);
  if (g_instance == this) g_instance = nullptr;
}

SocketEventHandle::~SocketEventHandle() { OnDestroy(); }

void SocketEventHandle::FixedUpdate() {
  for (;;) {
    ClientResponse response;
    {
      std::lock_guard lock(queue_mutex_);
      if (callBackResponseList.empty()) break;
      response = std::move(callBackResponseList.front());
      callBackResponseList.pop_front();
    }
    Dispatch(response);
  }
  bool disconnected;
  {
    std::lock_guard lock(queue_mutex_);
    disconnected = isDisconnet;
    isDisconnet = false;
  }
  if (disconnected && disConnetNotice) disConnetNotice();
}

void SocketEventHandle::Dispatch(const ClientResponse& response) {
  Callback* callback = nullptr;
  switch (response.headCode) {
    case APIS::CLOSE_RESPONSE: CustomSocket::getInstance().closeSocket(); return;
    case APIS::LOGIN_RESPONSE: callback = &LoginCallBack; break;
    case APIS::JOIN_ROOM_RESPONSE: callback = &JoinRoomCallBack; break;
    case APIS::CREATEROOM_RESPONSE: callback = &CreateRoomCallBack; break;
    case APIS::STARTGAME_RESPONSE_NOTICE: callback = &StartGameNotice; break;
    case APIS::OUT_ROOM_RESPONSE: callback = &outRoomCallback; break;
    case APIS::OFFLINE_NOTICE: callback = &offlineNotice; break;
    case APIS::MicInput_Response: callback = &micInputNotice; break;
    case APIS::MessageBox_Notice: callback = &messageBoxNotice; break;
    case APIS::DISSOLIVE_ROOM_RESPONSE: callback = &dissoliveRoomResponse; break;
    case APIS::BACK_LOGIN_RESPONSE: callback = &RoomBackResponse; break;
    case APIS::RETURN_ONLINE_RESPONSE: callback = &returnGameResponse; break;
    case APIS::ONLINE_NOTICE: callback = &onlineNotice; break;
    case APIS::ZHANJI_REPORTER_REPONSE: callback = &zhanjiResponse; break;
    case APIS::ZHANJI_DETAIL_REPORTER_REPONSE: callback = &zhanjiDetailResponse; break;
    case APIS::GAME_BACK_PLAY_RESPONSE: callback = &gameBackPlayResponse; break;
    case APIS::HOST_UPDATEDRAW_RESPONSE: callback = &hostUpdateDrawResponse; break;
    case APIS::RETURN_INFO_RESPONSE: callback = &btnActionShow; break;
    case APIS::CHUPAI_RESPONSE: callback = &putOutCardCallBack; break;
    case APIS::PICKCARD_RESPONSE: callback = &pickCardCallBack; break;
    case APIS::PENGPAI_RESPONSE: callback = &PengCardCallBack; break;
    case APIS::GANGPAI_RESPONSE: callback = &GangCardCallBack; break;
    case APIS::HUPAI_RESPONSE: callback = &HupaiCallBack; break;
    case APIS::OTHER_PICKCARD_RESPONSE_NOTICE: callback = &otherPickCardCallBack; break;
    case APIS::Game_FollowBander_Notice: callback = &gameFollowBanderNotice; break;
    case APIS::HUPAIALL_RESPONSE: callback = &FinalGameOverCallBack; break;
    case APIS::JOIN_ROOM_NOICE: callback = &otherUserJointRoomCallBack; break;
    case APIS::OTHER_GANGPAI_NOICE: callback = &gangCardNotice; break;
    case APIS::CONTACT_INFO_RESPONSE: callback = &contactInfoResponse; break;
    case APIS::GAME_BROADCAST: callback = &gameBroadcastNotice; break;
    case APIS::OTHER_TELE_LOGIN: callback = &otherTeleLogin; break;
    case APIS::PrepareGame_MSG_RESPONSE: callback = &gameReadyNotice; break;
    case APIS::CARD_CHANGE: callback = &cardChangeNotice; break;
    case APIS::PRIZE_RESPONSE: callback = &giftResponse; break;
    case APIS::ERROR_RESPONSE: callback = &serviceErrorNotice; break;
    default: return;
  }
  if (*callback) (*callback)(response);
}

}  // namespace fg
