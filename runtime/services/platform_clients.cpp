/*
 * Holds one client of each sort for the whole process, made on first use unless one was set
 * before. The pump, started through StartPump, fetches the analytics client afresh for each poll,
 * so a replacement is picked up.
 */
#include "runtime/services/platform_clients.h"

#include <cstdlib>

#include "runtime/prefs/preference_store.h"

namespace fg {
namespace {

std::unique_ptr<AnalyticsClient>& AnalyticsSlot() {
  static std::unique_ptr<AnalyticsClient> client;
  return client;
}
std::unique_ptr<SocialClient>& SocialSlot() {
  static std::unique_ptr<SocialClient> client;
  return client;
}

}  // namespace

AnalyticsClient& PlatformClients::analytics() {
  auto& slot = AnalyticsSlot();
  if (!slot)
    slot = std::make_unique<LocalAnalyticsClient>(DefaultRemoteConfigFile(), DefaultEventFile());
  return *slot;
}

SocialClient& PlatformClients::social() {
  auto& slot = SocialSlot();
  if (!slot) slot = std::make_unique<LocalSocialClient>(DefaultEventFile());
  return *slot;
}

// The previous client is destroyed here, so references obtained from analytics() end, along with
// the handlers it held.
void PlatformClients::SetAnalytics(std::unique_ptr<AnalyticsClient> client) {
  AnalyticsSlot() = std::move(client);
}

void PlatformClients::SetSocial(std::unique_ptr<SocialClient> client) {
  SocialSlot() = std::move(client);
}

std::filesystem::path PlatformClients::DefaultRemoteConfigFile() {
  // A variable set to nothing counts as unset. Without a data directory the path is empty, which
  // the local client takes as no file.
  if (const char* file = std::getenv("FAIRGROUND_REMOTE_CONFIG"); file && *file) return file;
  const auto dir = PreferenceStore::DataDirectory();
  return dir ? std::filesystem::path(*dir) / "remote_config.json" : std::filesystem::path();
}

std::filesystem::path PlatformClients::DefaultEventFile() {
  if (const char* file = std::getenv("FAIRGROUND_CLIENT_LOG"); file && *file) return file;
  return {};
}

void PlatformClients::StartPump() {
  if (Runtime* runtime = Runtime::Current()) runtime->system<PlatformClientPump>();
}

void PlatformClientPump::BeforeUpdate(float /*dt*/) {
  since_ += runtime_.unscaledFrameTime();
  if (since_ < PlatformClients::kPollSeconds) return;
  // Starting from zero means a frame of 2 s causes one poll, not four. With frames of 0.2 s the
  // poll comes on the third, at 0.6 s.
  since_ = 0.0f;
  PlatformClients::analytics().Poll();
}

}  // namespace fg
