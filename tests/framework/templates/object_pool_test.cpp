#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(ResourceTest, PoolLoadsATemplateOncePerNameAndNamesInstancesByIt) {
  WriteContent("Pool/Red.json", R"({"objects": [{"name": "Red", "tag": "red"}]})");
  WriteContent("Pool/Blue.json", R"({"objects": [{"name": "Blue", "tag": "blue"}]})");
  ObjectPool& pool = ObjectPool::GetInstance();
  EXPECT_EQ(&pool, &ObjectPool::GetInstance());
  GameObject* first = pool.GetObj("poolNamedBall", "Pool/Red");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "poolNamedBall");
  GameObject* second = pool.GetObj("poolNamedBall", "Pool/Blue");
  EXPECT_EQ(second->tag(), "red");  // the first template asked for under this name

  pool.RecycleObj("poolNamedBall", first);
  EXPECT_FALSE(first->activeFlag());
  EXPECT_EQ(pool.GetObj("poolNamedBall", "Pool/Red"), first);
  EXPECT_TRUE(first->activeFlag());

  EXPECT_EQ(pool.GetObj("poolMissing", "Pool/None"), nullptr);
  EXPECT_EQ(pool.Templates.count("poolMissing"), 0u);
}

TEST_F(RuntimeTest, PoolListStopsGrowingPastMaxObjNumPlusOne) {
  ObjectPool& pool = ObjectPool::GetInstance();
  ASSERT_EQ(pool.maxObjNum, 100);
  pool.Pool.erase("poolCap");  // the pool lives for the whole process
  for (int i = 0; i < 100; ++i) pool.RecycleObj("poolCap", GameObject::Create("piece"));
  GameObject* hundred_and_first = GameObject::Create("piece");
  pool.RecycleObj("poolCap", hundred_and_first);  // the list held 100: appended
  EXPECT_EQ(pool.Pool["poolCap"].size(), 101u);
  GameObject* extra = GameObject::Create("extra");
  pool.RecycleObj("poolCap", extra);  // the list held 101: destroyed
  EXPECT_EQ(pool.Pool["poolCap"].size(), 101u);
  EXPECT_TRUE(extra->IsDestroying());
  EXPECT_FALSE(hundred_and_first->IsDestroying());

  // A scene change destroys every pooled object; they no longer count toward the cap.
  runtime.LoadSceneNow("next");
  GameObject* after = GameObject::Create("after the change");
  pool.RecycleObj("poolCap", after);
  EXPECT_FALSE(after->IsDestroying());
  EXPECT_EQ(pool.GetObj("poolCap", "Pool/None"), after);
}

}  // namespace
}  // namespace fg::testing
