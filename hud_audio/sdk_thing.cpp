/*
 * Starts the social and analytics clients and keeps the A/B value up to date. Start runs the steps
 * in order, but several finish later through callbacks: the social client's result, the answer to
 * the tracking request and each remote configuration update.
 */
#include "hud_audio/sdk_thing.h"

#include "runtime/core/log.h"
#include "runtime/scene/runtime.h"
#include "runtime/services/platform_clients.h"

namespace fg {

void SDKThing::Start() {
  SocialClient& social = PlatformClients::social();
  if (social.IsInitialized()) {
    Log::Detail("SDKThing: social client ready, activating the app");
    social.SendAppActivated();
  } else {
    Log::Detail("SDKThing: initialising the social client");
    // The callbacks capture nothing and look up the singleton when they run, so they do nothing if
    // it is gone by then.
    social.Init(
        [] {
          if (SDKThing* sdk = Ins()) sdk->InitCallback();
        },
        [](bool isGameShown) {
          if (SDKThing* sdk = Ins()) sdk->OnHideGame(isGameShown);
        });
  }
  if (PlatformClients::platform == Platform::Ios) {
    Log::Detail("SDKThing: asking for tracking authorization");
    // Analytics is not initialised here on iOS; the Answered methods do it once the player has
    // replied.
    PlatformClients::analytics().AskTrackingPermission(*this);
  } else {
    Log::Detail("SDKThing: initialising the analytics client");
    InitAnalytics();
  }
  Log::Detail("SDKThing: reading the A/B test value");
  InitABTest();
  Log::Detail("SDKThing: following remote configuration updates");
  PlatformClients::analytics().AddRemoteConfigUpdatedHandler([] {
    if (SDKThing* sdk = Ins()) sdk->InitABTest();
  });
}

void SDKThing::InitABTest() {
  // The default goes in first, so the value is defined even while the remote configuration is not
  // ready. The update handler added in Start calls this again later.
  abTestValue = ABTestValue1;
  AnalyticsClient& analytics = PlatformClients::analytics();
  if (analytics.IsRemoteConfigReady())
    abTestValue = analytics.GetRemoteConfigString(ABTestKey, ABTestValue1);
}

void SDKThing::InitCallback() {
  SocialClient& social = PlatformClients::social();
  if (social.IsInitialized()) {
    social.SendAppActivated();
  } else {
    Log::Info("SDKThing: the social client failed to initialise");
  }
}

void SDKThing::OnHideGame(bool isGameShown) {
  // A time scale of 0 halts everything that runs on scaled time; true brings it back to 1.
  if (Runtime* runtime = Runtime::Current()) runtime->set_timeScale(isGameShown ? 1.0f : 0.0f);
}

void SDKThing::InitAnalytics() { PlatformClients::analytics().Initialize(); }

}  // namespace fg
