/*
 * Stands in for a social network on this machine: requests become records in the event log, and
 * callbacks run inside the call that causes them.
 */
#include "runtime/services/social_client.h"

namespace fg {

LocalSocialClient::LocalSocialClient(std::filesystem::path eventFile)
    : events_("social", std::move(eventFile)) {}

void LocalSocialClient::Init(std::function<void()> onInitComplete,
                             std::function<void(bool isGameShown)> onHideGame) {
  events_.Record("init", failInit ? "failed" : "done");
  initialized_ = !failInit;
  on_hide_ = std::move(onHideGame);
  // Runs after a failed init too, so the callback has to ask IsInitialized, which is already set
  // here.
  if (onInitComplete) onInitComplete();
}

void LocalSocialClient::SendAppActivated() { events_.Record("activate app"); }

void LocalSocialClient::ShowOverlay(bool shown) {
  events_.Record("overlay", shown ? "shown" : "hidden");
  if (on_hide_) on_hide_(!shown);
}

}  // namespace fg
