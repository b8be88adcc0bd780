/*
 * Connects to the voice-chat server over a FramedLink and passes what arrives to the
 * SocketEventHandle queue. The link reports back through the hooks set in the constructor:
 * failures to connect or read are logged and close the link, while a close by the peer only posts
 * a tip message. Writes go straight to the link, and a failed one also closes it.
 */
#include "net/chat_socket.h"

#include "net/apis.h"
#include "net/client_response.h"
#include "net/socket_event_handle.h"
#include "runtime/core/log.h"

namespace fg {

namespace {

void PostTip(const std::string& message) {
  ClientResponse tip;
  tip.headCode = APIS::TIP_MESSAGE;
  tip.message = message;
  SocketEventHandle::Post(std::move(tip));
}

}  // namespace

ChatSocket& ChatSocket::getInstance() {
  static ChatSocket instance;
  return instance;
}

ChatSocket::ChatSocket()
    : link_(FramedLink::Hooks{
          .connected = [] { Log::Info("聊天服务器已经连接!"); },
          .connectFailed =
              [this](const std::string& why) {
                Log::Warning("chat socket connect failed: " + why);
                closeSocket();
              },
          .received = [this](FrameFeedResult& result) { Received(result); },
          .peerClosed = [] { PostTip("客户端被动断开聊天服务器"); },
          .readFailed =
              [this](const std::string& why) {
                Log::Warning("chat socket read failed: " + why);
                closeSocket();
              },
      }) {}

ChatSocket::~ChatSocket() = default;

void ChatSocket::Connect() {
  // Only a connect that fails to start is tried again, at once and without a pause. A failure
  // reported later arrives through the connectFailed hook, which closes the link and does not
  // retry.
  for (int32_t attempt = 1; attempt <= kConnectAttempts; ++attempt) {
    const auto started = link_.StartConnect(APIS::chatSocketUrl, APIS::chatSocketPort);
    if (!started) {
      Log::Warning("chat socket connect failed (attempt " + std::to_string(attempt) + " of " +
                   std::to_string(kConnectAttempts) + "): " + started.error().message);
      continue;
    }
    if (*started == FramedLink::ConnectStart::AlreadyActive)
      Log::Info("chat socket already connected or connecting");
    return;
  }
  closeSocket();
}

void ChatSocket::sendMsg(ChatRequest& request) {
  const std::vector<uint8_t> bytes = request.ToBytes();
  const auto written = link_.Write(bytes, writeTimeout);
  if (written) return;
  // Having no connection is an ordinary case and gets just the general line below; other write
  // errors are logged with their cause first.
  if (written.error().message != FramedLink::kNotConnected)
    Log::Warning("chat socket write failed: " + written.error().message);
  Log::Warning("聊天服务器断开连接");
  closeSocket();
}

void ChatSocket::closeSocket() { link_.Close(); }

void ChatSocket::Received(FrameFeedResult& result) {
  for (ResponseFrame& frame : result.frames) {
    if (frame.flag != 1) continue;
    ClientResponse response;
    response.headCode = frame.headCode;
    response.status = frame.status;
    response.message = std::to_string(frame.status);
    response.bytes = std::move(frame.payload);
    SocketEventHandle::Post(std::move(response));
  }
  // Checked after the loop, so that frames completed ahead of the bad bytes are still delivered
  // before the link closes.
  if (!result.error.empty()) {
    Log::Error("chat socket exception: " + result.error);
    closeSocket();
  }
}

}  // namespace fg
