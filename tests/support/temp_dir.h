#pragma once
// Test helpers: a scratch directory removed at the end of the test, file bytes, and running
// a shell command for its output.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>

namespace fg::testing {

// A scratch directory, PREFIX-PID-XXXXXX in the system's temporary directory, removed with all
// it holds when the object goes. The process id in the name lets the next test process remove
// what a test process that died (a crash, a sanitizer's abort, a kill) could not.
class TempDir {
 public:
  static constexpr const char* kPrefixes[] = {"fairground-test", "fg-content"};

  explicit TempDir(const std::string& prefix = kPrefixes[0]) {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    static std::once_flag swept;
    std::call_once(swept, [&] { RemoveDeadProcessesDirs(tmp); });
    std::string pattern = (tmp / (prefix + "-" + std::to_string(getpid()) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  // Removes the scratch directories in `tmp` whose process no longer runs.
  static void RemoveDeadProcessesDirs(const std::filesystem::path& tmp) {
    for (std::string_view prefix : kPrefixes) RemoveDeadProcessesDirs(tmp, prefix);
  }
  // The same for the directories PREFIX-PID-... of another kind of scratch.
  static void RemoveDeadProcessesDirs(const std::filesystem::path& tmp, std::string_view prefix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(tmp, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0 ||
          name[prefix.size()] != '-')
        continue;
      const char* digits = name.data() + prefix.size() + 1;
      pid_t pid = 0;
      const auto [end, err] = std::from_chars(digits, name.data() + name.size(), pid);
      if (err != std::errc() || end == digits || *end != '-' || pid <= 0) continue;
      if (kill(pid, 0) == -1 && errno == ESRCH) std::filesystem::remove_all(entry.path(), ec);
    }
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct CommandOutput {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string output;
};

// Runs `command` through the shell and collects its standard output.
inline CommandOutput RunShell(const std::string& command) {
  CommandOutput out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.output.append(buf.data(), n);
  const int raw = pclose(pipe);
  out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

}  // namespace fg::testing
