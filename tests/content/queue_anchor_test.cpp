// The shipped levels' queues: with every building open, each slot of every queue stands on the
// walkable ground in front of its building, clear of walls, so that a full queue can line up.
#include <gtest/gtest.h>

#include "fairground.h"
#include "support/scoped_store.h"

namespace fg::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class QueueAnchors : public ::testing::TestWithParam<int> {};

TEST_P(QueueAnchors, EverySlotOfAFullQueueStandsOnOpenGround) {
  ScopedPreferenceStore store;
  for (int32_t kind = 0; kind <= static_cast<int32_t>(buildingType::cangKu); ++kind)
    GameDataSave::SetBool(ToString(static_cast<buildingType>(kind)) + "IsActive", true);
  {
    Runtime runtime;
    Resources::InstallSceneLoader(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    LevelInfoConfig::instance->info.LevelNum = GetParam();
    for (int i = 0; i < 5; ++i) runtime.Step(kFrame);
    BuildingManager* registry = BuildingManager::instance.get();
    ASSERT_TRUE(registry && registry->ticketShop && registry->door);
    std::vector<ShopBuilding*> shops{registry->ticketShop.get()};
    for (const Ref<ShopBuilding>& shop : registry->shopList) shops.push_back(shop.get());
    EXPECT_EQ(shops.size(), 6u);
    const int32_t walls = LayerMask::GetMask({"wall"});
    for (ShopBuilding* shop : shops) {
      ASSERT_FALSE(shop->npcLineList.empty()) << shop->gameObject()->name();
      for (const Ref<NPCLine>& line : shop->npcLineList) {
        // The shop's service time reached the queue's timer before the queue's first frame.
        ASSERT_TRUE(shop->data);
        EXPECT_FLOAT_EQ(line->sellCD.mMax, shop->data->buyTime) << shop->gameObject()->name();
        EXPECT_EQ(line->shop.get(), shop);
        for (int32_t i = 0; i < line->MaxNum; ++i) {
          SCOPED_TRACE(shop->gameObject()->name() + " " + line->gameObject()->name() + " slot " +
                       std::to_string(i));
          const Vector3 slot = line->GetPos(i);
          NavMeshPoint hit;
          ASSERT_TRUE(NavMesh::SamplePosition(slot, hit, 3.0f, NavMesh::kAnyArea));
          EXPECT_LT(std::hypot(hit.position.x - slot.x, hit.position.z - slot.z), 0.5f);
          EXPECT_TRUE(Physics::OverlapBox(slot + Vector3(0, 1.5f, 0), {1, 1.4f, 1},
                                          Quaternion::identity(), walls)
                          .empty());
        }
      }
    }
    // The gate's spawn and exit points are on the ground as well.
    for (const Ref<GameObject>& point :
         {registry->door->npcBornPos, registry->door->npcOutToParkPos}) {
      NavMeshPoint hit;
      ASSERT_TRUE(point);
      EXPECT_TRUE(NavMesh::SamplePosition(point->transform()->position(), hit, 1.0f, -1));
    }
  }
  EventDispacher::GetInstance().Clear();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, QueueAnchors, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace fg::testing
