#pragma once
// Start-up of the outside clients, on the first frame: the social client (initialised, or told
// the app is active), the analytics client (after the tracking request on iOS), and the A/B
// flag "HiddenItem" from the remote configuration, which follows every later update of it.
#include <string>

#include "framework/helpers/singleton.h"
#include "runtime/services/analytics_client.h"

namespace fg {

class SDKThing : public Singleton<SDKThing>, public TrackingAnswerListener {
 public:
  const std::string ABTestKey = "HiddenItem";
  const std::string ABTestValue1 = "ActiveFalse";  // the default: off
  const std::string ABTestValue2 = "ActiveTrue";
  std::string abTestValue = "ActiveFalse";

  // Exactly "ActiveTrue", letter case included.
  bool IsHiddenItemActive() const { return abTestValue == ABTestValue2; }
  void InitABTest();

  // The social client's callbacks.
  void InitCallback();
  // The whole game pauses while the social client's overlay covers it.
  void OnHideGame(bool isGameShown);

  // Every answer to the tracking request starts the analytics client.
  void AnsweredNotDetermined() override { InitAnalytics(); }
  void AnsweredRestricted() override { InitAnalytics(); }
  void AnsweredDenied() override { InitAnalytics(); }
  void AnsweredAuthorized() override { InitAnalytics(); }

  void Start() override;

 private:
  static void InitAnalytics();
};

}  // namespace fg
