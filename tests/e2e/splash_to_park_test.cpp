// The application's start: the splash, the login screen's start button pressed with the
// pointer, and the park built from the shipped content.
#include <gtest/gtest.h>

#include "fairground.h"
#include "support/play_input.h"
#include "support/scoped_store.h"

namespace fg::testing {
namespace {

TEST(SplashToPark, TheSplashLeadsToTheLoginScreenWhoseStartButtonLeadsToThePark) {
  ScopedPreferenceStore store;
  RandomHelper::SetSeed(3);
  {
    Runtime runtime;
    Resources::InstallSceneLoader(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("Splash"));
    std::vector<std::pair<std::string, double>> scenes;
    // Records a scene's name and time after the frame that switches to it, so scenes[0] is the
    // first scene after Splash.
    auto step = [&] {
      const std::string before = runtime.activeSceneName();
      runtime.Step(kFrame);
      if (runtime.activeSceneName() != before)
        scenes.emplace_back(runtime.activeSceneName(), runtime.time());
    };
    // A Ref reads as null once its object is gone, so the loop can test it after the frame that
    // leaves the splash.
    Ref<GameObject> logo = GameObject::Find("Canvas/Panel")->transform()->Find("logo")->gameObject();
    bool shownAtOneSecond = false;
    while (scenes.empty() && runtime.time() < 5.0) {
      step();
      // Nothing is checked between 0.9 and 1.1 s, which leaves the logo some frames of slack
      // around one second.
      if (logo && runtime.time() < 0.9) {
        EXPECT_FALSE(logo->activeFlag());
      }
      if (logo && runtime.time() > 1.1) shownAtOneSecond |= logo->activeFlag();
    }
    EXPECT_TRUE(shownAtOneSecond);
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].first, "LoginUI");
    EXPECT_GE(scenes[0].second, 2.5 - 1e-4);

    // A player taps Start at once, before the automatic login would.
    step();
    GameObject* start = GameObject::Find("Canvas/StartButton");
    ASSERT_NE(start, nullptr);
    const Vector3 at = start->transform()->position();
    // Press and release both come before the next frame, so one step has to take the whole tap.
    Pointer::current().Press({at.x, at.y});
    Pointer::current().Release({at.x, at.y});
    step();
    EXPECT_NE(start->GetComponent<SceneChange>(), nullptr);
    while (scenes.size() < 2 && runtime.time() < 10.0) step();
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1].first, "SLGLoad");
    // Accepts a gap from 1.5 s to 1.5 s plus four frames, counted from the login screen's arrival.
    EXPECT_NEAR(scenes[1].second - scenes[0].second, 2 * kFrame + 1.5, 2 * kFrame);

    for (int i = 0; i < 30; ++i) step();
    ASSERT_TRUE(GridMapManager::instance);
    EXPECT_TRUE(playerWorker::instance);
    EXPECT_EQ(GameObject::Find("LogoSplash"), nullptr);
  }
  // Runs after the runtime's scope has closed, so no handler outlives this test in the shared
  // dispatcher.
  EventDispacher::GetInstance().Clear();
}

}  // namespace
}  // namespace fg::testing
