#pragma once
// The old synchronous client. Its constructor connects, blocking, to APIS::socketUrl on
// APIS::oldSocketPort and throws std::system_error when it cannot; a receive thread then fills
// a 32768-byte buffer and, each time no more bytes are waiting, reads one frame with a 2-byte
// message length from the buffer's start and logs it. A receive error or the peer's close ends
// the thread and closes the socket; the error is kept and raised by the next sendMsg.
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "net/client_request.h"

namespace fg {

class CustomSocket11 {
 public:
  static constexpr int32_t BufferSize = 32768;

  CustomSocket11();
  ~CustomSocket11();
  CustomSocket11(const CustomSocket11&) = delete;
  CustomSocket11& operator=(const CustomSocket11&) = delete;

  // Logs the request's code and size and writes its frame in one call.
  void sendMsg(ClientRequest& client);
  void sendMsg(ClientRequest&& client) { sendMsg(client); }
  // Frames read so far (each is logged as it arrives).
  int32_t framesReceived() const;
  bool isOpen() const;

 private:
  void ReceiveLoop();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::thread receiver_;
};

}  // namespace fg
