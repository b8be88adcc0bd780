#pragma once
// The outside clients the game talks to, process-wide. By default the local ones, with their
// files from settings: the remote configuration from $FAIRGROUND_REMOTE_CONFIG, else
// remote_config.json in the user's data directory; client events to $FAIRGROUND_CLIENT_LOG
// when set (else only to the log).
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/scene/runtime.h"
#include "runtime/services/analytics_client.h"
#include "runtime/services/social_client.h"

namespace fg {

enum class Platform : int32_t { Linux = 0, Android = 1, Ios = 2 };

class PlatformClients {
 public:
  // Seconds of unscaled time between two polls of the analytics client.
  static constexpr float kPollSeconds = 0.5f;

  // The platform the game believes it runs on (tests try the others).
  static inline Platform platform = Platform::Linux;

  static AnalyticsClient& analytics();
  static SocialClient& social();
  // Replaces a client; null puts the default local one back (made on next use).
  static void SetAnalytics(std::unique_ptr<AnalyticsClient> client);
  static void SetSocial(std::unique_ptr<SocialClient> client);

  static std::filesystem::path DefaultRemoteConfigFile();
  static std::filesystem::path DefaultEventFile();

  // Makes the current runtime poll the analytics client from now on.
  static void StartPump();
};

// Polls the analytics client every kPollSeconds of unscaled frame time.
class PlatformClientPump final : public RuntimeSystem {
 public:
  explicit PlatformClientPump(Runtime& runtime) : runtime_(runtime) {}
  void BeforeUpdate(float dt) override;

 private:
  Runtime& runtime_;
  float since_ = 0.0f;
};

}  // namespace fg
