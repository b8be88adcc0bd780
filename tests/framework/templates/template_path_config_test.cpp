/*
 * Checks creating objects from templates by path and reusing released ones. Create makes a new
 * object each time, while GetObject first takes from the list of released objects kept for that
 * path and creates one only when none is left. These lists live for the whole process, so tests
 * that release objects each work on a path of their own.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

class TemplateReuseTest : public ResourceTest {
 protected:
  TemplateReuseTest() {
    WriteContent("Prefab/NPC_AI.json", R"({"objects": [{"name": "NPC_AI",
        "children": [{"name": "Body", "components": [{"type": "ResMarker"}]}]}]})");
  }
  // Each test's own path, so that the process-wide lists start empty.
  std::string Path() {
    // The running test's name makes the path unique, and the template is written there before the
    // path is returned.
    const std::string path =
        std::string("Prefab/") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    WriteContent(path + ".json", R"({"objects": [{"name": "Piece"}]})");
    return path;
  }
};

TEST_F(TemplateReuseTest, CreateAlwaysMakesANewInstanceNamedLikeTheTemplate) {
  GameObject* a = TemplatePathConfig::Create("Prefab/NPC_AI");
  GameObject* b = TemplatePathConfig::Create("Prefab/NPC_AI");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "NPC_AI");
  EXPECT_EQ(b->name(), "NPC_AI");
  EXPECT_NE(a->transform()->Find("Body"), nullptr);
}

TEST_F(TemplateReuseTest, ReleasedObjectComesBackShownWithItsMarker) {
  const std::string path = Path();
  // The true asks for a TemplatePathData marker holding the path, which lets the object be
  // released later without naming the path.
  GameObject* obj = TemplatePathConfig::GetObject(path, true);
  ASSERT_NE(obj, nullptr);
  ASSERT_NE(obj->GetComponent<TemplatePathData>(), nullptr);
  EXPECT_EQ(obj->GetComponent<TemplatePathData>()->templatePath, path);
  obj->SetActive(false);
  TemplatePathConfig::SetFreeObject(obj);
  EXPECT_EQ(TemplatePathConfig::objMap().GetList(path).size(), 1u);
  // The marker is still there although false is passed, because the same object comes back with
  // what it had.
  GameObject* again = TemplatePathConfig::GetObject(path, false);
  EXPECT_EQ(again, obj);
  EXPECT_TRUE(again->activeFlag());
  EXPECT_EQ(again->GetComponent<TemplatePathData>()->templatePath, path);
  EXPECT_TRUE(TemplatePathConfig::objMap().GetList(path).empty());
}

TEST_F(TemplateReuseTest, OldestReleasedFirstSkippingDestroyedOnes) {
  const std::string path = Path();
  GameObject* a = TemplatePathConfig::Create(path);
  GameObject* b = TemplatePathConfig::Create(path);
  GameObject* c = TemplatePathConfig::Create(path);
  // These objects have no marker, so the path is given with each release.
  TemplatePathConfig::SetFreeObject(path, a);
  TemplatePathConfig::SetFreeObject(path, b);
  TemplatePathConfig::SetFreeObject(path, c);
  // After a frame b is gone but was never taken from the list, so the lookups must pass over it:
  // a, then c, then nothing left.
  Destroy(b);
  StepFrames(1);
  EXPECT_EQ(TemplatePathConfig::GetObject(path, false), a);
  EXPECT_EQ(TemplatePathConfig::GetObject(path, false), c);
  const size_t before = runtime.objectCount();
  GameObject* fresh = TemplatePathConfig::GetObject(path, false);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, a);
  // Exactly one more object shows that the third request created one and did not reuse any.
  EXPECT_EQ(runtime.objectCount(), before + 1);
}

TEST_F(TemplateReuseTest, ReleaseWithoutMarkerDoesNothing) {
  const std::string path = Path();
  GameObject* plain = TemplatePathConfig::Create(path);
  // Without a marker there is no path to file the object under, so the list stays empty.
  TemplatePathConfig::SetFreeObject(plain);
  TemplatePathConfig::SetFreeObject(nullptr);
  EXPECT_TRUE(TemplatePathConfig::objMap().GetList(path).empty());
}

TEST_F(TemplateReuseTest, MissingOrDamagedTemplateLogsAndGivesNoObject) {
  // The fault sits in a child's component, where a number field holds text, and it must reject the
  // template as a whole.
  WriteContent("Prefab/Broken.json", R"({"objects": [{"name": "Broken",
      "children": [{"name": "Arm", "components": [{"type": "ResWalker",
      "fields": {"speed": "fast"}}]}]}]})");
  LogCapture log;
  const size_t before = runtime.objectCount();
  EXPECT_EQ(TemplatePathConfig::Create("Prefab/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("'Prefab/Nothing'"));
  EXPECT_EQ(TemplatePathConfig::GetObject("Prefab/Broken", true), nullptr);
  EXPECT_TRUE(log.Contains("Prefab/Broken.json: Broken/Arm:ResWalker.speed: expected a number"));
  // The count is unchanged, so no half-built Broken object is left in the scene.
  EXPECT_EQ(runtime.objectCount(), before);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, LogLevel::Error);
}

}  // namespace
}  // namespace fg::testing
