/*
 * Lets a carrier object wait out a delay, then create an effect from a template and vanish. The
 * resource fixture supplies the content folder, the runtime and the log, so a missing template can
 * be checked by its log entry and by the object count.
 */
#include "framework/delay/delay_play_effect.h"

#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

using DelayPlayEffectTest = ResourceTest;

TEST_F(DelayPlayEffectTest, PlaysTheTemplateAfterTheDelayThenTheCarrierGoes) {
  WriteContent("Fx/Spark.json", R"({"objects": [{"name": "Spark"}]})");
  DelayPlayEffect* play = DelayPlayEffect::setDelayPlayEffect(0.25f, "Fx/Spark", {3, 4});
  // The setter returns the component itself, so calls can be chained; the scale applies to all
  // three axes.
  EXPECT_EQ(play->setScale(2.0f), play);
  Ref<GameObject> carrier(play->gameObject());
  runtime.Step(0.125f);
  EXPECT_EQ(GameObject::Find("Spark"), nullptr);
  runtime.Step(0.125f);
  GameObject* spark = GameObject::Find("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->transform()->position(), Vector3(3, 4, 0));
  EXPECT_EQ(spark->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(carrier);
}

TEST_F(DelayPlayEffectTest, MissingOrEmptyTemplateStillRemovesOnlyWhatItShould) {
  GameObject* host = GameObject::Create("host");
  host->AddComponent<DelayPlayEffect>();  // no template: plays nothing, removes only itself
  Ref<GameObject> carrier(DelayPlayEffect::setDelayPlayEffect(0.0f, "Fx/None", {})->gameObject());
  LogCapture log;
  // Counted while host and carrier both exist, so the carrier's removal accounts for the whole
  // difference of one.
  const size_t before = runtime.objectCount();
  for (int i = 0; i < 15; ++i) runtime.Step(1.0f / 60.0f);
  EXPECT_FALSE(carrier);
  EXPECT_EQ(runtime.objectCount(), before - 1);  // nothing was made
  EXPECT_TRUE(log.Contains("Fx/None"));          // the missing template is named in the log
  EXPECT_EQ(host->GetComponent<DelayPlayEffect>(), nullptr);
  EXPECT_TRUE(Ref<GameObject>(host));
}

}  // namespace
}  // namespace fg::testing
