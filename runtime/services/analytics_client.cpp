/*
 * Answers analytics requests locally, writing them to an event log and serving configuration
 * values from a file. Initialize comes first: it starts the polling and makes the first read, and
 * Poll does nothing before it. Both go through Reload, which replaces the held configuration when
 * a changed file parses, and lookups read whatever is held at that moment.
 */
#include "runtime/services/analytics_client.h"


#include "runtime/core/log.h"
#include "runtime/resources/bounded_file.h"
#include "runtime/services/platform_clients.h"

namespace fg {

LocalAnalyticsClient::LocalAnalyticsClient(std::filesystem::path remoteConfigFile,
                                           std::filesystem::path eventFile)
    : config_file_(std::move(remoteConfigFile)), events_("analytics", std::move(eventFile)) {}

void LocalAnalyticsClient::Initialize() {
  events_.Record("initialize");
  initialized_ = true;
  PlatformClients::StartPump();
  // The first load does not run the updated handlers; those belong to Poll.
  if (Reload()) events_.Record("remote config ready", config_file_.string());
}

// The listener is called before this returns, so it must be ready when passed in.
void LocalAnalyticsClient::AskTrackingPermission(TrackingAnswerListener& listener) {
  static const char* kAnswers[] = {"not determined", "restricted", "denied", "authorized"};
  events_.Record("tracking authorization", kAnswers[static_cast<int32_t>(trackingAnswer)]);
  switch (trackingAnswer) {
    case TrackingAnswer::NotDetermined:
      listener.AnsweredNotDetermined();
      break;
    case TrackingAnswer::Restricted:
      listener.AnsweredRestricted();
      break;
    case TrackingAnswer::Denied:
      listener.AnsweredDenied();
      break;
    case TrackingAnswer::Authorized:
      listener.AnsweredAuthorized();
      break;
  }
}

std::string LocalAnalyticsClient::GetRemoteConfigString(const std::string& key,
                                                        const std::string& defaultValue) {
  if (!config_) return defaultValue;
  // A missing key comes back as the default without an error; a value of the wrong type takes the
  // logging path below. The insert succeeds once per key, so a lookup repeated each frame logs
  // once.
  auto value = config_->GetString(key, defaultValue);
  if (value) return std::move(value.value());
  if (reported_.insert(key).second)
    Log::Error(value.error().ToString() + "; the default '" + defaultValue + "' is used");
  return defaultValue;
}

void LocalAnalyticsClient::AddRemoteConfigUpdatedHandler(std::function<void()> handler) {
  updated_.push_back(std::move(handler));
}

void LocalAnalyticsClient::Poll() {
  if (!initialized_ || !Reload()) return;
  events_.Record("remote config updated", config_file_.string());
  // A handler may add handlers: walk a copy.
  const auto handlers = updated_;
  for (const auto& h : handlers)
    if (h) h();
}

bool LocalAnalyticsClient::Reload() {
  std::error_code ec;
  if (config_file_.empty() || !std::filesystem::is_regular_file(config_file_, ec)) return false;
  Stamp stamp{std::filesystem::last_write_time(config_file_, ec),
              std::filesystem::file_size(config_file_, ec)};
  if (ec || (seen_ && *seen_ == stamp)) return false;
  // Stored before parsing, so a bad file is read and logged once rather than at each poll, and is
  // tried again when its size or time changes.
  seen_ = stamp;
  const auto bytes = ReadBoundedFile(config_file_, RemoteConfig::kMaxFileBytes);
  auto parsed = bytes ? RemoteConfig::Parse(*bytes, config_file_.string())
                      : Result<RemoteConfig>(bytes.error());
  if (!parsed) {
    Log::Error(parsed.error().ToString() + (config_ ? "; the last good remote configuration stays"
                                                    : "; no remote configuration"));
    return false;
  }
  config_ = std::move(parsed.value());
  // The new version may have other wrong types, so each key may be logged again.
  reported_.clear();
  return true;
}

}  // namespace fg
