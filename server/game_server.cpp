/*
 * Serves the page's files over HTTP and runs the park for one playing page. Each accepted socket
 * becomes an HttpSession, which answers file requests or hands its socket to a PageSession; that
 * one reports to Impl through Joined, Heard and Left. Impl's timer calls Tick, which applies
 * queued input, steps the park and sends sounds and snapshots to the player. The handlers share
 * Impl's state without locks, so they have to run on one thread, and each holds a shared pointer
 * that keeps its session or Impl alive while an operation is pending.
 */
#include "server/game_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "fairground/park.h"
#include "hud_audio/sound_clip_manager.h"
#include "persistence/game_data_config.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "runtime/ui/selectable.h"
#include "runtime/ui/screen.h"
#include "server/page_message.h"
#include "server/park_view.h"
#include "server/snapshot_encoder.h"
#include "server/sound_feed.h"
#include "server/static_files.h"
#include "tooling/park_sample.h"

namespace fg {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// A request over these limits fails to parse, and OnRead answers it with 400.
constexpr size_t kMaxRequestHeader = 8 * 1024;
constexpr size_t kMaxRequestBody = 8 * 1024;
constexpr auto kRequestTimeout = std::chrono::seconds(30);
constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / GameServer::kFramesPerSecond);
// 60 / 20 = 3 frames. The snapshot rate must not exceed the frame rate: the quotient would be 0,
// and Tick takes a remainder by it.
constexpr int32_t kFramesPerSnapshot = GameServer::kFramesPerSecond / GameServer::kSnapshotsPerSecond;

// The close code of a page whose park another page took (web/PROTOCOL.md).
constexpr uint16_t kTakenOverCode = 4000;

std::string JsonText(const nlohmann::json& j) { return j.dump(); }

}  // namespace

// Only "localhost" is known by name; any other name fails to parse as an address and gives false.
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost") return true;
  boost::system::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  return !ec && address.is_loopback();
}

class PageSession;

class GameServer::Impl : public std::enable_shared_from_this<GameServer::Impl> {
 public:
  Impl(asio::io_context& io, Park& park, ServeOptions options)
      : park_(park), options_(std::move(options)), acceptor_(io), timer_(io) {}

  Result<void> Start();
  void Stop();
  // Lets go of the pages (they hold the server too), for the server's end.
  void Forget() {
    sessions_.clear();
    player_.reset();
  }
  uint16_t port() const { return port_; }
  std::string address() const {
    const bool v6 = options_.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" +
           std::to_string(port_) + "/";
  }
  void Log(const std::string& line) const {
    if (options_.log) options_.log(line);
    else std::fprintf(stderr, "fairground serve: %s\n", line.c_str()), std::fflush(stderr);
  }

  // HTTP side.
  bool OriginAllowed(std::string_view origin) const;
  bool CanUpgrade() const { return sessions_.size() < kMaxConnections; }
  void Upgrade(tcp::socket socket, http::request<http::string_body> request);
  // Null unless Start has opened the page folder; ServeFile then answers 404 with the build hint.
  const StaticFiles* files() const { return filesOpen_ ? &files_ : nullptr; }

  // Page side, called by the sessions.
  void Joined(const std::shared_ptr<PageSession>& page);
  void Left(PageSession* page);
  // False when the page overflowed its input queue (it is closed then).
  void Heard(PageSession* page, PageMessage message);

 private:
  void Accept();
  void Tick();
  void MakePlayer(const std::shared_ptr<PageSession>& page);
  // The first message to a page: the protocol, the screen and the rates, and its role.
  std::string Hello(const char* role) const;
  // Applies the player's queued input for the coming frame.
  void ApplyInput();
  void SendSnapshot();
  // Opens or closes the gate's big waves for ServeOptions::visitors.
  void FillCrowd();

  Park& park_;
  ServeOptions options_;
  tcp::acceptor acceptor_;
  asio::steady_timer timer_;
  Clock::time_point nextFrame_;
  uint16_t port_ = 0;
  StaticFiles files_;
  bool filesOpen_ = false;
  bool stopped_ = false;

  std::vector<std::shared_ptr<PageSession>> sessions_;
  std::shared_ptr<PageSession> player_;
  // Input of the current player only; MakePlayer and Left empty it so that one page's input is not
  // played as another's.
  std::deque<PageMessage> input_;
  ParkViewer viewer_;
  ParkView view_;
  SnapshotEncoder encoder_;
  SoundFeed sound_;
  double gameBudget_ = 0.0;  // game frames owed by the wall clock
  // Counts only ticks with a player, so the snapshot and crowd intervals stand still while the
  // park is paused.
  int64_t ticks_ = 0;
  float shippedWavePeriod_ = 0.0f;  // the gate's own tuning, kept while it is raised
  TwoInt shippedWave_;
};

// One page on the WebSocket.
class PageSession : public std::enable_shared_from_this<PageSession> {
 public:
  PageSession(tcp::socket socket, std::shared_ptr<GameServer::Impl> server)
      : ws_(std::move(socket)), server_(std::move(server)) {}

  void Start(http::request<http::string_body> request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws_.read_message_max(PageMessage::kMaxBytes);
    // The server learns of the page only once the handshake succeeds; after a failure no handler
    // holds the session, so it ends without a call to Left.
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      self->server_->Joined(self);
      self->Read();
    });
  }

  // Queues a message; a closing page takes no more.
  void Send(std::string text, bool binary = false) {
    if (closing_ || gone_) return;
    // The stall clock starts when the queue stops being empty. Restarting it with each message
    // would hide a page that reads nothing, since new messages keep coming.
    if (queue_.empty()) waitingSince_ = Clock::now();
    queue_.push_back({std::make_shared<const std::string>(std::move(text)), binary});
    // Beast allows one write at a time on a stream, so while one runs the message waits for
    // OnWrite.
    if (!writing_) Write();
  }
  size_t queued() const { return queue_.size(); }
  // Has had messages waiting, none written, for this long.
  double stalledSeconds() const {
    return queue_.empty() ? 0.0
                          : std::chrono::duration<double>(Clock::now() - waitingSince_).count();
  }
  bool closing() const { return closing_ || gone_; }
  bool playing = false;  // the player, not a waiting page

  // Sends what is queued, then closes with `code`.
  void Close(uint16_t code, std::string reason) {
    if (closing_ || gone_) return;
    closing_ = true;
    // A close frame has room for at most 123 bytes of reason, and error texts can be longer.
    if (reason.size() > 120) reason.resize(120);
    closeReason_ = websocket::close_reason(static_cast<websocket::close_code>(code), reason);
    // With a write under way, OnWrite starts the close after the last queued message, so an error
    // message sent just before goes out first.
    if (!writing_) DoClose();
  }
  // Drops the connection at once (a page that reads nothing).
  void Drop() {
    // A close handshake would have to wait behind the blocked write. Closing the socket instead
    // makes the pending read and write fail, and their handlers reach Gone, which removes the
    // page.
    closing_ = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  struct Outgoing {
    std::shared_ptr<const std::string> data;
    bool binary;
  };

  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, size_t) {
      self->OnRead(ec);
    });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      if (ec == websocket::error::message_too_big || ec == websocket::error::buffer_overflow)
        server_->Log("closed a page: a message over the limit of " +
                     std::to_string(PageMessage::kMaxBytes) + " bytes");
      Gone();
      return;
    }
    Result<PageMessage> message =
        ws_.got_text() ? ParsePageMessage(beast::buffers_to_string(buffer_.data()))
                       : LoadError{"", "", "a binary message (pages send JSON text)"};
    // The buffer is emptied once the message is parsed; otherwise the next message would be
    // appended to this one.
    buffer_.consume(buffer_.size());
    if (!message) {
      const std::string error = message.error().ToString();
      server_->Log("closed a page: " + error);
      Send(JsonText({{"type", "error"}, {"reason", error}}));
      Close(static_cast<uint16_t>(websocket::close_code::policy_error), error);
      Read();  // until the close completes
      return;
    }
    // A closing page is still read until its connection ends, but its messages no longer reach the
    // game.
    if (!closing()) server_->Heard(this, std::move(*message));
    if (!gone_) Read();
  }

  void Write() {
    writing_ = true;
    const Outgoing& next = queue_.front();
    ws_.binary(next.binary);
    // The handler holds the text itself, because Gone may clear queue_ while the write is still
    // pending.
    ws_.async_write(asio::buffer(*next.data),
                    [self = shared_from_this(), keep = next.data](beast::error_code ec, size_t) {
                      self->OnWrite(ec);
                    });
  }

  void OnWrite(beast::error_code ec) {
    writing_ = false;
    if (ec) {
      Gone();
      return;
    }
    queue_.pop_front();
    // Each finished write restarts the stall clock, so a page that takes messages slowly is not
    // dropped.
    waitingSince_ = Clock::now();
    if (!queue_.empty()) Write();
    else if (closing_ && !gone_) DoClose();
  }

  void DoClose() {
    ws_.async_close(closeReason_, [self = shared_from_this()](beast::error_code) { self->Gone(); });
  }

  // A failing read and a failing write can both arrive here; the flag makes the server hear of the
  // end once.
  void Gone() {
    if (gone_) return;
    gone_ = true;
    queue_.clear();
    server_->Left(this);
  }

  websocket::stream<beast::tcp_stream> ws_;
  std::shared_ptr<GameServer::Impl> server_;
  beast::flat_buffer buffer_;
  std::deque<Outgoing> queue_;
  Clock::time_point waitingSince_;
  websocket::close_reason closeReason_;
  bool writing_ = false;
  bool closing_ = false;
  bool gone_ = false;
};

// One HTTP connection: the page's files, or the upgrade to a WebSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket socket, std::shared_ptr<GameServer::Impl> server)
      : stream_(std::move(socket)), server_(std::move(server)) {}

  void Read() {
    // A parser handles one message, so each request on a kept connection gets a new one.
    parser_.emplace();
    parser_->header_limit(kMaxRequestHeader);
    parser_->body_limit(kMaxRequestBody);
    // The deadline is not renewed for the answer: reading the request and writing the reply share
    // these 30 seconds. It also ends kept connections that stay idle.
    stream_.expires_after(kRequestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
  }

 private:
  void OnRead(beast::error_code ec) {
    if (ec) {
      // These errors mean that the connection has ended or is being given up, so the session ends
      // silently. Others, such as an oversized header, get a 400.
      if (ec != http::error::end_of_stream && ec != beast::error::timeout &&
          ec != asio::error::operation_aborted && ec != asio::error::connection_reset)
        Answer(http::status::bad_request, "the request cannot be read\n", false);
      return;
    }
    http::request<http::string_body> request = parser_->release();
    if (websocket::is_upgrade(request)) {
      if (request.target() != "/ws") {
        Answer(http::status::not_found, "the game's WebSocket is at /ws\n", false);
        return;
      }
      const auto origin = request.find(http::field::origin);
      // Browsers let a page open a WebSocket to another host, so this check is what keeps other
      // sites' pages out. A request without an Origin is refused too.
      if (origin == request.end() || !server_->OriginAllowed(std::string_view(origin->value().data(), origin->value().size()))) {
        server_->Log("refused a WebSocket from another origin");
        Answer(http::status::forbidden, "this page's origin may not play the park\n", false);
        return;
      }
      if (!server_->CanUpgrade()) {
        Answer(http::status::service_unavailable, "too many pages are open\n", false);
        return;
      }
      // The HTTP deadline ends here; PageSession sets the WebSocket's own timeouts.
      stream_.expires_never();
      server_->Upgrade(stream_.release_socket(), std::move(request));
      return;
    }
    ServeFile(request);
  }

  void ServeFile(const http::request<http::string_body>& request) {
    const bool keepAlive = request.keep_alive();
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      Answer(http::status::method_not_allowed, "only GET and HEAD\n", keepAlive);
      return;
    }
    const StaticFiles* files = server_->files();
    if (!files) {
      Answer(http::status::not_found,
             "the page is not built (web/dist/): tools/play.sh --browser builds it\n", keepAlive);
      return;
    }
    int status = 404;
    // Resolve tells through status why it gave no file; 400 is passed on, anything else becomes
    // 404.
    const auto file = files->Resolve(std::string_view(request.target().data(), request.target().size()), &status);
    if (!file) {
      Answer(status == 400 ? http::status::bad_request : http::status::not_found,
             status == 400 ? "a path that cannot be read\n" : "not found\n", keepAlive);
      return;
    }
    http::file_body::value_type body;
    beast::error_code ec;
    body.open(file->path.c_str(), beast::file_mode::scan, ec);
    if (ec) {
      Answer(http::status::not_found, "not found\n", keepAlive);
      return;
    }
    // Beast does not copy the message it writes, so the response must live until the handler runs,
    // and the capture sees to that. The open file can only be moved, hence the piecewise
    // construction.
    auto response = std::make_shared<http::response<http::file_body>>(
        std::piecewise_construct, std::make_tuple(std::move(body)),
        std::make_tuple(http::status::ok, request.version()));
    response->set(http::field::content_type, file->contentType);
    // Browsers must check back before reusing a stored copy, so a rebuilt page shows up on the
    // next load.
    response->set(http::field::cache_control, "no-cache");
    response->set("X-Content-Type-Options", "nosniff");
    response->keep_alive(keepAlive);
    response->prepare_payload();
    // HEAD reports the length that GET would send, but carries no body.
    if (request.method() == http::verb::head) {
      http::response<http::empty_body> head{http::status::ok, request.version()};
      head.set(http::field::content_type, file->contentType);
      head.content_length(response->body().size());
      head.keep_alive(keepAlive);
      auto shared = std::make_shared<http::response<http::empty_body>>(std::move(head));
      http::async_write(stream_, *shared, [self = shared_from_this(), shared, keepAlive](beast::error_code e, size_t) {
        self->AfterWrite(e, keepAlive);
      });
      return;
    }
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response, keepAlive](beast::error_code e, size_t) {
                        self->AfterWrite(e, keepAlive);
                      });
  }

  void Answer(http::status status, std::string text, bool keepAlive) {
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    response->set(http::field::content_type, "text/plain; charset=utf-8");
    response->keep_alive(keepAlive);
    response->body() = std::move(text);
    response->prepare_payload();
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response, keepAlive](beast::error_code e, size_t) {
                        self->AfterWrite(e, keepAlive);
                      });
  }

  void AfterWrite(beast::error_code ec, bool keepAlive) {
    // Without keep-alive no new operation is started, so nothing holds the session any longer and
    // its destructor closes the socket. The shutdown before that marks the end of the reply.
    if (!ec && keepAlive) {
      Read();
      return;
    }
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  std::shared_ptr<GameServer::Impl> server_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

Result<void> GameServer::Impl::Start() {
  boost::system::error_code ec;
  // make_address takes literal addresses and resolves no names, so "localhost" is replaced first.
  const std::string host = options_.host == "localhost" ? "127.0.0.1" : options_.host;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec) return LoadError{"", "", "--host " + options_.host + " is not an IP address"};
  const tcp::endpoint endpoint(address, options_.port);
  acceptor_.open(endpoint.protocol(), ec);
  // Each step runs only if the ones before it succeeded, so ec keeps the first error for the
  // message below.
  if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec)
    return LoadError{"", "", "cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port) + ": " + ec.message()};
  // Read back because port 0 lets the system choose; OriginAllowed and address() need the real
  // number.
  port_ = acceptor_.local_endpoint().port();
  // Missing page files do not stop the server: the reason is logged, and only file requests are
  // turned down.
  if (options_.webRoot.empty()) {
    Log("no page folder given");
  } else if (const auto opened = files_.Open(options_.webRoot); !opened) {
    Log(opened.error().ToString());
  } else {
    filesOpen_ = true;
  }
  // Speed is the number of game frames added per tick, so this range means at most 50 steps in one
  // tick and, at 0.01, about one step in 100 ticks.
  options_.speed = std::clamp(options_.speed, 0.01f, kMaxSpeed);
  park_.set_autopilot(options_.autopilot);
  park_.OnLevelEnd([this](int32_t level) { Log("level " + std::to_string(level) + " ended"); });
  // The first page sees the park built: its level stands after the scene's first frames.
  for (int32_t i = 0; i < kFramesPerSecond && !park_.built(); ++i) park_.Step();
  Accept();
  nextFrame_ = Clock::now() + kFrame;
  timer_.expires_at(nextFrame_);
  timer_.async_wait([self = shared_from_this()](beast::error_code ec2) {
    if (!ec2) self->Tick();
  });
  return {};
}

void GameServer::Impl::Stop() {
  // The destructor calls Stop again after an explicit one.
  if (stopped_) return;
  stopped_ = true;
  beast::error_code ignored;
  acceptor_.close(ignored);
  timer_.cancel();
  // Closing is asynchronous: a page leaves sessions_ through Left once its close has completed.
  for (const auto& page : std::vector(sessions_))
    page->Close(static_cast<uint16_t>(websocket::close_code::going_away), "the server is stopping");
}

// Each accept is started by the one before it. Stop ends the chain, since closing the acceptor
// completes the pending accept with an error.
void GameServer::Impl::Accept() {
  acceptor_.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
    if (ec || self->stopped_) return;
    std::make_shared<HttpSession>(std::move(socket), self)->Read();
    self->Accept();
  });
}

bool GameServer::Impl::OriginAllowed(std::string_view origin) const {
  const std::string port = ":" + std::to_string(port_);
  std::vector<std::string> hosts{options_.host};
  if (IsLoopbackHost(options_.host)) hosts = {"127.0.0.1", "localhost", "[::1]"};
  else if (options_.host.find(':') != std::string::npos) hosts = {"[" + options_.host + "]"};
  for (const std::string& host : hosts)
    if (origin == "http://" + host + port) return true;
  return false;
}

void GameServer::Impl::Upgrade(tcp::socket socket, http::request<http::string_body> request) {
  std::make_shared<PageSession>(std::move(socket), shared_from_this())->Start(std::move(request));
}

void GameServer::Impl::Joined(const std::shared_ptr<PageSession>& page) {
  // A handshake begun before Stop can finish after it; Stop could not close this page, which was
  // not in sessions_ yet.
  if (stopped_) {
    page->Close(static_cast<uint16_t>(websocket::close_code::going_away), "the server is stopping");
    return;
  }
  sessions_.push_back(page);
  if (!player_) {
    MakePlayer(page);
    return;
  }
  // A waiting page stays connected so that it can ask to take over, or inherit the park in Left.
  page->Send(Hello("waiting"));
  page->Send(JsonText({{"type", "busy"}, {"text", "another page is playing this park"}}));
  Log("a second page waits: another page is playing this park");
}

std::string GameServer::Impl::Hello(const char* role) const {
  return JsonText({{"type", "hello"},
                   {"protocol", SnapshotEncoder::kProtocol},
                   {"role", role},
                   {"screen", {Screen::width, Screen::height}},
                   {"snapshotRate", kSnapshotsPerSecond},
                   {"frameRate", kFramesPerSecond},
                   {"speed", options_.speed},
                   {"autopilot", park_.autopilot()},
                   {"cellSize", 50}});
}

// The order matters: leftover input is dropped, the encoder restarts because this page has seen
// none of the earlier snapshots, and the hello is queued ahead of the first snapshot.
void GameServer::Impl::MakePlayer(const std::shared_ptr<PageSession>& page) {
  player_ = page;
  page->playing = true;
  input_.clear();
  encoder_.Restart();
  page->Send(Hello("player"));
  SendSnapshot();
  Log("a page plays the park");
}

// Called from Gone, whose handler still holds the page, so erasing the shared pointer does not
// destroy it in mid-call. A page that lost the park to a takeover is no longer player_ and is
// merely removed.
void GameServer::Impl::Left(PageSession* page) {
  std::erase_if(sessions_, [page](const auto& s) { return s.get() == page; });
  if (player_.get() != page) return;
  player_.reset();
  // A finger held by the page that left would walk the worker on by itself.
  if (park_.pointerHeld() && !park_.autopilot()) park_.PointerUp(Vector2(Screen::width / 2.0f, Screen::height / 2.0f));
  input_.clear();
  // sessions_ keeps the order of joining, so the page that has waited longest and is not closing
  // inherits the park.
  for (const auto& waiting : sessions_)
    if (!waiting->closing()) {
      MakePlayer(waiting);
      return;
    }
  Log("no page is open: the park pauses");
}

void GameServer::Impl::Heard(PageSession* page, PageMessage message) {
  if (message.type == PageMessage::Type::takeOver) {
    if (page->playing) return;
    std::shared_ptr<PageSession> taker;
    // Finds the shared pointer that belongs to the raw one, since MakePlayer stores an owner.
    for (const auto& s : sessions_)
      if (s.get() == page) taker = s;
    if (!taker) return;
    if (player_) {
      player_->playing = false;
      player_->Send(JsonText({{"type", "takenOver"}, {"text", "another page took over this park"}}));
      player_->Close(kTakenOverCode, "another page took over this park");
      player_.reset();
    }
    Log("a page took the park over");
    MakePlayer(taker);
    return;
  }
  if (!page->playing) return;  // a waiting page only asks to take over
  // Mute acts at once instead of waiting for a frame, so it works even when the input queue is
  // full.
  if (message.type == PageMessage::Type::mute) {
    if (SoundClipManager* sound = SoundClipManager::instance.get())
      sound->set_IsMuteSoundEffct(message.on);
    return;
  }
  // With 64 messages waiting, the next one closes the page; from then on OnRead passes nothing
  // more from it.
  if (input_.size() >= kMaxQueuedInput) {
    Log("closed a page: input queue full");
    page->Send(JsonText({{"type", "error"}, {"reason", "input queue full"}}));
    page->Close(static_cast<uint16_t>(websocket::close_code::policy_error), "input queue full");
    return;
  }
  input_.push_back(std::move(message));
}

// Queued move, move, down, move, up takes two frames: the first applies both moves and the down,
// the second the last move and the up.
void GameServer::Impl::ApplyInput() {
  // Moves before a press or a lift coalesce (the last position counts); a press or a lift ends
  // the frame's input, so that the game sees it where it happened: a drag starts where the
  // finger went down, as on the phone.
  while (!input_.empty()) {
    // m refers into the queue and is invalid after pop_front, which is why the branch below copies
    // the phase test into move first.
    const PageMessage& m = input_.front();
    const bool takesFinger = m.type == PageMessage::Type::tap ||
                             (m.type == PageMessage::Type::pointer && m.phase == PageMessage::Phase::down);
    if (takesFinger && park_.autopilot()) {
      // The first touch hands the park to the person: the autopilot lifts its finger now,
      // the person's goes down the next frame.
      park_.set_autopilot(false);
      Log("the person took over from the autopilot");
      return;
    }
    if (m.type == PageMessage::Type::pointer) {
      if (m.phase == PageMessage::Phase::move) park_.PointerMove(m.at);
      else if (m.phase == PageMessage::Phase::down) park_.PointerDown(m.at);
      else park_.PointerUp(m.at);
      const bool move = m.phase == PageMessage::Phase::move;
      input_.pop_front();
      if (!move) return;
      continue;
    }
    if (m.type == PageMessage::Type::tap) {
      // A tap whose object or Selectable is missing is dropped, yet it still ends the frame's
      // input.
      GameObject* object = viewer_.Button(m.button);
      Selectable* button = object ? object->GetComponent<Selectable>() : nullptr;
      // A finger down (a drag) makes the tap wait until it is lifted.
      if (button && !park_.Tap(*button) && park_.pointerHeld()) return;
      input_.pop_front();
      return;
    }
    input_.pop_front();
  }
}

// The checks come before Capture and Encode, so a skipped snapshot leaves the encoder as it was.
// Five waiting messages cause a skip, four do not. The JSON part is queued ahead of its binary
// part.
void GameServer::Impl::SendSnapshot() {
  if (!player_ || player_->closing()) return;
  if (player_->queued() > kMaxQueuedMessages) return;  // the next one carries the changes
  viewer_.Capture(park_.runtime(), park_.autopilot(), view_);
  Snapshot snapshot = encoder_.Encode(view_);
  player_->Send(std::move(snapshot.json));
  player_->Send(std::move(snapshot.binary), true);
}

void GameServer::Impl::FillCrowd() {
  GameDataConfig* tuning = GameDataConfig::instance.get();
  if (!tuning) return;
  // Zero means that the gate's own values have not been taken yet. They are saved before the first
  // change, so that the raised values are not stored in their place.
  if (shippedWavePeriod_ == 0.0f) {
    shippedWavePeriod_ = tuning->NPCCreateTime;
    shippedWave_ = tuning->NPCCreatCount;
  }
  // With visitors at 200, a count of 199 raises the waves and a count of 200 brings the saved
  // values back.
  const bool fill = VisitorsInPark(park_.runtime()) < options_.visitors;
  tuning->NPCCreateTime = fill ? 1.0f : shippedWavePeriod_;
  tuning->NPCCreatCount = fill ? TwoInt{25, 25} : shippedWave_;
}

void GameServer::Impl::Tick() {
  if (stopped_) return;
  // The deadline moves on by a fixed step rather than from the current time, so the time spent in
  // a tick does not add up to drift. After a delay under a second, the overdue ticks run back to
  // back until they have caught up.
  nextFrame_ += kFrame;
  // After a long stall (a suspended process), do not try to catch up.
  if (Clock::now() - nextFrame_ > std::chrono::seconds(1)) nextFrame_ = Clock::now() + kFrame;
  for (const auto& page : std::vector(sessions_))
    if (page->stalledSeconds() > kStalledSeconds) {
      Log("dropped a page that read nothing for " + std::to_string(static_cast<int>(kStalledSeconds)) + " s");
      page->Drop();
    }
  // The park also pauses while its player is closing, until Left runs and picks another page or
  // none.
  if (player_ && !player_->closing()) {
    ApplyInput();
    // The fraction left over is carried to the next tick: at speed 2.5 the ticks take 2, 3, 2, 3
    // steps, and at 0.25 every fourth tick takes one.
    gameBudget_ += options_.speed;
    const int32_t steps = static_cast<int32_t>(gameBudget_);
    gameBudget_ -= steps;
    for (int32_t i = 0; i < steps; ++i) park_.Step();
    std::vector<std::string> sounds = sound_.Collect(park_.runtime());
    // queued() counts snapshot messages as well, so they use up part of the room for sounds.
    for (std::string& sound : sounds)
      if (player_->queued() < kMaxQueuedSounds) player_->Send(std::move(sound));
    // Returning from here leaves the timer unarmed, so no further tick follows.
    if (!park_.saveError().empty()) {
      Log("the save refused a write (" + park_.saveError() + "); stopping, since progress would not be kept");
      Stop();
      return;
    }
    if (++ticks_ % kFramesPerSnapshot == 0) SendSnapshot();
    if (options_.visitors > 0 && ticks_ % kFramesPerSecond == 0) FillCrowd();
  }
  timer_.expires_at(nextFrame_);
  timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->Tick();
  });
}

GameServer::GameServer(asio::io_context& io, Park& park, ServeOptions options)
    : impl_(std::make_shared<Impl>(io, park, std::move(options))) {}

// Impl can outlive this object through pending handlers. Stop ends its ticks, and Forget breaks
// the ownership cycle between Impl and its pages; with player_ empty, a page that ends later
// returns from Left before touching the park.
GameServer::~GameServer() {
  impl_->Stop();
  impl_->Forget();
}

Result<void> GameServer::Start() { return impl_->Start(); }
uint16_t GameServer::port() const { return impl_->port(); }
std::string GameServer::address() const { return impl_->address(); }
void GameServer::Stop() { impl_->Stop(); }

}  // namespace fg
