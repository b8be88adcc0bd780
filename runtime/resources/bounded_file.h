#pragma once
// Reading a file named from outside (a command-line argument, a content file, a setting): only
// a regular file is read, and never more than the caller's limit. The kind and the size are
// checked on the opened file before any byte is read, so a device (/dev/zero), a FIFO or a huge
// sparse file is refused at once; a file that grows while it is read stops at the limit.
#include <cstddef>
#include <filesystem>
#include <string>

#include "runtime/resources/load_result.h"

namespace fg {

// The whole file, or an error naming the file and why: it cannot be opened (the system's
// reason), it is no regular file, or it is larger than `limit` bytes (the limit is named).
Result<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limit);

// "64 MiB", "1 MiB", or "1000 bytes": a limit as errors name it.
std::string ByteLimitText(size_t bytes);

}  // namespace fg
