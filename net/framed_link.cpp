/*
 * Keeps socket, resolver and timer work on one Asio thread, which other threads reach by posting
 * to it. StartConnect stores a new connection under the mutex and posts Resolve, which leads
 * through Connected into a loop of StartRead and Read; the bytes go through the shared reader and
 * on to the hooks. Write and Close pick up the connection under the mutex, but its socket is used
 * on the I/O thread. A callback compares its own connection with conn to learn whether it is still
 * current.
 */
#include "net/framed_link.h"

#include <atomic>
#include <utility>  // before Asio, whose coroutine header needs std::exchange

#include <poll.h>

#include <boost/asio.hpp>
#include <cerrno>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "net/state_object.h"

namespace fg {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

// Not in the anonymous namespace: FramedLink::Impl, which has linkage, holds one.
struct LinkConnection {
  explicit LinkConnection(asio::io_context& io) : socket(io), resolver(io) {}
  tcp::socket socket;
  tcp::resolver resolver;
  StateObject state;
};

namespace {

// Writes all of `bytes` to a socket in non-blocking mode, waiting for room at most until
// `timeout` has passed.
error_code WriteWithin(tcp::socket& socket, std::span<const uint8_t> bytes,
                       std::chrono::milliseconds timeout, std::string* why) {
  using Clock = std::chrono::steady_clock;
  // The clock starts when the write runs on the I/O thread, so time spent queued behind other
  // handlers is not counted.
  const auto deadline = Clock::now() + timeout;
  size_t done = 0;
  while (done < bytes.size()) {
    error_code ec;
    done += socket.write_some(asio::buffer(bytes.data() + done, bytes.size() - done), ec);
    if (!ec) continue;
    if (ec != asio::error::would_block && ec != asio::error::try_again) {
      *why = ec.message();
      return ec;
    }
    // Rounded up because poll takes whole milliseconds: with 0.4 ms left, truncation would give 0
    // and report a timeout early, while ceil waits 1 ms.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd room{socket.native_handle(), POLLOUT, 0};
    const int ready = left.count() > 0 ? poll(&room, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      ec = error_code(errno, boost::system::system_category());
      *why = ec.message();
      return ec;
    }
    if (ready == 0) {
      *why = "the peer took " + std::to_string(done) + " of " + std::to_string(bytes.size()) +
             " bytes in " + std::to_string(timeout.count()) + " ms (it does not read)";
      return asio::error::timed_out;
    }
  }
  return {};
}

}  // namespace

struct FramedLink::Impl {
  explicit Impl(Hooks h) : hooks(std::move(h)), timer(io) {}

  void EnsureThread() {
    std::call_once(thread_started, [this] {
      // Without the work guard io.run() would return as soon as it had no handlers, which could
      // end the thread before the first connect is posted.
      work.emplace(asio::make_work_guard(io));
      thread = std::thread([this] { io.run(); });
      running = true;
    });
  }

  // Every path below runs on the I/O thread.
  void Resolve(const std::shared_ptr<LinkConnection>& c, const std::string& host, int32_t port) {
    c->resolver.async_resolve(
        host, std::to_string(port), tcp::resolver::numeric_service,
        [this, c](const error_code& ec, const tcp::resolver::results_type& results) {
          if (ec) return Connected(c, ec);
          asio::async_connect(
              c->socket, results,
              [this, c](const error_code& e, const tcp::endpoint&) { Connected(c, e); });
        });
  }

  void Connected(const std::shared_ptr<LinkConnection>& c, const error_code& ec) {
    {
      std::lock_guard lock(mutex);
      // Comparing pointers is enough to spot a stale callback: it still holds c, so a newer
      // connection cannot have the same address.
      if (conn != c) return;  // closed while connecting
      isConnectBusy = false;
      // A failed connect leaves conn set, so StartConnect answers AlreadyActive until Close is
      // called.
      if (ec) failure = ec.message();
      if (!ec) {
        error_code ignored;
        c->socket.set_option(tcp::no_delay(true), ignored);
        // Writes wait for room themselves, up to their deadline.
        c->socket.non_blocking(true, ignored);
        isConnected = true;
        // Starting the read under the lock cannot deadlock: Asio does not run a completion handler
        // inside the call that starts the operation.
        StartRead(c);
      }
    }
    if (ec) {
      if (hooks.connectFailed) hooks.connectFailed(ec.message());
    } else if (hooks.connected) {
      hooks.connected();
    }
  }

  void StartRead(const std::shared_ptr<LinkConnection>& c) {
    c->socket.async_read_some(asio::buffer(c->state.buffer),
                              [this, c](const error_code& ec, size_t n) { Read(c, ec, n); });
  }

  void Read(const std::shared_ptr<LinkConnection>& c, const error_code& ec, size_t n) {
    FrameFeedResult result;
    {
      std::lock_guard lock(mutex);
      if (conn != c) return;  // closed meanwhile
      // An orderly close clears conn here, so the peerClosed hook can already start a new
      // connection; failure stays as it was. Other read errors keep conn until Close.
      if (ec == asio::error::eof) {
        conn.reset();
        isConnected = false;
        reader.Reset();
        error_code ignored;
        c->socket.close(ignored);
      } else if (!ec) {
        c->state.totalBytesRead = static_cast<int32_t>(n);
        result = reader.Feed(std::span<const uint8_t>(c->state.buffer.data(), n));
        if (!result.error.empty()) failure = "the peer's bytes are not frames: " + result.error;
      } else {
        failure = "read failed: " + ec.message();
      }
    }
    if (ec == asio::error::eof) {
      if (hooks.peerClosed) hooks.peerClosed();
      return;
    }
    if (ec) {
      if (hooks.readFailed) hooks.readFailed(ec.message());
      return;
    }
    if (hooks.received) hooks.received(result);
    if (!result.error.empty()) return;
    std::lock_guard lock(mutex);
    // The next read starts after the hook returns, so just one read at a time uses the buffer, and
    // a hook that called Close ends the loop here.
    if (conn == c) StartRead(c);
  }

  void ScheduleTick(uint64_t gen, std::chrono::milliseconds period,
                    const std::shared_ptr<std::function<bool()>>& tick) {
    // The period counts from the end of a tick: a 20 ms tick with a period of 1000 ms repeats
    // about every 1020 ms.
    timer.expires_after(period);
    timer.async_wait([this, gen, period, tick](const error_code& ec) {
      // A cancelled wait arrives with ec set, but one whose handler was already queued does not;
      // the generation catches it, as when a second StartPeriodic moves timerGen from 1 to 2.
      if (ec || gen != timerGen) return;
      if ((*tick)()) ScheduleTick(gen, period, tick);
    });
  }

  Hooks hooks;
  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::once_flag thread_started;
  std::thread thread;
  std::atomic<bool> running{false};

  mutable std::mutex mutex;  // guards the fields below
  std::shared_ptr<LinkConnection> conn;
  bool isConnected = false;
  bool isConnectBusy = false;
  FrameReader reader;
  std::string failure;

  asio::steady_timer timer;  // I/O thread only
  uint64_t timerGen = 0;
};

FramedLink::FramedLink(Hooks hooks) : impl_(std::make_unique<Impl>(std::move(hooks))) {}

// Must not run on the I/O thread, for instance from a hook, since a thread cannot join itself. A
// link that never started its thread skips the stop.
FramedLink::~FramedLink() {
  Close();
  if (impl_->thread.joinable()) {
    impl_->work.reset();
    impl_->io.stop();
    impl_->thread.join();
  }
}

Result<FramedLink::ConnectStart> FramedLink::StartConnect(const std::string& host, int32_t port) {
  if (host.empty()) return LoadError{"", "", "no host set"};
  if (port < 1 || port > 65535)
    return LoadError{"", "", "port " + std::to_string(port) + " is outside 1 to 65535"};
  impl_->EnsureThread();
  auto c = std::make_shared<LinkConnection>(impl_->io);
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->conn) return ConnectStart::AlreadyActive;
    impl_->conn = c;
    impl_->isConnectBusy = true;
    impl_->isConnected = false;
    impl_->reader.Reset();
    impl_->failure.clear();
  }
  asio::post(impl_->io, [impl = impl_.get(), c, host, port] { impl->Resolve(c, host, port); });
  return ConnectStart::Started;
}

Result<void> FramedLink::Write(std::span<const uint8_t> frame, std::chrono::milliseconds timeout) {
  std::shared_ptr<LinkConnection> c;
  {
    std::lock_guard lock(impl_->mutex);
    if (impl_->conn && impl_->isConnected) c = impl_->conn;
  }
  if (!c) return LoadError{"", "", kNotConnected};
  struct Outcome {
    error_code ec;
    std::string why;
  };
  // Captures a view of the frame, not a copy; Write waits for the outcome, so the caller's bytes
  // need to last only for the call.
  auto write = [c, frame, timeout] {
    Outcome out;
    out.ec = WriteWithin(c->socket, frame, timeout, &out.why);
    return out;
  };
  Outcome out;
  // The socket is only touched on the I/O thread; other callers wait for it there.
  if (impl_->io.get_executor().running_in_this_thread()) {
    out = write();
  } else {
    auto done = std::make_shared<std::promise<Outcome>>();
    auto result = done->get_future();
    asio::post(impl_->io, [done, write] { done->set_value(write()); });
    try {
      out = result.get();
    } catch (const std::future_error&) {
      out.ec = asio::error::operation_aborted;  // the link shut down first
      out.why = out.ec.message();
    }
  }
  if (!out.ec) return {};
  bool current = false;
  {
    std::lock_guard lock(impl_->mutex);
    // A connection closed or replaced during the write must not put its error into failure(),
    // which may belong to a newer attempt.
    current = impl_->conn == c;
    if (current) impl_->failure = "write failed: " + out.why;
  }
  if (current) Close();
  return LoadError{"", "", out.why};
}

bool FramedLink::Close() {
  std::shared_ptr<LinkConnection> c;
  {
    std::lock_guard lock(impl_->mutex);
    // New writes are refused from here on, though the socket itself closes later, when the posted
    // handler runs.
    c = std::move(impl_->conn);
    impl_->conn.reset();
    impl_->isConnected = false;
    impl_->isConnectBusy = false;
    impl_->reader.Reset();
  }
  if (!c) return false;
  asio::post(impl_->io, [c] {
    error_code ignored;
    c->resolver.cancel();
    c->socket.shutdown(tcp::socket::shutdown_both, ignored);
    c->socket.close(ignored);
  });
  return true;
}

std::string FramedLink::failure() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->failure;
}

bool FramedLink::connected() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->isConnected;
}

bool FramedLink::busy() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->isConnectBusy;
}

bool FramedLink::isWait() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->reader.isWait();
}

int32_t FramedLink::waitLen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->reader.waitLen();
}

void FramedLink::StartPeriodic(std::chrono::milliseconds period, std::function<bool()> tick) {
  impl_->EnsureThread();
  auto shared = std::make_shared<std::function<bool()>>(std::move(tick));
  asio::post(impl_->io, [impl = impl_.get(), period, shared] {
    impl->ScheduleTick(++impl->timerGen, period, shared);
  });
}

void FramedLink::StopPeriodic() {
  if (!impl_->running) return;  // nothing was ever started
  // Runs later on the I/O thread, so a tick may still happen after StopPeriodic has returned.
  asio::post(impl_->io, [impl = impl_.get()] {
    ++impl->timerGen;
    impl->timer.cancel();
  });
}

}  // namespace fg
