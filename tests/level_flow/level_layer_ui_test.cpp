// The segmented level-progress bar and its segments.
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "framework/events/event_dispacher.h"
#include "game_floor/level_info_config.h"
#include "level_flow/level_layer_ui.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_size.h"

namespace fg::testing {
namespace {

// A bar of six slots, each holding one segment with its fill image, and the level record.
class LevelLayerUITest : public EconomyTest {
 protected:
  // The bar's object stays inactive until its six slots stand under it, so activation, which is
  // when start-up work runs, finds the finished hierarchy. The frame stepped at the end lets the
  // bar take its first count from the record before a test looks at it.
  LevelLayerUITest() {
    config = GameObject::Create("levelInfo")->AddComponent<LevelInfoConfig>();
    GameObject* go = GameObject::Create("bar");
    go->SetActive(false);
    rect = go->AddComponent<RectSize>();
    bar = go->AddComponent<LevelLayerUI>();
    for (int i = 0; i < 6; ++i) {
      GameObject* slot = GameObject::Create("slot" + std::to_string(i), go->transform());
      GameObject* fill = GameObject::Create("fill", slot->transform());
      fills.push_back(fill->AddComponent<Image>());
      fill->AddComponent<LevelProgress>();
    }
    go->SetActive(true);
    StepFrames(1);
  }
  // The dispatcher is a singleton that outlives the test, so listeners left by this test's objects
  // would still be there for the next one.
  ~LevelLayerUITest() override { EventDispacher::GetInstance().Clear(); }

  int ActiveSlots() const {
    int n = 0;
    // Each fill's parent is its slot, and an active flag adds 1 to the sum. The result is
    // therefore the number of slots switched on, whatever their fill amounts.
    for (Image* fill : fills) n += fill->transform()->parent()->gameObject()->activeFlag();
    return n;
  }

  LevelInfoConfig* config = nullptr;
  RectSize* rect = nullptr;
  LevelLayerUI* bar = nullptr;
  std::vector<Image*> fills;
};

// The width goes in steps: 2 gives 300, 3 gives 400, 4 to 6 give 600. Counts outside that range,
// here 0 and 7, fall to 300, though 7 still shows all six slots. The cases move up and down so
// that slots are switched both on and off.
TEST_F(LevelLayerUITest, TheBarShowsTheRecordsSegmentsAndWidensWithTheirNumber) {
  ASSERT_EQ(bar->progressUIS.size(), 6u);
  EXPECT_EQ(ActiveSlots(), 3);
  EXPECT_EQ(rect->size.x, 400.0f);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fills[i]->fillAmount(), i < 3 ? 0.0f : 1.0f) << i;
  const std::pair<int32_t, float> cases[] = {{5, 600}, {2, 300}, {3, 400}, {4, 600},
                                             {6, 600}, {7, 300}, {0, 300}};
  for (auto [n, width] : cases) {
    bar->SetProgressCount(n);
    EXPECT_EQ(ActiveSlots(), std::min(n, 6)) << n;
    EXPECT_EQ(rect->size.x, width) << n;
  }
}

// A rate reaches the image at once, even in slot 4 while it is still hidden, but a changed count
// waits for the bar's next frame.
TEST_F(LevelLayerUITest, SegmentsFollowTheRecordsRatesAndItsCountFromTheNextFrame) {
  LevelInfo& info = config->info;
  info.SetProgressRate(1, 0.5f);
  EXPECT_EQ(fills[1]->fillAmount(), 0.5f);
  info.LevelProgressCount = 5;
  info.SetProgressRate(4, 1.0f);
  EXPECT_EQ(fills[4]->fillAmount(), 1.0f);
  EXPECT_EQ(ActiveSlots(), 3) << "the bar resizes on its next frame";
  StepFrames(1);
  EXPECT_EQ(ActiveSlots(), 5);
  EXPECT_EQ(rect->size.x, 600.0f);
  bar->SetProgressRate(6, 1.0f);  // past the last segment: nothing
  // No expectation follows, so returning normally is the check.
  bar->SetProgressRate(-1, 1.0f);
}

// The share is count over maximum, held to 0..1: with a maximum of 4, 1 gives 0.25, 9 would give
// 2.25 and stops at 1, and -1 stops at 0.
TEST_F(LevelLayerUITest, ASegmentFillsByShareOfItsCountAndWithoutAnImageDoesNothing) {
  LevelProgress* segment = bar->progressUIS[0].get();
  segment->SetMaxCount(4);
  const std::pair<int32_t, float> counts[] = {{1, 0.25f}, {4, 1.0f}, {9, 1.0f}, {-1, 0.0f}};
  for (auto [c, fill] : counts) {
    segment->SetRateByCount(c);
    EXPECT_EQ(fills[0]->fillAmount(), fill) << c;
  }
  segment->SetPercent(50.0f);
  EXPECT_EQ(fills[0]->fillAmount(), 0.5f);
  GameObject::Create("bare")->AddComponent<LevelProgress>()->SetRate(0.5f);
}

TEST_F(LevelLayerUITest, AnAbsurdSegmentCountInTheLevelRecordIsNamedAndReplaced) {
  GameObject* go = GameObject::Create("levelInfo2");
  // The record is checked on activation, so the bad count has to be in place before that.
  go->SetActive(false);
  auto* damaged = go->AddComponent<LevelInfoConfig>();
  damaged->info.LevelProgressCount = 1 << 30;
  LogCapture log;
  go->SetActive(true);
  EXPECT_TRUE(log.Contains("LevelProgressCount 1073741824 is outside 0..64: using 3"));
  EXPECT_EQ(damaged->info.LevelProgressCount, 3);
  bar->FlushLevelProgressUI();
  EXPECT_EQ(bar->count, 3);
}

}  // namespace
}  // namespace fg::testing
