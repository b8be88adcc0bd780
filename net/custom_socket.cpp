/*
 * Keeps the game server connection: it starts the link, writes request frames, and turns received
 * frames into ClientResponse objects for the receive callbacks and then the SocketEventHandle
 * queue. The constructor's hooks bring the link's events back into this class. The watchdog's
 * count and its started flag are shared state: received headers reset the count, ticks raise it,
 * and Forget clears both so that the next connection begins afresh.
 */
#include "net/custom_socket.h"

#include "net/apis.h"
#include "net/client_response.h"
#include "net/socket_event_handle.h"
#include "runtime/core/log.h"

namespace fg {

namespace {
constexpr char kLostTip[] = "服务器断开连接，请重新运行程序或稍后再试";
constexpr char kLostLine[] = "服务器断开连接";
}  // namespace

CustomSocket& CustomSocket::getInstance() {
  static CustomSocket instance;
  return instance;
}

CustomSocket::CustomSocket()
    : headBytes_(HeadRequest().ToBytes()),
      link_(FramedLink::Hooks{
          .connected = [] { Log::Info("服务器已经连接!"); },
          .connectFailed =
              [this](const std::string& why) {
                Log::Warning("socket connect failed: " + why);
                closeSocket();
              },
          .received = [this](FrameFeedResult& result) { Received(result); },
          .peerClosed =
              [this] {
                // The close callbacks do not run on this path; the watchdog state is cleared and
                // the dispatcher learns of the loss through PostDisconnect.
                Forget();
                Log::Info("客户端被动断开");
                SocketEventHandle::PostDisconnect();
              },
          .readFailed =
              [this](const std::string& why) {
                Log::Warning("socket read failed: " + why);
                closeSocket();
              },
      }) {}

CustomSocket::~CustomSocket() = default;

void CustomSocket::Connect() {
  const auto started = link_.StartConnect(APIS::socketUrl, APIS::socketPort);
  if (!started) {
    Log::Warning("socket connect failed: " + started.error().message);
    showMessageTip(kLostTip);
    // Set before closeSocket, so that close callbacks reading isConnectErro() see the failure.
    // Only a connect that cannot start sets it; a later connectFailed leaves it alone, and the
    // next successful start clears it.
    isConnectErro_ = true;
    closeSocket();
    return;
  }
  switch (*started) {
    case FramedLink::ConnectStart::Started:
      isConnectErro_ = false;
      return;
    case FramedLink::ConnectStart::AlreadyActive:
      Log::Info("socket already connected or connecting");
      return;
  }
}

void CustomSocket::sendMsg(ClientRequest& client) {
  std::vector<uint8_t> bytes;
  try {
    bytes = client.ToBytes();
  } catch (const std::length_error& e) {
    // An overlong content is a fault of the request and not of the connection, so the request is
    // dropped and the link stays open.
    Log::Error(std::string("socket request ") + std::to_string(client.headCode) +
               " not sent: " + e.what());
    return;
  }
  SendData(bytes);
}

void CustomSocket::SendData(std::span<const uint8_t> bytes) {
  const auto written = link_.Write(bytes, writeTimeout);
  if (written) return;
  if (written.error().message != FramedLink::kNotConnected)
    Log::Warning("socket write failed: " + written.error().message);
  Log::Warning(kLostLine);
  closeSocket();
}

// Writes the frame built once in the constructor. On failure it closes the link directly instead
// of through closeSocket, so the dispatcher is told but the close callbacks are not called.
bool CustomSocket::sendHeadData() {
  const auto written = link_.Write(headBytes_, writeTimeout);
  if (written) return true;
  if (written.error().message != FramedLink::kNotConnected)
    Log::Warning("socket write failed: " + written.error().message);
  link_.Close();
  SocketEventHandle::PostDisconnect();
  return false;
}

void CustomSocket::Forget() {
  link_.StopPeriodic();
  // If this stayed true, Received would never start a watchdog for the next connection.
  hasStartTimer_ = false;
  disConnectCount_ = 0;
}

// The callbacks come last, when the link is closed and the count is back at 0. They run on every
// call, even if no connection was open, as after a connect that could not start.
void CustomSocket::closeSocket() {
  closeSocketWithOutCallBack();
  CloseSocketCallBack.Call();
}

void CustomSocket::closeSocketWithOutCallBack() {
  link_.Close();
  Forget();
}

// Reads the first four bytes, high byte first: 00 00 00 30 gives 48. Shorter input gives 0, which
// a caller cannot tell from a real zero.
int32_t CustomSocket::ReadInt(std::span<const uint8_t> bytes) {
  return bytes.size() < 4 ? 0 : ReadBigEndianInt(bytes.data());
}

int16_t CustomSocket::ReadShort(std::span<const uint8_t> bytes) {
  return bytes.size() < 2 ? 0 : ReadBigEndianShort(bytes.data());
}

CustomSocket::ReceiveCallbacks::Id CustomSocket::addResiveSocketCallBack(
    ReceiveCallbacks::Handler handler) {
  return ResiveSocketCallBack.Add(std::move(handler));
}
void CustomSocket::removeResiveSocketCallBack(ReceiveCallbacks::Id id) {
  ResiveSocketCallBack.Remove(id);
}
CustomSocket::CloseCallbacks::Id CustomSocket::addCloseSocketCallBack(
    CloseCallbacks::Handler handler) {
  return CloseSocketCallBack.Add(std::move(handler));
}
void CustomSocket::removeCloseSocketCallBack(CloseCallbacks::Id id) {
  CloseSocketCallBack.Remove(id);
}

void CustomSocket::showMessageTip(const std::string& message) {
  ClientResponse tip;
  tip.headCode = APIS::TIP_MESSAGE;
  tip.message = message;
  SocketEventHandle::Post(std::move(tip));
}

// On the I/O thread, like the watchdog's ticks: a count reset here cannot race a tick.
void CustomSocket::Received(FrameFeedResult& result) {
  // Depends on the header flag alone, so the silence count restarts even if no frame in this batch
  // is passed on.
  if (result.sawHeader) disConnectCount_ = 0;
  // The started flag keeps later frames of the same length from starting a second watchdog.
  if (result.sawHeartbeatLength && !hasStartTimer_) StartWatchdog();
  for (ResponseFrame& frame : result.frames) {
    if (frame.flag != 1) continue;
    ClientResponse response;
    response.status = frame.status;
    response.headCode = frame.headCode;
    response.message = DecodeUtf8(frame.payload);
    const std::string_view name = APIS::NameOf(frame.headCode);
    Log::Info("socket response " + std::to_string(frame.headCode) +
              (name.empty() ? "" : " " + std::string(name)) + " status " +
              std::to_string(frame.status) + ", " + std::to_string(frame.payload.size()) +
              " bytes");
    // The callbacks must come before Post, because the response, message included, is moved into
    // the queue there.
    ResiveSocketCallBack.Call(response.headCode, response.message);
    SocketEventHandle::Post(std::move(response));
  }
  if (!result.error.empty()) {
    Log::Error("socket exception: " + result.error);
    closeSocket();
  }
}

void CustomSocket::StartWatchdog() {
  hasStartTimer_ = true;
  disConnectCount_ = 0;
  // The period is fixed here for the whole run, while the tick reads watchdogLimit afresh each
  // time.
  link_.StartPeriodic(watchdogPeriod, [this] { return WatchdogTick(); });
}

bool CustomSocket::WatchdogTick() {
  // With the limit at 14, ticks 1 to 14 after a reset pass and the 15th closes. At 20 seconds a
  // tick, that is 280 to 300 seconds of silence, depending on where between two ticks the last
  // reset fell.
  if (++disConnectCount_ <= watchdogLimit) return true;
  Log::Warning("socket silent for more than " + std::to_string(watchdogLimit) +
               " watchdog periods; closing");
  closeSocket();
  return false;
}

}  // namespace fg
