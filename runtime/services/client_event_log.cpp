/*
 * Keeps a client's events in memory, mirrors them to the log and, when a file is set, appends them
 * there until a write fails.
 */
#include "runtime/services/client_event_log.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/core/log.h"

namespace fg {

ClientEventLog::ClientEventLog(std::string client, std::filesystem::path file)
    : client_(std::move(client)), file_(std::move(file)) {}

void ClientEventLog::Record(const std::string& event, const std::string& detail) {
  // Added first, so "n" below is the list size and starts at 1.
  recorded_.push_back(detail.empty() ? event : event + ": " + detail);
  Log::Detail(client_ + " client: " + recorded_.back());
  if (file_.empty() || file_failed_) return;
  nlohmann::ordered_json line{{"n", recorded_.size()}, {"client", client_}, {"event", event}};
  if (!detail.empty()) line["detail"] = detail;
  // Appending keeps earlier lines, while "n" restarts with each log object; clients may share a
  // file, told apart by "client".
  std::ofstream out(file_, std::ios::app);
  out << line.dump() << '\n';
  if (!out) {
    file_failed_ = true;  // said once; the events still reach the log
    Log::Warning(client_ + " client: cannot write the event file '" + file_.string() + "'");
  }
}

// Matches a whole entry, detail included.
bool ClientEventLog::Contains(const std::string& entry) const {
  return std::find(recorded_.begin(), recorded_.end(), entry) != recorded_.end();
}

}  // namespace fg
