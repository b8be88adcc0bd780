#pragma once
// The dispatcher: responses and disconnection notices from the socket threads wait in a queue
// that the scene's instance drains every physics step, on the main thread, calling the
// callback of each response's head code (codes without a callback are dropped).
//
// The first instance created registers itself; the clients reach it through the static Post
// functions, which do nothing while none is registered.
#include <deque>
#include <functional>
#include <mutex>
#include <span>

#include "net/client_response.h"
#include "runtime/scene/component.h"

namespace fg {

class SocketEventHandle : public Component {
 public:
  using Callback = std::function<void(const ClientResponse&)>;
  // A response code and the callback it goes to.
  struct Route {
    int32_t headCode;
    const char* name;
    Callback SocketEventHandle::*callback;
  };
  static std::span<const Route> Routes();

  Callback LoginCallBack;
  Callback JoinRoomCallBack;
  Callback CreateRoomCallBack;
  Callback StartGameNotice;
  Callback outRoomCallback;
  Callback offlineNotice;
  Callback micInputNotice;
  Callback messageBoxNotice;
  Callback dissoliveRoomResponse;
  Callback RoomBackResponse;
  Callback returnGameResponse;
  Callback onlineNotice;
  Callback zhanjiResponse;
  Callback zhanjiDetailResponse;
  Callback gameBackPlayResponse;
  Callback hostUpdateDrawResponse;
  Callback btnActionShow;
  Callback putOutCardCallBack;
  Callback pickCardCallBack;
  Callback PengCardCallBack;
  Callback GangCardCallBack;
  Callback HupaiCallBack;
  Callback otherPickCardCallBack;
  Callback gameFollowBanderNotice;
  Callback FinalGameOverCallBack;
  Callback otherUserJointRoomCallBack;
  Callback gangCardNotice;
  Callback contactInfoResponse;
  Callback gameBroadcastNotice;
  Callback otherTeleLogin;
  Callback gameReadyNotice;
  Callback cardChangeNotice;
  Callback giftResponse;
  Callback serviceErrorNotice;
  std::function<void()> disConnetNotice;

  // The registered instance (main thread only), or null.
  static SocketEventHandle* getInstance();
  // From any thread: queue a response or a disconnection for the registered instance.
  static void Post(ClientResponse response);
  static void PostDisconnect();

  // From any thread.
  void addResponse(ClientResponse response);
  void noticeDisConect();

  ~SocketEventHandle() override;
  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void Dispatch(const ClientResponse& response);

  std::mutex queue_mutex_;
  std::deque<ClientResponse> callBackResponseList;
  bool isDisconnet = false;
};

}  // namespace fg
