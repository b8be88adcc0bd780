#pragma once
// The local game server behind `fairground serve`: HTTP for the page's files and a WebSocket
// at "/ws" through which one page plays the park (web/PROTOCOL.md). Everything runs on the one
// thread that runs the io_context, the park's frames included: 60 a second of wall time while a
// player page is connected, none while no page is.
//
// Safe by default: it listens on loopback unless asked otherwise; the WebSocket upgrade needs
// the page's own Origin; every page message is read strictly (server/page_message.h) and a bad
// one closes only its connection, changing nothing; the send queue of a page is bounded
// (snapshots are skipped for a page that reads slowly, one that reads nothing is dropped).
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/resources/load_result.h"

namespace fg {

class Park;

struct ServeOptions {
  static constexpr uint16_t kDefaultPort = 8765;
  std::string host = "127.0.0.1";
  uint16_t port = kDefaultPort;  // 0: any free port (tests)
  std::string webRoot;           // the page's built folder (web/dist)
  bool autopilot = false;
  float speed = 1.0f;  // game seconds per wall second
  // More than 0: the park's gate sends big waves while fewer visitors than this are in the park
  // (a crowd to look at, or to measure the page with).
  int32_t visitors = 0;
  // Where the server's lines go (one line each, no newline); stderr when empty.
  std::function<void(const std::string&)> log;
};

class GameServer {
 public:
  static constexpr int32_t kSnapshotsPerSecond = 20;
  static constexpr int32_t kFramesPerSecond = 60;
  static constexpr size_t kMaxConnections = 8;
  static constexpr size_t kMaxQueuedInput = 64;
  static constexpr size_t kMaxQueuedMessages = 4;   // over this, a due snapshot is skipped
  static constexpr size_t kMaxQueuedSounds = 64;    // over this, sounds are dropped
  static constexpr double kStalledSeconds = 10.0;   // a page that reads nothing this long goes
  static constexpr float kMaxSpeed = 50.0f;

  // The park must be loaded; it is stepped only from the io_context's thread.
  GameServer(boost::asio::io_context& io, Park& park, ServeOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens; the reason when the address cannot be had.
  Result<void> Start();
  // The port it listens on (the chosen one when asked for 0).
  uint16_t port() const;
  // "http://127.0.0.1:8765/"
  std::string address() const;
  // Closes every page and stops listening; the io_context then runs out of work.
  void Stop();

  class Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

// True for 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(const std::string& host);

}  // namespace fg
