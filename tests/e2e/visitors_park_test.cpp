// Visitors in the shipped park: they come through the gate in waves, queue at the ticket booth,
// then at the stands, are served, and leave through the gate's exit.
#include <gtest/gtest.h>

#include <set>

#include "fairground.h"
#include "support/play_input.h"
#include "support/scoped_store.h"

namespace fg::testing {
namespace {

TEST(VisitorsInThePark, ComeQueueAreServedAndLeave) {
  ScopedPreferenceStore store;
  // The first stand is open, with goods in stock.
  GameDataSave::SetBool("coffeeIsActive", true);
  RandomHelper::SetSeed(5);
  {
    Runtime runtime;
    Resources::InstallSceneLoader(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow("SLGLoad"));
    // Visitors by the order they were first seen (a freed visitor's memory may hold a new one).
    std::vector<std::pair<Ref<NpcAI>, int>> known;
    auto id = [&known](NpcAI* v) {
      std::erase_if(known, [](const auto& k) { return !k.first; });
      for (const auto& [ref, n] : known)
        if (ref.get() == v) return n;
      static int next = 0;
      known.emplace_back(Ref<NpcAI>(v), ++next);
      return next;
    };
    std::set<int> seen, queuedAtBooth, queuedAtStand;
    int maxAlive = 0, sold = 0, stock = -1;
    for (int frame = 0; frame < 120 * 60; ++frame) {
      runtime.Step(kFrame);
      if (frame % 10) continue;
      const std::vector<NpcAI*> visitors = runtime.FindObjectsOfType<NpcAI>();
      maxAlive = std::max(maxAlive, static_cast<int>(visitors.size()));
      for (NpcAI* v : visitors) {
        const int n = id(v);
        seen.insert(n);
        if (const NPCLine* line = v->line.get())
          (line->shop->bType == buildingType::ticket ? queuedAtBooth : queuedAtStand).insert(n);
      }
      if (ShopBuilding* stand = BuildingManager::instance->GetShop(buildingType::coffee)) {
        if (stock > stand->itemCount()) sold += stock - stand->itemCount();
        if (stand->itemCount() < 2) stand->set_itemCount(8);  // a worker keeps it stocked
        stock = stand->itemCount();
      }
    }
    ASSERT_TRUE(BuildingManager::instance->door);
    const int alive = static_cast<int>(runtime.FindObjectsOfType<NpcAI>().size());
    EXPECT_GE(seen.size(), 10u);  // a wave about every 8 s
    EXPECT_EQ(queuedAtBooth.size(), seen.size()) << "every visitor starts at the booth";
    EXPECT_GT(queuedAtStand.size(), 3u);
    EXPECT_GT(sold, 3);
    EXPECT_LT(alive, static_cast<int>(seen.size()));  // some have left through the exit
    EXPECT_GT(maxAlive, 0);
  }
  EventDispacher::GetInstance().Clear();
}

}  // namespace
}  // namespace fg::testing
