/*
 * Opens the file once and makes every check and read through that descriptor, so a path replaced
 * meanwhile changes nothing. The size from fstat only picks the first buffer and refuses early;
 * the count of bytes read decides.
 */
#include "runtime/resources/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fg {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    // A failed open leaves -1 here, with nothing to close.
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};


}  // namespace

std::string ByteLimitText(size_t bytes) {
  // Only exact multiples are shortened: 1048576 gives "1 MiB", 1572864 stays "1572864 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

Result<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limit) {
  auto fail = [&](std::string why) { return LoadError{file.string(), "", std::move(why)}; };
  // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0)
    return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
  const auto size = static_cast<unsigned long long>(st.st_size);
  const std::string too_large = "is larger than the limit of " + ByteLimitText(limit);
  if (st.st_size < 0 || size > limit) return fail(too_large);
  // One byte past the limit tells a file that grew since fstat from one that did not.
  std::string bytes(static_cast<size_t>(size) + 1, '\0');
  size_t got = 0;
  while (got <= limit) {
    // With limit 10, a file growing from 3 bytes gets buffers of 4, 8, then 11; got at 11 ends the
    // loop, so read is never asked for zero bytes.
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      // The signal came before any byte was read, so got still holds.
      if (errno == EINTR) continue;
      return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > limit) return fail(too_large);
  // Cuts the unused tail, which is longer when the file shrank.
  bytes.resize(got);
  return bytes;
}

}  // namespace fg
