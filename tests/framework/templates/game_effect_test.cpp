/*
 * Checks that effects appear at the requested world position and vanish when their time is up,
 * whether played by resource path or through a component on a loaded object. A path with no
 * resource gives null.
 */
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(ResourceTest, EffectIsPlacedInTheWorldAndRemovedAfterItsTime) {
  WriteContent("Fx/Puff.json", R"({"objects": [{"name": "Puff"}]})");
  GameObject* puff = GameEffect::Play("Fx/Puff", 0.1f, {3, 4, 5});
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->name(), "Puff");
  EXPECT_EQ(puff->transform()->position(), Vector3(3, 4, 5));
  // The Ref can be tested after the object is gone, which the raw pointer cannot.
  Ref<GameObject> alive = puff;
  StepFrames(5);  // 0.083 s
  EXPECT_TRUE(alive);
  // Seven frames make about 0.117 s, past the 0.1 s lifetime.
  StepFrames(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(GameEffect::Play("Fx/None", 0.1f, {}), nullptr);
}

TEST_F(ResourceTest, EffectsOfAnObjectPlayAtItsPositionPlusTheirOffsets) {
  Resources::set_contentRoot(FG_CONTENT_DIR);
  GameObject* showcase = ResourceHelper::LoadRes("Sample/Showcase");
  ASSERT_NE(showcase, nullptr);
  auto* effect = showcase->GetComponent<GameEffect>();
  ASSERT_NE(effect, nullptr);
  effect->PlayEffect();
  effect->PlayEffect2();
  std::vector<Vector3> sparks;
  runtime.ForEachObject([&](GameObject& go) {
    if (go.name() == "Spark") sparks.push_back(go.transform()->position());
  });
  // The comparison includes order, so the spark of PlayEffect must be visited before that of
  // PlayEffect2.
  EXPECT_EQ(sparks, (std::vector<Vector3>{{100, 2, 50}, {100, 0, 51}}));
}

}  // namespace
}  // namespace fg::testing
