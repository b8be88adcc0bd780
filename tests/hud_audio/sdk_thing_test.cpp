// Start-up of the outside clients and the "HiddenItem" flag from a remote configuration file
// that changes while the game runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "fairground.h"
#include "runtime/runtime_fixture.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

TEST(RemoteConfig, ParsesKeysAndNamesTheFileAndWhatIsWrong) {
  auto good =
      RemoteConfig::Parse(R"({"HiddenItem": "ActiveTrue", "Ratio": 0.5, "On": true})", "rc.json");
  ASSERT_TRUE(good) << good.error().ToString();
  EXPECT_EQ(good->size(), 3u);
  // A string, the default for a key the file lacks, or an error naming the file and key.
  struct Get {
    std::string key;
    bool ok;
    std::string text;  // the value, or the error
  };
  const Get gets[] = {
      {"HiddenItem", true, "ActiveTrue"},
      {"Missing", true, "x"},
      {"Ratio", false, "rc.json: Ratio: expected a string, found a number"},
      {"On", false, "rc.json: On: expected a string, found true or false"},
  };
  for (const Get& g : gets) {
    const auto got = good->GetString(g.key, "x");
    ASSERT_EQ(got.ok(), g.ok) << g.key;
    EXPECT_EQ(got ? *got : got.error().ToString(), g.text) << g.key;
  }

  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"HiddenItem=ActiveTrue", "rc.json: not JSON: "},
      {R"({"HiddenItem": 3E318})", "rc.json: not JSON: "},  // beyond a double
      {R"(["ActiveTrue"])", "rc.json: expected an object of keys, found an array"},
      {R"({"HiddenItem": {"value": "ActiveTrue"}})",
       "rc.json: HiddenItem: expected a string, number or true/false, found an object"},
      {R"({"HiddenItem": null})",
       "rc.json: HiddenItem: expected a string, number or true/false, found null"},
      {std::string(40, '[') + std::string(40, ']'),
       "rc.json: nested deeper than the limit of 16 levels"},
      {"{\"k\": \"" + std::string(RemoteConfig::kMaxFileBytes, 'a') + "\"}",
       "rc.json: larger than the limit of 1024 KiB"},
  };
  for (const Case& c : cases) {
    auto parsed = RemoteConfig::Parse(c.text, "rc.json");
    ASSERT_FALSE(parsed) << c.text.substr(0, 60);
    EXPECT_EQ(parsed.error().ToString().rfind(c.error, 0), 0u) << parsed.error().ToString();
  }
}

class SDKThingTest : public RuntimeTest {
 protected:
  SDKThingTest() {
    auto analytics = std::make_unique<LocalAnalyticsClient>(dir.File("remote_config.json"),
                                                            dir.File("events.jsonl"));
    this->analytics = analytics.get();
    PlatformClients::SetAnalytics(std::move(analytics));
    auto social = std::make_unique<LocalSocialClient>(dir.File("events.jsonl"));
    this->social = social.get();
    PlatformClients::SetSocial(std::move(social));
  }
  ~SDKThingTest() override {
    PlatformClients::SetAnalytics(nullptr);
    PlatformClients::SetSocial(nullptr);
    PlatformClients::platform = Platform::Linux;
  }
  // Writes the remote configuration with a newer time than the last version.
  void WriteConfig(const std::string& text) {
    const std::string file = dir.File("remote_config.json");
    WriteBytes(file, text);
    version += std::chrono::seconds(1);
    std::filesystem::last_write_time(file, version);
  }
  SDKThing* Start() {
    auto* sdk = GameObject::Create("SDK")->AddComponent<SDKThing>();
    StepFrames(1);
    return sdk;
  }

  TempDir dir;
  LocalAnalyticsClient* analytics = nullptr;
  LocalSocialClient* social = nullptr;
  std::filesystem::file_time_type version = std::filesystem::file_time_type::clock::now();
};

TEST_F(SDKThingTest, TheFlagFollowsTheRemoteConfigurationWhileTheGameRuns) {
  SDKThing* sdk = Start();
  // No configuration file exists yet, so the default "ActiveFalse" applies.
  EXPECT_FALSE(analytics->IsRemoteConfigReady());
  EXPECT_EQ(sdk->abTestValue, "ActiveFalse");
  EXPECT_FALSE(sdk->IsHiddenItemActive());

  struct Step {
    const char* file;
    bool active;
  };
  const Step steps[] = {
      {R"({"HiddenItem": "ActiveTrue"})", true},
      {R"({"HiddenItem": "activetrue"})", false},  // letter case counts
      {R"({"HiddenItem": "ACTIVETRUE"})", false},
      {R"({"HiddenItem": "ActiveTrue", "Other": 1})", true},
      {R"({"Other": 1})", false},  // the key gone: the default
  };
  // The steps share one running game, so each shows a change from the file before it; the last
  // shows that an old value does not linger when its key is gone.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.file);
    WriteConfig(s.file);
    // One frame more than the 30 of half a second.
    StepFrames(31);  // the file is looked at twice a second
    EXPECT_TRUE(analytics->IsRemoteConfigReady());
    EXPECT_EQ(sdk->IsHiddenItemActive(), s.active);
  }
  EXPECT_TRUE(
      analytics->events().Contains("remote config updated: " + dir.File("remote_config.json")));
}

TEST_F(SDKThingTest, ABadOrRetypedConfigurationIsLoggedByNameAndTheGameRunsOn) {
  WriteConfig(R"({"HiddenItem": "ActiveTrue"})");
  SDKThing* sdk = Start();
  EXPECT_TRUE(sdk->IsHiddenItemActive());  // read at start

  LogCapture log;
  const std::string file = dir.File("remote_config.json");
  // Text cut off in the middle cannot be read at all, so the earlier configuration stays and the
  // flag remains on.
  WriteConfig("{\"HiddenItem\": ");
  StepFrames(31);
  EXPECT_TRUE(log.Contains(file + ": not JSON: "));
  EXPECT_TRUE(log.Contains("the last good remote configuration stays"));
  EXPECT_TRUE(sdk->IsHiddenItemActive());

  // This file is valid JSON and replaces the earlier one. Its value has the wrong type, so the
  // default applies, not the last good value.
  WriteConfig(R"({"HiddenItem": 1})");
  StepFrames(31);
  EXPECT_TRUE(log.Contains(file + ": HiddenItem: expected a string, found a number; the default "
                                  "'ActiveFalse' is used"));
  EXPECT_FALSE(sdk->IsHiddenItemActive());
  const size_t lines = log.lines().size();
  // Asks for the value again with the file unchanged; the complaint must not be repeated.
  sdk->InitABTest();
  EXPECT_EQ(log.lines().size(), lines);  // said once per version of the file

  WriteConfig(R"("ActiveTrue")");
  StepFrames(31);
  EXPECT_TRUE(log.Contains(file + ": expected an object of keys, found a string"));
  // Frames still advance after the bad files.
  const int64_t frames = runtime.frameCount();
  StepFrames(10);
  EXPECT_EQ(runtime.frameCount(), frames + 10);
}

TEST_F(SDKThingTest, StartUpInitialisesBothClientsInOrderAndRecordsTheirEvents) {
  Start();
  EXPECT_TRUE(social->IsInitialized());
  // The app is reported active only after the social client has finished its start.
  EXPECT_EQ(social->events().recorded(), (std::vector<std::string>{"init: done", "activate app"}));
  EXPECT_TRUE(analytics->initialized());
  // No tracking request precedes it here, unlike on iOS.
  EXPECT_EQ(analytics->events().recorded().front(), "initialize");
  // Both clients append their events to the local file, one JSON object a line.
  const std::string events = ReadBytes(dir.File("events.jsonl"));
  EXPECT_NE(events.find(R"({"n":1,"client":"social","event":"init","detail":"done"})"),
            std::string::npos)
      << events;
  EXPECT_NE(events.find(R"("client":"analytics","event":"initialize")"), std::string::npos);

  // The social overlay pauses the whole game while it covers it.
  social->ShowOverlay(true);
  EXPECT_EQ(runtime.timeScale(), 0.0f);
  social->ShowOverlay(false);
  EXPECT_EQ(runtime.timeScale(), 1.0f);

  // A social client that is already up is only told the app is active.
  Destroy(SDKThing::Ins()->gameObject());
  StepFrames(1);
  Start();
  // The new start adds this event alone and no second "init: done".
  EXPECT_EQ(social->events().recorded().back(), "activate app");
  EXPECT_EQ(social->events().recorded().size(), 5u);  // init, activate, the overlay twice, activate
}

TEST_F(SDKThingTest, AFailedSocialClientIsLoggedAndIOSAsksForTrackingFirst) {
  social->failInit = true;
  PlatformClients::platform = Platform::Ios;
  analytics->trackingAnswer = TrackingAnswer::Denied;
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("SDKThing: the social client failed to initialise"));
  EXPECT_FALSE(social->events().Contains("activate app"));
  const auto& events = analytics->events().recorded();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "tracking authorization: denied");
  EXPECT_EQ(events[1], "initialize");  // every answer starts the client
}

}  // namespace
}  // namespace fg::testing
