// Background scene loads: preparation a slice per frame, the activation hold, the queue.
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

// Prepares in `slices` steps; fails at step `failAt` (0: never).
class CountedPreparation : public ScenePreparation {
 public:
  // `steps` points at the fixture's counter, shared by the preparations of a test, while done_
  // counts this one's finished slices. failAt is compared with the shared count, so after a
  // failure at step 2 the next load goes on from step 3 and is not hit again.
  CountedPreparation(int slices, int failAt, int* steps) : slices_(slices), fail_at_(failAt), steps_(steps) {}
  Progress Step() override {
    ++*steps_;
    Progress p;
    // Returns before done_ moves on: a failed step reports an error and no fraction.
    if (*steps_ == fail_at_) {
      p.error = "broken on purpose";
      return p;
    }
    ++done_;
    p.fraction = static_cast<float>(done_) / static_cast<float>(slices_);
    p.finished = done_ >= slices_;
    return p;
  }

 private:
  int slices_;
  int fail_at_;
  int* steps_;
  int done_ = 0;
};

class SceneLoadTest : public RuntimeTest {
 protected:
  // The loader runs when a load activates, not while it is prepared, so `loaded` shows the order
  // of activation. "Unloadable" is recorded and gets its object too before the loader returns
  // false.
  SceneLoadTest() {
    runtime.set_sceneLoader([this](Runtime&, const std::string& name) {
      loaded.push_back(name);
      GameObject::Create("from " + name);
      return name != "Unloadable";
    });
  }
  // Every load takes `slices` frames to prepare.
  void PrepareIn(int slices, int failAt = 0) {
    // slices and failAt are captured by value because the preparer is called after PrepareIn has
    // returned.
    runtime.set_scenePreparer([this, slices, failAt](const std::string&) {
      return std::make_unique<CountedPreparation>(slices, failAt, &steps);
    });
  }
  std::vector<std::string> loaded;
  int steps = 0;
};

TEST_F(SceneLoadTest, HeldBackLoadWaitsAtNinetyPercentThenSwitchesAtTheEndOfTheFrame) {
  PrepareIn(4);
  // A Ref turns false once its object is destroyed, where a plain pointer would be left dangling.
  Ref<GameObject> old = GameObject::Create("old scene");
  GameObject* keeper = GameObject::Create("keeper");
  KeepAcrossScenes(keeper);
  auto op = runtime.StartSceneLoad("Next");
  op->activationAllowed = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    StepFrames(1);
    progress.push_back(op->progress());
  }
  // Of the six frames, four prepare and two only wait. Preparation fills the first 0.9 of the
  // progress, so one slice of four gives 0.9 * 0.25 = 0.225; the rest comes with activation.
  // Writing the same products here lets the floats be compared exactly.
  EXPECT_EQ(progress,
            (std::vector<float>{0.9f * 0.25f, 0.9f * 0.5f, 0.9f * 0.75f, 0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(steps, 4);  // nothing more to do once prepared
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(old);
  EXPECT_TRUE(loaded.empty());

  op->activationAllowed = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(op->error().empty());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(runtime.activeSceneName(), "Next");
  EXPECT_FALSE(old);
  EXPECT_NE(GameObject::Find("keeper"), nullptr);
  EXPECT_NE(GameObject::Find("from Next"), nullptr);
}

TEST_F(SceneLoadTest, WithoutAPreparerALoadIsReadyAtOnceAndActivatesUnlessHeld) {
  auto op = runtime.StartSceneLoad("Quick");
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_TRUE(loaded.empty());  // nothing happens before the end of a frame
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(runtime.activeSceneName(), "Quick");
}

TEST_F(SceneLoadTest, LoadsRunInOrderAndAHeldLoadHoldsTheNextOnesBack) {
  PrepareIn(1);
  auto first = runtime.StartSceneLoad("First");
  first->activationAllowed = false;
  auto second = runtime.StartSceneLoad("Second");
  StepFrames(5);
  EXPECT_EQ(first->progress(), 0.9f);
  EXPECT_EQ(second->progress(), 0.0f);  // not even prepared while the first waits
  first->activationAllowed = true;
  // This step activates First alone, though Second needs just a single slice; its switch comes a
  // frame later.
  StepFrames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"First"}));
  StepFrames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(second->isDone());
}

TEST_F(SceneLoadTest, FailedLoadsAreLoggedAndLeaveTheSceneAsItIs) {
  // Three slices each, failing at step 2 of the shared count: Broken fails in its second frame,
  // and After uses steps 3 to 5 and gets through.
  PrepareIn(3, 2);
  Ref<GameObject> old = GameObject::Create("old scene");
  LogCapture log;
  auto broken = runtime.StartSceneLoad("Broken");
  auto after = runtime.StartSceneLoad("After");
  // Held so that its progress can still be read at 0.9, before activation makes it 1.
  after->activationAllowed = false;
  StepFrames(2);
  EXPECT_TRUE(broken->isDone());
  EXPECT_EQ(broken->error(), "broken on purpose");
  EXPECT_LT(broken->progress(), 0.9f);
  EXPECT_TRUE(log.Contains("scene 'Broken' could not be loaded: broken on purpose"));
  EXPECT_TRUE(old);
  StepFrames(3);
  EXPECT_EQ(after->progress(), 0.9f);  // the queue moved on

  PrepareIn(1);
  auto unloadable = runtime.StartSceneLoad("Unloadable");  // the loader itself fails
  after->activationAllowed = true;
  StepFrames(3);
  EXPECT_TRUE(unloadable->isDone());
  EXPECT_FALSE(unloadable->error().empty());
  EXPECT_NE(unloadable->progress(), 1.0f);
}

class SceneFileLoadTest : public ResourceTest {
 protected:
  SceneFileLoadTest() { Resources::InstallSceneLoader(runtime); }
  // A scene of `count` named objects.
  static std::string SceneOf(int count) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < count; ++i)
      text += std::string(i ? "," : "") + R"({"name": "object )" + std::to_string(i) + R"("})";
    return text + "]}";
  }
};

TEST_F(SceneFileLoadTest, AFileIsReadASlicePerFrameThenParsedAndLoadedAsLoadSceneNowDoes) {
  const std::string text = SceneOf(8000);
  // Rounds up, so a last partial slice counts as a frame: 250 bytes at 100 a frame would give (250
  // + 99) / 100 = 3.
  const size_t slices = (text.size() + Resources::kSceneBytesPerFrame - 1) / Resources::kSceneBytesPerFrame;
  ASSERT_GE(slices, 3u);
  WriteContent("Scenes/Big.json", text);
  auto op = runtime.StartSceneLoad("Big");
  op->activationAllowed = false;
  std::vector<float> progress;
  // One frame more than there are slices: the last one parses the text, which lifts the progress
  // to 0.9.
  for (size_t frame = 0; frame < slices + 1; ++frame) {
    StepFrames(1);
    progress.push_back(op->progress());
  }
  for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LT(progress[i], progress[i + 1]) << i;
  EXPECT_LT(progress[slices - 1], 0.9f);  // every slice read, not yet parsed
  EXPECT_EQ(progress[slices], 0.9f);
  ASSERT_TRUE(Resources::LoadSceneFile("Big"));  // the parse went into the cache
  op->activationAllowed = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(runtime.objectCount(), 8000u);
  EXPECT_NE(GameObject::Find("object 7999"), nullptr);
}

TEST_F(SceneFileLoadTest, CachedScenesAreReadyAtOnceAndBadFilesFailWithTheirName) {
  WriteContent("Scenes/Small.json", SceneOf(2));
  WriteContent("Scenes/Broken.json", R"({"objects": [{"name": )");
  ASSERT_TRUE(runtime.LoadSceneNow("Small"));
  // Loading Small above left its parse in the cache, so one frame is enough to be ready. The hold
  // keeps the later loads queued behind this one.
  auto again = runtime.StartSceneLoad("Small");
  again->activationAllowed = false;
  StepFrames(1);
  EXPECT_EQ(again->progress(), 0.9f);

  LogCapture log;
  auto broken = runtime.StartSceneLoad("Broken");
  auto missing = runtime.StartSceneLoad("Missing");
  // Scenes/../Scenes/Small.json does exist, so this must fail on the form of its path and not for
  // want of a file.
  auto escaping = runtime.StartSceneLoad("../Scenes/Small");
  again->activationAllowed = true;  // activates, then the others take their turn
  StepFrames(8);
  for (auto* op : {broken.get(), missing.get(), escaping.get()}) {
    EXPECT_TRUE(op->isDone()) << op->sceneName();
    EXPECT_FALSE(op->error().empty()) << op->sceneName();
  }
  EXPECT_NE(broken->error().find("Scenes/Broken.json"), std::string::npos) << broken->error();
  EXPECT_NE(missing->error().find("no scene at resource path 'Missing'"), std::string::npos);
  EXPECT_NE(escaping->error().find("invalid resource path"), std::string::npos);
  EXPECT_TRUE(log.Contains("scene 'Missing' could not be loaded"));
  EXPECT_EQ(runtime.activeSceneName(), "Small");
  EXPECT_NE(GameObject::Find("object 1"), nullptr);
}

}  // namespace
}  // namespace fg::testing
