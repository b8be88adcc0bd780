/*
 * Checks helpers that fill and clear a dictionary of objects by index, and that create copies from
 * an object, a template or a path. Copies come out shown and under the original's name, without a
 * clone mark.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(ResourceTest, DicHelpersFillMissingIndexesAndClearOutsideARange) {
  WriteContent("Grid/Tile.json", R"({"objects": [{"name": "Tile"}]})");
  ObjectManagerHelper::ObjectDic dic;
  GameObject* kept = GameObject::Create("kept");
  dic[2] = kept;
  // Both ends count, so indexes 1 to 4 are covered; 2 is taken and keeps its object, and 1, 3 and
  // 4 are created.
  ObjectManagerHelper::AddNewObjectToDic("Grid/Tile", &dic, 1, 4);
  ASSERT_EQ(dic.size(), 4u);
  EXPECT_EQ(dic[2].get(), kept);
  EXPECT_EQ(dic[4]->name(), "Tile");
  ObjectManagerHelper::AddNewObjectToDic("Grid/Tile", nullptr, 1, 4);

  GameObject* first = dic[1].get();
  DestroyNow(dic[4].get());  // a dead entry is only removed
  // Only 2 and 3 stay: the object at 1 is destroyed, while the entry at 4 is already dead.
  ObjectManagerHelper::ClearObjectInDicWithoutIndex(&dic, 2, 3);
  EXPECT_EQ(dic.size(), 2u);
  EXPECT_TRUE(dic.count(2) && dic.count(3));
  EXPECT_TRUE(first->IsDestroying());

  GameObject* third = dic[3].get();
  ObjectManagerHelper::ClearObjectDic(&dic);
  EXPECT_TRUE(dic.empty());
  EXPECT_TRUE(kept->IsDestroying());
  EXPECT_TRUE(third->IsDestroying());
}

TEST_F(RigTest, CreateObjectCopiesShownAndNamedLikeTheOriginal) {
  GameObject* rig = MakeRig();
  rig->SetActive(false);
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_position({0, 10, 0});
  // With false the rig's own (1, 2, 3) is taken relative to the holder at height 10, giving (1,
  // 12, 3); with true, further down, it stays the world position.
  GameObject* copy = ObjectManagerHelper::CreateObject(rig, holder->transform(), false);
  EXPECT_EQ(copy->name(), "Rig");
  EXPECT_TRUE(copy->activeFlag());
  EXPECT_FALSE(rig->activeFlag());
  EXPECT_EQ(copy->transform()->position(), Vector3(1, 12, 3));
  EXPECT_EQ(ObjectManagerHelper::CreateObject(rig)->transform()->parent(), nullptr);

  auto rigTemplate = Resources::Load("Test/Rig");
  ASSERT_TRUE(rigTemplate);
  GameObject* kept =
      ObjectManagerHelper::CreateObject(*rigTemplate.value(), holder->transform(), true);
  EXPECT_EQ(kept->name(), "Rig");
  EXPECT_EQ(kept->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(ObjectManagerHelper::CreateObject("Test/Rig")->name(), "Rig");
  EXPECT_EQ(ObjectManagerHelper::CreateObject(static_cast<GameObject*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace fg::testing
