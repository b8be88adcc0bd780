#pragma once
// One TCP connection at a time to a framed server, on an I/O thread of its own (started by the
// first connect): non-blocking connect, a read loop that reassembles response frames, whole-frame
// writes from any thread, each within a deadline, and a periodic timer. The clients build on it.
//
// Hooks run on the I/O thread, never under the link's lock; they may call the link back.
// Completions of a connection that was closed or replaced are dropped.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "net/frame_reader.h"
#include "runtime/resources/load_result.h"

namespace fg {

class FramedLink {
 public:
  struct Hooks {
    std::function<void()> connected;
    std::function<void(const std::string& why)> connectFailed;
    // Frames that completed with one read; a set `error` means the link stops reading.
    std::function<void(FrameFeedResult& result)> received;
    std::function<void()> peerClosed;  // the connection is already forgotten
    std::function<void(const std::string& why)> readFailed;
  };
  enum class ConnectStart { Started, AlreadyActive };
  // Write's error when there is no connection to write to.
  static constexpr const char* kNotConnected = "not connected";

  explicit FramedLink(Hooks hooks);
  ~FramedLink();
  FramedLink(const FramedLink&) = delete;
  FramedLink& operator=(const FramedLink&) = delete;

  // Starts connecting, or says why it cannot (no host, a port out of range).
  Result<ConnectStart> StartConnect(const std::string& host, int32_t port);
  // Writes the whole frame within `timeout`; an error without a connection ("not connected"), when the
  // write fails or when the peer has not taken the whole frame in time (it stopped reading).
  // A failed write closes the connection, since a frame cut short leaves nothing that could
  // follow it, and is its failure(). The I/O thread waits for the peer at most `timeout`.
  Result<void> Write(std::span<const uint8_t> frame, std::chrono::milliseconds timeout);
  // Forgets the connection and closes it; false when there was none.
  bool Close();

  // Why the last connection ended in error: its connect, a read or a write failed, or the
  // peer's bytes were not frames. Empty while none has; StartConnect clears it.
  std::string failure() const;

  bool connected() const;
  bool busy() const;
  bool isWait() const;
  int32_t waitLen() const;

  // Calls `tick` on the I/O thread every period until it returns false or StopPeriodic runs.
  void StartPeriodic(std::chrono::milliseconds period, std::function<bool()> tick);
  void StopPeriodic();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fg
