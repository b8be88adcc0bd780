#pragma once
// A TCP server on 127.0.0.1 (an ephemeral port) for the socket clients' tests, with helpers
// that wait on conditions instead of sleeping.
#include <gtest/gtest.h>

#include <utility>  // before Asio, whose coroutine header needs std::exchange

#include <boost/asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/frame_reader.h"

namespace fg::testing {

using namespace std::chrono_literals;

// Polls `condition` until it holds or `timeout` runs out; generous so that a loaded machine
// does not fail a test that is merely slow.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A response frame as the game server writes it, with L = 16 + the message's length.
inline std::vector<uint8_t> ResponseBytes(int32_t headCode, int32_t status,
                                          const std::string& message, uint8_t flag = 1) {
  std::vector<uint8_t> out{flag};
  AppendBigEndianInt(out, static_cast<int32_t>(16 + message.size()));
  AppendBigEndianInt(out, headCode);
  AppendBigEndianInt(out, status);
  AppendBigEndianInt(out, static_cast<int32_t>(message.size()));
  out.insert(out.end(), message.begin(), message.end());
  return out;
}

class SocketTestServer {
 public:
  SocketTestServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}

  int32_t port() const { return acceptor_.local_endpoint().port(); }

  // A small receive buffer for the clients accepted from now on: a peer that does not read
  // then holds back a client's writes after a few kilobytes.
  void SetReceiveBuffer(int bytes) {
    acceptor_.set_option(boost::asio::socket_base::receive_buffer_size(bytes));
  }

  // Waits for the next client; false when none came in time.
  bool Accept(std::chrono::milliseconds timeout = 20s) {
    peer_ = std::make_unique<boost::asio::ip::tcp::socket>(io_);
    bool done = false;
    boost::system::error_code result;
    acceptor_.async_accept(*peer_, [&](const boost::system::error_code& ec) {
      result = ec;
      done = true;
    });
    return RunUntil(done, timeout) && !result;
  }

  void Send(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(peer_);
    boost::asio::write(*peer_, boost::asio::buffer(bytes));
  }

  // The next `n` bytes from the client; fewer when it stopped or the time ran out.
  std::vector<uint8_t> Receive(size_t n, std::chrono::milliseconds timeout = 20s) {
    std::vector<uint8_t> bytes(n);
    bool done = false;
    size_t got = 0;
    boost::asio::async_read(*peer_, boost::asio::buffer(bytes),
                            [&](const boost::system::error_code&, size_t count) {
                              got = count;
                              done = true;
                            });
    if (!RunUntil(done, timeout)) peer_->cancel();
    RunUntil(done, 1s);
    bytes.resize(got);
    return bytes;
  }

  // True once the client has closed its side.
  bool WaitForClientClose(std::chrono::milliseconds timeout = 20s) {
    uint8_t byte;
    bool done = false;
    boost::system::error_code result;
    peer_->async_read_some(boost::asio::buffer(&byte, 1),
                           [&](const boost::system::error_code& ec, size_t) {
                             result = ec;
                             done = true;
                           });
    if (!RunUntil(done, timeout)) {
      peer_->cancel();
      RunUntil(done, 1s);
      return false;
    }
    return result == boost::asio::error::eof || result == boost::asio::error::connection_reset;
  }

  void ClosePeer() {
    if (!peer_) return;
    boost::system::error_code ignored;
    peer_->shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    peer_->close(ignored);
  }

 private:
  bool RunUntil(bool& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    io_.restart();
    while (!done && std::chrono::steady_clock::now() < deadline) io_.run_one_for(10ms);
    return done;
  }

  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::unique_ptr<boost::asio::ip::tcp::socket> peer_;
};

}  // namespace fg::testing
