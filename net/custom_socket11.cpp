/*
 * Talks to the server over a blocking socket, with sends on the caller's thread and receives on a
 * thread of its own. The constructor connects before it starts that thread, and the destructor
 * wakes and joins it before closing the socket. The two sides meet in Impl, whose mutex guards the
 * open flag, the frame count and the stored receive error that sendMsg raises.
 */
#include "net/custom_socket11.h"

#include <utility>  // before Asio, whose coroutine header needs std::exchange

#include <boost/asio.hpp>
#include <system_error>
#include <vector>

#include "net/apis.h"
#include "net/frame_reader.h"
#include "runtime/core/log.h"

namespace fg {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

struct CustomSocket11::Impl {
  asio::io_context io;
  tcp::socket socket{io};
  mutable std::mutex mutex;  // guards the fields below and closing the socket
  bool open = false;
  // Never cleared, so each later sendMsg raises it again.
  std::exception_ptr receiveError;
  int32_t frames = 0;
};

CustomSocket11::CustomSocket11() : impl_(std::make_unique<Impl>()) {
  boost::system::error_code ec;
  tcp::resolver resolver(impl_->io);
  auto endpoints = resolver.resolve(APIS::socketUrl, std::to_string(APIS::oldSocketPort),
                                    tcp::resolver::numeric_service, ec);
  // A resolve error skips the connect and stays in ec, so both failures leave by the throw below,
  // before there is a thread to join.
  if (!ec) asio::connect(impl_->socket, endpoints, ec);
  if (ec)
    throw std::system_error(ec.value(), std::system_category(),
                            "old socket cannot connect to " + APIS::socketUrl + ":" +
                                std::to_string(APIS::oldSocketPort));
  // Set without the mutex because the receive thread does not exist yet.
  impl_->open = true;
  receiver_ = std::thread([this] { ReceiveLoop(); });
}

CustomSocket11::~CustomSocket11() {
  {
    std::lock_guard lock(impl_->mutex);
    boost::system::error_code ignored;
    // Wakes the receive thread; the socket is closed once it has gone.
    if (impl_->open) impl_->socket.shutdown(tcp::socket::shutdown_both, ignored);
  }
  // Joined without the mutex: ReceiveLoop takes it on its way out, so holding it here would
  // deadlock.
  receiver_.join();
  boost::system::error_code ignored;
  impl_->socket.close(ignored);
}

void CustomSocket11::ReceiveLoop() {
  std::vector<uint8_t> buffer(BufferSize);
  size_t filled = 0;
  for (;;) {
    boost::system::error_code ec;
    filled +=
        impl_->socket.read_some(asio::buffer(buffer.data() + filled, buffer.size() - filled), ec);
    if (ec) {
      std::lock_guard lock(impl_->mutex);
      // The peer's orderly close stores no error; a later sendMsg then reports a closed socket
      // instead.
      if (ec != asio::error::eof) {
        Log::Warning("old socket receive failed: " + ec.message());
        impl_->receiveError = std::make_exception_ptr(
            std::system_error(ec.value(), std::system_category(), "old socket receive failed"));
      }
      boost::system::error_code ignored;
      impl_->socket.shutdown(tcp::socket::shutdown_both, ignored);
      impl_->open = false;
      return;
    }
    boost::system::error_code available_error;
    // Gathers bytes that are already waiting, as a frame may come in pieces. A full buffer is
    // parsed at once, because there is no room left to read into.
    if (filled < buffer.size() && impl_->socket.available(available_error) > 0 && !available_error)
      continue;
    const OldFrameResult result = ParseOldFrame(std::span<const uint8_t>(buffer.data(), filled));
    // The batch is used up whether or not it parses, so the next read starts at the front of the
    // buffer.
    filled = 0;
    if (!result.frame) {
      Log::Error("socket exception: " + result.error);
      continue;
    }
    const ResponseFrame& f = *result.frame;
    Log::Info("old socket response " + std::to_string(f.headCode) + " status " +
              std::to_string(f.status) + ", " + std::to_string(f.payload.size()) + " bytes");
    std::lock_guard lock(impl_->mutex);
    ++impl_->frames;
  }
}

void CustomSocket11::sendMsg(ClientRequest& client) {
  // Framed before the lock is taken; the std::length_error for too long a content goes to the
  // caller.
  const std::vector<uint8_t> bytes = client.ToBytes();
  Log::Info("old socket request " + std::to_string(client.headCode) + ", " +
            std::to_string(bytes.size()) + " bytes");
  // Held through the blocking write so that frames from two senders cannot interleave; the receive
  // thread also waits for it to count a frame.
  std::lock_guard lock(impl_->mutex);
  // Checked before open, which a receive error clears too; the other order would hide the cause.
  if (impl_->receiveError) std::rethrow_exception(impl_->receiveError);
  if (!impl_->open)
    throw std::system_error(std::make_error_code(std::errc::not_connected), "old socket closed");
  boost::system::error_code ec;
  asio::write(impl_->socket, asio::buffer(bytes), ec);
  if (ec) throw std::system_error(ec.value(), std::system_category(), "old socket send failed");
}

int32_t CustomSocket11::framesReceived() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->frames;
}

bool CustomSocket11::isOpen() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->open;
}

}  // namespace fg
