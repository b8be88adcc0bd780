// The splash screen and scene changes: minimum display times, the logo, one load per start.
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// Prepares every load in `frames` frames.
class SlowPreparation : public ScenePreparation {
 public:
  explicit SlowPreparation(int frames) : frames_(frames) {}
  Progress Step() override {
    Progress p;
    // The step is counted here, before the next line reads done_, so the two results agree: with 4
    // frames the fractions are 0.25, 0.5, 0.75 and 1, and the fourth step finishes. frames_ must
    // be at least 1, as it is the divisor.
    p.fraction = static_cast<float>(++done_) / static_cast<float>(frames_);
    p.finished = done_ >= frames_;
    return p;
  }

 private:
  int frames_;
  int done_ = 0;
};

class SceneFlowTest : public RuntimeTest {
 protected:
  SceneFlowTest() {
    // Replaces real scene loading: the name is recorded, one object is created so that the new
    // scene is not empty, and success is reported.
    runtime.set_sceneLoader([this](Runtime&, const std::string& name) {
      loaded.push_back(name);
      GameObject::Create("from " + name);
      return true;
    });
  }
  // Loads take `frames` frames to prepare (0: at once).
  void PrepareIn(int frames) {
    // asked records when preparation is requested and loaded when the scene is really brought in;
    // comparing the two shows both duplicate requests and loads that never came through. frames is
    // captured by value because the callback outlives this call.
    runtime.set_scenePreparer([this, frames](const std::string& name) {
      asked.push_back(name);
      // 0 becomes 1, which finishes on the first step and keeps the divisor above from being zero.
      return std::make_unique<SlowPreparation>(std::max(frames, 1));
    });
  }
  // Steps until the active scene changes; the game time of the switch, or -1.
  double RunToSwitch(int maxFrames) {
    const std::string before = runtime.activeSceneName();
    // The name is compared after every single frame, so the time returned is that of the first
    // frame in the new scene. The -1 for no switch also fails the callers' lower bounds, so a
    // missing switch cannot pass as an early one.
    for (int i = 0; i < maxFrames; ++i) {
      StepFrames(1);
      if (runtime.activeSceneName() != before) return runtime.time();
    }
    return -1.0;
  }
  // "Canvas/Panel/logo", hidden, and the splash.
  LogoSplash* MakeSplash() {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    logo = GameObject::Create("logo", panel->transform());
    logo->SetActive(false);
    return GameObject::Create("LogoSplash")->AddComponent<LogoSplash>();
  }
  static size_t CountLines(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    // The comparison adds 0 or 1, so a line that holds the text several times still counts once.
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }
  std::vector<std::string> loaded;
  std::vector<std::string> asked;
  // Tests false once the object is destroyed, which is how a test notices that the splash scene
  // has gone; a raw pointer would dangle.
  Ref<GameObject> logo;
};

// Has to match the logged text character for character, including its spacing and trailing blank,
// since lines are searched for it as a substring.
constexpr const char* kSplashLine = "LogoSplash  async.allowSceneActivation _------------ ";

TEST_F(SceneFlowTest, SplashShowsTheLogoAfterOneSecondAndAnInstantLoadForTwoAndAHalf) {
  PrepareIn(0);
  LogCapture log;
  LogoSplash* splash = MakeSplash();
  StepFrames(57);  // 0.95 s
  ASSERT_TRUE(logo);  // still on the splash
  EXPECT_FALSE(logo->activeFlag());
  // Progress rests at 0.9 while the scene is loaded but not yet allowed to activate, so this shows
  // that only the minimum time is holding it back.
  EXPECT_EQ(splash->async->progress(), 0.9f);  // long since loaded
  StepFrames(6);  // 1.05 s
  EXPECT_TRUE(logo->activeFlag());
  EXPECT_TRUE(splash->IsShowLogo);
  EXPECT_FALSE(splash->IsDeActiveSecen);

  const double at = RunToSwitch(200);
  // The small slack below absorbs rounding in the summed frame times; the two frames above allow
  // for the switch taking effect a little later.
  EXPECT_GE(at, 2.5 - 1e-4);
  EXPECT_LE(at, 2.5 + 2 * kFrame);
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoginUI"}));
  EXPECT_EQ(asked, (std::vector<std::string>{"LoginUI"}));
  EXPECT_EQ(CountLines(log, kSplashLine), 1u);
  EXPECT_FALSE(logo);  // gone with the splash scene
}

TEST_F(SceneFlowTest, SplashWaitsForASlowLoadPastItsMinimumTime) {
  PrepareIn(240);  // ready after 4 s
  LogCapture log;
  LogoSplash* splash = MakeSplash();
  StepFrames(234);  // 3.9 s
  // At 3.9 s the minimum wait is over but the load is not, so the load alone delays the switch
  // here, the reverse of the previous test.
  EXPECT_TRUE(splash->WaitLoad.IsColdDown());
  EXPECT_LT(splash->async->progress(), 0.9f);
  EXPECT_EQ(runtime.activeSceneName(), "");
  EXPECT_EQ(CountLines(log, kSplashLine), 0u);
  const double at = RunToSwitch(60);
  EXPECT_GE(at, 4.0 - 1e-4);
  EXPECT_LE(at, 4.0 + 2 * kFrame);
  EXPECT_EQ(CountLines(log, kSplashLine), 1u);
}

TEST_F(SceneFlowTest, StartingTwiceLoadsOnce) {
  PrepareIn(0);
  LogoSplash* splash = MakeSplash();
  StepFrames(1);
  // Held on to so that the second start can be shown to keep the same operation, not merely an
  // equal one.
  const auto first = splash->async;
  splash->TabToStart();
  EXPECT_EQ(splash->async, first);

  GameObject* menu = GameObject::Create("menu");
  // The splash's switch to LoginUI would otherwise destroy the menu, and with it the change that
  // still has to run.
  KeepAcrossScenes(menu);
  auto* change = menu->AddComponent<SceneChange>();
  change->StartLoadScene();
  change->StartLoadScene();
  RunToSwitch(400);
  // One run per switch: the splash started first and brings LoginUI, then the menu's change brings
  // SLGLoad, the scene name it carries without being given one.
  RunToSwitch(400);
  EXPECT_EQ(asked, (std::vector<std::string>{"LoginUI", "SLGLoad"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoginUI", "SLGLoad"}));
}

TEST_F(SceneFlowTest, SceneChangeWaitsItsMinimumTimeAndHidesTheOldScreenAndMap) {
  PrepareIn(0);
  LogCapture log;
  // Kept across the switch, so that what the change did to them can be seen afterwards.
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* map = GameObject::Create("GameMap");
  KeepAcrossScenes(canvas);
  KeepAcrossScenes(map);
  GameObject* button = GameObject::Create("start");
  StepFrames(1);
  CompmentHelper::ScenceChange(button, "Park");
  auto* change = button->GetComponent<SceneChange>();
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->SceneName, "Park");
  EXPECT_TRUE(change->IsTabStart);
  const double started = runtime.time();
  // Stops short of the 1.5 s minimum to show that the old screen stays visible while the change
  // waits.
  StepFrames(80);  // 1.33 s
  EXPECT_TRUE(canvas->activeFlag());
  const double at = RunToSwitch(60);
  EXPECT_GE(at - started, 1.5 - 1e-4);
  EXPECT_LE(at - started, 1.5 + 2 * kFrame);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Park"}));
  EXPECT_FALSE(canvas->activeFlag());
  EXPECT_FALSE(map->activeFlag());
  EXPECT_TRUE(log.Contains("sceneChanged  async.allowSceneActivation _------------ "));
}

TEST_F(SceneFlowTest, ScenceChangeLeavesAnObjectThatAlreadyCarriesASceneChange) {
  PrepareIn(0);
  GameObject* go = GameObject::Create("menu");
  auto* existing = go->AddComponent<SceneChange>();
  existing->SceneName = "First";
  CompmentHelper::ScenceChange(go, "Second");
  // A null object must be tolerated and start nothing.
  CompmentHelper::ScenceChange(nullptr, "Second");
  EXPECT_EQ(go->GetComponents<SceneChange>().size(), 1u);
  EXPECT_EQ(existing->SceneName, "First");
  EXPECT_FALSE(existing->IsTabStart);
  // Two seconds, longer than the 1.5 s minimum, so a change started by mistake would have shown
  // up.
  StepFrames(120);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(loaded.empty());
}

class SceneChangeButtonTest : public SceneFlowTest {
 protected:
  // A start button in the middle of the screen.
  SceneChangeButton* MakeButton(float autoStart) {
    GameObject* canvas = GameObject::Create("Menu");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("StartButton", canvas->transform());
    go->transform()->set_position({540, 600, 0});
    go->AddComponent<Button>();
    auto* trigger = go->AddComponent<SceneChangeButton>();
    trigger->SceneName = "Park";
    // Seconds until the change starts by itself; with 0 it waits for a tap, as the 300 idle frames
    // of the first test show.
    trigger->AutoStartTime = autoStart;
    return trigger;
  }
  void Tap(Vector2 at) {
    Pointer::current().Press(at);
    // Released before a frame is stepped, so the whole tap falls into one frame.
    Pointer::current().Release(at);
    StepFrames(1);
  }
};

TEST_F(SceneChangeButtonTest, ATapOnTheButtonStartsTheChangeOnceAndATapElsewhereDoesNot) {
  PrepareIn(0);
  SceneChangeButton* trigger = MakeButton(0.0f);
  StepFrames(1);
  Tap({100, 100});
  StepFrames(300);
  EXPECT_EQ(trigger->GetComponent<SceneChange>(), nullptr);  // no auto start
  Tap({540, 600});
  ASSERT_NE(trigger->GetComponent<SceneChange>(), nullptr);
  EXPECT_EQ(trigger->GetComponent<SceneChange>()->SceneName, "Park");
  // The second tap comes while the change is already waiting; asked must still hold a single
  // entry.
  Tap({540, 600});
  RunToSwitch(200);
  EXPECT_EQ(asked, (std::vector<std::string>{"Park"}));
}

TEST_F(SceneChangeButtonTest, AnAutoStartBeginsTheChangeByItself) {
  PrepareIn(0);
  SceneChangeButton* trigger = MakeButton(1.0f);
  // 55 frames are about 0.92 s and the 10 that follow make 1.08 s, so the two checks bracket the
  // one-second start.
  StepFrames(55);
  EXPECT_EQ(trigger->GetComponent<SceneChange>(), nullptr);
  StepFrames(10);
  EXPECT_NE(trigger->GetComponent<SceneChange>(), nullptr);
  RunToSwitch(200);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Park"}));
}

}  // namespace
}  // namespace fg::testing
