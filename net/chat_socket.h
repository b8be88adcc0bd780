#pragma once
// The voice-chat server's client (APIS::chatSocketUrl:APIS::chatSocketPort): the game client's
// connection and reassembly without its events and watchdog. Each flag-1 frame goes to the
// dispatcher as a ClientResponse whose `bytes` are the voice payload and whose `message` is the
// status in decimal. A connect that cannot start is tried again, up to kConnectAttempts times.
#include <cstdint>

#include "net/chat_request.h"
#include "net/framed_link.h"

namespace fg {

class ChatSocket {
 public:
  static constexpr int32_t kConnectAttempts = 3;

  static ChatSocket& getInstance();

  ChatSocket();
  ~ChatSocket();
  ChatSocket(const ChatSocket&) = delete;
  ChatSocket& operator=(const ChatSocket&) = delete;

  void Connect();
  void sendMsg(ChatRequest& request);
  void sendMsg(ChatRequest&& request) { sendMsg(request); }
  void closeSocket();

  bool isConnected() const { return link_.connected(); }
  bool isConnectBusy() const { return link_.busy(); }
  bool isWait() const { return link_.isWait(); }
  int32_t waitLen() const { return link_.waitLen(); }

 private:
  void Received(FrameFeedResult& result);

  FramedLink link_;
};

}  // namespace fg
