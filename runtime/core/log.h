#pragma once
// The runtime's log: plain lines, to standard error by default. Tests capture lines with
// LogCapture; while one is alive, lines go to it instead.
#include <string>
#include <string_view>
#include <vector>

namespace fg {

// Detail: start-up and chatter of the local clients and the sound pool, shown only when asked
// for (the command's --verbose).
enum class LogLevel : int32_t { Detail = -1, Info = 0, Warning = 1, Error = 2 };

class Log {
 public:
  static void Detail(std::string_view line) { Write(LogLevel::Detail, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);
  // Lines below this level are dropped (default Info: the command's --quiet raises it to
  // Warning, --verbose lowers it to Detail).
  static void SetMinLevel(LogLevel level);
};

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line written while it is alive (innermost capture wins).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  LogCapture* previous_;
};

}  // namespace fg
