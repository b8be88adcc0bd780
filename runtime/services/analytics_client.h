#pragma once
// The analytics client the game starts: initialise, the iOS tracking-authorisation request,
// and the remote configuration (ready query, string values, an updated event).
// LocalAnalyticsClient has no network: it records what it is asked (log lines, and JSON lines
// in an event file when one is set) and reads the remote configuration from a local JSON file,
// re-reading it when the file changes while the game runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/services/client_event_log.h"
#include "runtime/services/remote_config.h"

namespace fg {

enum class TrackingAnswer : int32_t {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
};

// Receives the answer to the tracking-authorisation request: one of the four calls.
class TrackingAnswerListener {
 public:
  virtual ~TrackingAnswerListener() = default;
  virtual void AnsweredNotDetermined() = 0;
  virtual void AnsweredRestricted() = 0;
  virtual void AnsweredDenied() = 0;
  virtual void AnsweredAuthorized() = 0;
};

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void Initialize() = 0;
  virtual void AskTrackingPermission(TrackingAnswerListener& listener) = 0;
  virtual bool IsRemoteConfigReady() const = 0;
  virtual std::string GetRemoteConfigString(const std::string& key,
                                            const std::string& defaultValue) = 0;
  // `handler` runs on the main thread after each update of the remote configuration.
  virtual void AddRemoteConfigUpdatedHandler(std::function<void()> handler) = 0;
  // Called by the runtime a few times a second: lets the client deliver what has arrived.
  virtual void Poll() {}
};

class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  // `remoteConfigFile`: the JSON file to read (it may appear, change or go bad at any time);
  // events go to the log and, when `eventFile` is not empty, to that file.
  LocalAnalyticsClient(std::filesystem::path remoteConfigFile, std::filesystem::path eventFile);

  // The answer the tracking request gives (a device would ask the player).
  TrackingAnswer trackingAnswer = TrackingAnswer::Authorized;

  void Initialize() override;
  void AskTrackingPermission(TrackingAnswerListener& listener) override;
  bool IsRemoteConfigReady() const override { return config_.has_value(); }
  // A key that holds something else than a string gives the default, with a log line naming
  // the file and the key (once per version of the file).
  std::string GetRemoteConfigString(const std::string& key,
                                    const std::string& defaultValue) override;
  void AddRemoteConfigUpdatedHandler(std::function<void()> handler) override;
  // Re-reads the file when its size or time changed. A good file replaces the configuration and
  // runs the updated handlers; a bad one is logged with its name and the last good
  // configuration stays.
  void Poll() override;

  bool initialized() const { return initialized_; }
  const std::filesystem::path& remoteConfigFile() const { return config_file_; }
  const ClientEventLog& events() const { return events_; }

 private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  // True when a new configuration was taken.
  bool Reload();

  std::filesystem::path config_file_;
  ClientEventLog events_;
  std::optional<RemoteConfig> config_;
  std::optional<Stamp> seen_;       // the file version last read, good or bad
  std::set<std::string> reported_;  // keys whose wrong type was logged for this version
  std::vector<std::function<void()>> updated_;
  bool initialized_ = false;
};

}  // namespace fg
