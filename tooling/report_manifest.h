#pragma once
// A report folder's report.json: what made it, so that a figure can be traced back and the
// report played again. One JSON object:
//
//   {"format": 1, "program": "fairground", "version": "0.1.0", "date": "2027-01-02T00:10:00Z",
//    "command": ["fairground", "report", ...], "mode": "campaign", "levels": 3,
//    "seconds": 1800, "seeds": [1, 2, 3],
//    "tunings": [{"name": "default", "file": null, "values": {}},
//                {"name": "cheap.json", "file": "cheap.json",
//                 "values": {"shops": {"bear": {"unlockPrice": 60}}}}],
//    "sweep": null, "shards": []}
//
// "mode" is "campaign" (levels one after another on one carried save per seed) or
// "fresh save per level"; a tuning's "values" are every value it sets, in a tuning file's form,
// and its "file" the tuning file it was read from (null for the scene's own and a sweep's).
// "sweep" is the sweep file a sweep played here read (else null); "shards" the shard files a
// merge read (else empty).
#include <cstdint>
#include <string>
#include <vector>

#include "tooling/tuning_file.h"

namespace fg {

struct ReportManifest {
  static constexpr int kFormat = 1;

  struct Tuning {
    std::string name;
    std::string file;  // empty: the scene's own tuning
    TuningFile values;
  };
  std::vector<std::string> command;
  std::string version;
  std::string date;  // ISO 8601, UTC
  std::string mode;
  int32_t levels = 0;
  double seconds = 0.0;
  std::vector<uint64_t> seeds;
  std::vector<Tuning> tunings;
  std::string sweep;
  std::vector<std::string> shards;

  std::string Write() const;
};

// The current time as "2027-01-02T00:10:00Z".
std::string UtcNow();

}  // namespace fg
