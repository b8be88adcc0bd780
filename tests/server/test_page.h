#pragma once
// A page for the server's tests: a Beast WebSocket client on 127.0.0.1 whose every wait has a
// deadline, and a server on its own thread with a park on an in-memory save.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fairground/park.h"
#include "server/game_server.h"

namespace fg::testing {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

// The server and its park, on a thread of their own. The park is made, stepped and torn down
// there only.
class ServerThread {
 public:
  explicit ServerThread(ServeOptions options, int32_t level = 0) {
    options.port = 0;
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    };
    auto port = started_.get_future();
    thread_ = std::thread([this, options, level] {
      std::promise<uint16_t>& started = started_;
      auto park = Park::OpenInMemory({});
      ParkSetup setup;
      setup.seed = 7;
      setup.level = level;
      if (!park || !(*park)->Load(setup)) {
        started.set_value(0);
        return;
      }
      GameServer server(io_, **park, options);
      if (!server.Start()) {
        started.set_value(0);
        return;
      }
      started.set_value(server.port());
      auto guard = boost::asio::make_work_guard(io_);
      io_.run();
      server.Stop();
    });
    port_ = port.get();
  }
  ~ServerThread() {
    boost::asio::post(io_, [this] { io_.stop(); });
    thread_.join();
  }
  uint16_t port() const { return port_; }
  std::vector<std::string> lines() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // A line holding `part` was logged, or is within `seconds` (the server's thread may log
  // just after the page saw the close).
  bool Logged(const std::string& part, double seconds = 2.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      for (const std::string& line : lines())
        if (line.find(part) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

 private:
  boost::asio::io_context io_;
  std::promise<uint16_t> started_;
  std::thread thread_;
  uint16_t port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

class TestPage {
 public:
  struct Message {
    bool binary = false;
    std::string data;
    nlohmann::json json() const { return nlohmann::json::parse(data); }
  };

  // Connects and upgrades with `origin` ("" for the server's own); false (and `status` set to
  // the HTTP answer when there was one) when refused.
  bool Connect(uint16_t port, std::string origin = "", int* status = nullptr) {
    if (origin.empty()) origin = "http://127.0.0.1:" + std::to_string(port);
    bool done = false;
    beast::error_code result;
    const boost::asio::ip::tcp::endpoint at(boost::asio::ip::make_address("127.0.0.1"), port);
    beast::get_lowest_layer(ws_).async_connect(at, [&](beast::error_code ec) {
      if (ec) {
        result = ec;
        done = true;
        return;
      }
      ws_.set_option(websocket::stream_base::decorator([origin](websocket::request_type& req) {
        req.set(beast::http::field::origin, origin);
      }));
      ws_.async_handshake(response_, "127.0.0.1:" + std::to_string(port), "/ws",
                          [&](beast::error_code e) {
                            result = e;
                            done = true;
                          });
    });
    Run(done, std::chrono::seconds(10));
    if (status) *status = static_cast<int>(response_.result_int());
    return done && !result;
  }

  // The next message, or none after `seconds` or when the connection closed. A read that
  // times out stays pending for the next call.
  std::optional<Message> Read(double seconds = 10.0) {
    if (inbox_.empty() && !closed_ && !reading_) {
      reading_ = true;
      ws_.async_read(buffer_, [this](beast::error_code ec, size_t) {
        reading_ = false;
        if (ec) {
          closed_ = true;
          return;
        }
        inbox_.push_back(Message{!ws_.got_text(), beast::buffers_to_string(buffer_.data())});
        buffer_.consume(buffer_.size());
      });
    }
    bool ready = !inbox_.empty() || closed_;
    io_.restart();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ready && std::chrono::steady_clock::now() < end) {
      io_.run_for(std::chrono::milliseconds(20));
      ready = !inbox_.empty() || closed_;
    }
    if (inbox_.empty()) return std::nullopt;
    Message m = std::move(inbox_.front());
    inbox_.pop_front();
    return m;
  }

  // The next text message of type `type` (others skipped), within `seconds`.
  std::optional<nlohmann::json> ReadType(const std::string& type, double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      const double left =
          std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
      auto m = Read(left);
      if (!m) return std::nullopt;
      if (m->binary) {
        lastBinary = m->data;
        continue;
      }
      nlohmann::json j = m->json();
      if (j["type"] == type) return j;
    }
    return std::nullopt;
  }

  bool Send(const std::string& text, bool binary = false) {
    bool done = false;
    beast::error_code result;
    ws_.binary(binary);
    ws_.async_write(boost::asio::buffer(text), [&](beast::error_code ec, size_t) {
      result = ec;
      done = true;
    });
    Run(done, std::chrono::seconds(10));
    return done && !result;
  }

  // Reads until the server closes; the close code, or -1 when it did not close in time.
  int WaitClosed(double seconds = 10.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!closed_ && std::chrono::steady_clock::now() < end) Read(0.2);
    return closed_ ? static_cast<int>(ws_.reason().code) : -1;
  }
  std::string closeReason() const { return std::string(ws_.reason().reason.c_str()); }

  std::string lastBinary;

 private:
  template <typename Duration>
  void Run(bool& done, Duration limit) {
    io_.restart();
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done && std::chrono::steady_clock::now() < end)
      io_.run_for(std::chrono::milliseconds(20));
  }

  boost::asio::io_context io_;
  websocket::stream<beast::tcp_stream> ws_{io_};
  websocket::response_type response_;
  beast::flat_buffer buffer_;
  std::deque<Message> inbox_;
  bool reading_ = false;
  bool closed_ = false;
};

}  // namespace fg::testing
