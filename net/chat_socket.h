#pragma once
// The voice-chat server's client (APIS::chatSocketUrl:APIS::chatSocketPort): the game client's
// connection and reassembly without its events and watchdog. Each flag-1 frame goes to the
// dispatcher as a ClientResponse whose `bytes` are the voice payload and whose `message` is the
// status in decimal. A connect that cannot start is tried again, up to kConnectAttempts times.
#include <chrono>
#include <cstdint>
#include <string>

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

  // How long a frame may take to be written; a peer that takes it no faster loses the
  // connection (it does not read).
  std::chrono::milliseconds writeTimeout{10000};

  void Connect();
  void sendMsg(ChatRequest& request);
  void sendMsg(ChatRequest&& request) { sendMsg(request); }
  void closeSocket();

  // Why the last connection failed (connect, read, write, bytes that are not frames); empty
  // while none has.
  std::string connectionFailure() const { return link_.failure(); }
  bool isConnected() const { return link_.connected(); }
  bool isConnectBusy() const { return link_.busy(); }
  bool isWait() const { return link_.isWait(); }
  int32_t waitLen() const { return link_.waitLen(); }

 private:
  void Received(FrameFeedResult& result);

  FramedLink link_;
};

}  // namespace fg
