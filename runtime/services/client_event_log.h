#pragma once
// What a local platform client was asked: a log line per event and, when a file is set, one
// JSON object per line appended to it ({"n": 1, "client": "analytics", "event": "initialize"}).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fg {

class ClientEventLog {
 public:
  ClientEventLog(std::string client, std::filesystem::path file);

  void Record(const std::string& event, const std::string& detail = {});
  // Every event recorded so far, as "event" or "event: detail".
  const std::vector<std::string>& recorded() const { return recorded_; }
  bool Contains(const std::string& entry) const;

 private:
  std::string client_;
  std::filesystem::path file_;
  std::vector<std::string> recorded_;
  bool file_failed_ = false;
};

}  // namespace fg
