/*
 * Builds a report's JSON description from the manifest's fields, and supplies the UTC time stamp
 * in the form its date takes.
 */
#include "tooling/report_manifest.h"

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

namespace fg {

// Reads the fields as they stand, so the caller fills in `date` and the rest first. ordered_json
// keeps the keys in the order written here.
std::string ReportManifest::Write() const {
  using Json = nlohmann::ordered_json;
  // Made an array explicitly, so that no tunings gives [] and not null.
  Json tuningList = Json::array();
  for (const Tuning& t : tunings) {
    // Parsed back from text so that the values nest as JSON instead of becoming one quoted string.
    const Json values = Json::parse(t.values.Write());
    tuningList.push_back({{"name", t.name},
                          {"file", t.file.empty() ? Json(nullptr) : Json(t.file)},
                          {"values", values}});
  }
  const Json doc = {{"format", kFormat}, {"program", "fairground"}, {"version", version},
                    {"date", date},      {"command", command},      {"mode", mode},
                    {"levels", levels},  {"seconds", seconds},      {"seeds", seeds},
                    {"tunings", tuningList},
                    {"sweep", sweep.empty() ? Json(nullptr) : Json(sweep)},
                    {"shards", shards}};
  // Replaced rather than refused: a file name that is not UTF-8 must not stop the report.
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills the local `utc`, so no static buffer is shared between threads.
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

}  // namespace fg
