#pragma once
// The game server's client: one per process through getInstance() (programs and tests may make
// their own). Connects without blocking to APIS::socketUrl:APIS::socketPort; an I/O thread reads
// and reassembles response frames and hands each flag-1 frame to ResiveSocketCallBack (on that
// thread) and to the dispatcher's queue. A watchdog, started by the first frame of the
// heartbeat answer's length, closes a connection that stays silent for more than watchdogLimit
// periods. Nothing reconnects by itself; Connect() may be called again after a close.
//
// Log lines name head codes, statuses and sizes, never a message's text: logins and their
// answers carry credentials.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/client_request.h"
#include "net/framed_link.h"
#include "net/handler_list.h"

namespace fg {

class CustomSocket {
 public:
  using ReceiveCallbacks = HandlerList<int32_t, const std::string&>;
  using CloseCallbacks = HandlerList<>;

  // The process's client, created on first use.
  static CustomSocket& getInstance();

  CustomSocket();
  ~CustomSocket();
  CustomSocket(const CustomSocket&) = delete;
  CustomSocket& operator=(const CustomSocket&) = delete;

  // Watchdog settings, read when it starts: the tick period and the silent ticks it allows.
  std::chrono::milliseconds watchdogPeriod{20000};
  int32_t watchdogLimit = 14;
  // How long a frame may take to be written; a peer that takes it no faster loses the
  // connection (it does not read).
  std::chrono::milliseconds writeTimeout{10000};

  void Connect();
  void sendMsg(ClientRequest& client);
  void sendMsg(ClientRequest&& client) { sendMsg(client); }
  // Sends the heartbeat; false when there is no connection (the dispatcher is told).
  bool sendHeadData();
  // Closes and forgets the connection, then tells the close callbacks.
  void closeSocket();
  void closeSocketWithOutCallBack();

  static int32_t ReadInt(std::span<const uint8_t> bytes);
  static int16_t ReadShort(std::span<const uint8_t> bytes);

  // Thread-safe subscriptions; the receive callbacks run on the I/O thread and must not touch
  // scene objects (the dispatcher is the road to the main thread).
  ReceiveCallbacks::Id addResiveSocketCallBack(ReceiveCallbacks::Handler handler);
  void removeResiveSocketCallBack(ReceiveCallbacks::Id id);
  CloseCallbacks::Id addCloseSocketCallBack(CloseCallbacks::Handler handler);
  void removeCloseSocketCallBack(CloseCallbacks::Id id);

  // Why the last connection failed (connect, read, write, bytes that are not frames); empty
  // while none has.
  std::string connectionFailure() const { return link_.failure(); }
  bool isConnected() const { return link_.connected(); }
  bool isConnectBusy() const { return link_.busy(); }
  bool isConnectErro() const { return isConnectErro_; }
  bool isWait() const { return link_.isWait(); }
  int32_t waitLen() const { return link_.waitLen(); }
  int32_t disConnectCount() const { return disConnectCount_; }
  bool hasStartTimer() const { return hasStartTimer_; }
  const std::vector<uint8_t>& headBytes() const { return headBytes_; }

 private:
  void SendData(std::span<const uint8_t> bytes);
  void showMessageTip(const std::string& message);
  void Received(FrameFeedResult& result);
  void StartWatchdog();
  bool WatchdogTick();
  void Forget();

  std::vector<uint8_t> headBytes_;
  std::atomic<bool> isConnectErro_{false};
  std::atomic<int32_t> disConnectCount_{0};
  std::atomic<bool> hasStartTimer_{false};
  ReceiveCallbacks ResiveSocketCallBack;
  CloseCallbacks CloseSocketCallBack;
  FramedLink link_;  // last: its I/O thread stops before the rest goes
};

}  // namespace fg
