/*
 * Sends each line either to the innermost capture or to standard error, with one mutex guarding
 * the capture chain, the captured lines as they are added and the minimum level.
 */
#include "runtime/core/log.h"

#include <cstdio>
#include <mutex>

namespace fg {
namespace {
std::mutex g_log_mutex;
LogCapture* g_capture = nullptr;
LogLevel g_min_level = LogLevel::Info;
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(g_log_mutex);
  // Tested before the level, so a capture also receives lines that would be dropped.
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(line)});
    return;
  }
  if (level < g_min_level) return;
  static constexpr const char* kPrefix[] = {"", "", "warning: ", "error: "};
  // Levels start at -1, so Warning (1) reads index 2. The explicit length is needed because a
  // string_view need not end in a null.
  std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level) + 1], static_cast<int>(line.size()),
               line.data());
}

void Log::SetMinLevel(LogLevel level) {
  std::lock_guard lock(g_log_mutex);
  g_min_level = level;
}

LogCapture::LogCapture() {
  std::lock_guard lock(g_log_mutex);
  previous_ = g_capture;
  g_capture = this;
}

// Restoring the previous capture relies on captures ending in the reverse order of their creation.
LogCapture::~LogCapture() {
  std::lock_guard lock(g_log_mutex);
  g_capture = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(g_log_mutex);
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace fg
