// The level number and the level's progress segments.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

class LevelInfoTest : public ParkTest {
 protected:
  // Counts the sends of an event from now on.
  std::shared_ptr<int> Count(std::string_view event) {
    // The listener holds its own share of the counter, so a send that comes after the test has
    // dropped its pointer still writes to live memory.
    auto n = std::make_shared<int>(0);
    EventDispacher::GetInstance().addListener(event, [n] { ++*n; });
    return n;
  }
  LevelInfoConfig* MakeLevelInfo() {
    return GameObject::Create("LevelInfo")->AddComponent<LevelInfoConfig>();
  }
};

TEST_F(LevelInfoTest, TheLevelNumberStartsAtOneAndIsSavedWhenRaised) {
  auto flushes = Count(GameEventStr::flushLevelUP);
  LevelInfoConfig* config = MakeLevelInfo();
  EXPECT_EQ(LevelInfoConfig::instance.get(), config);
  EXPECT_EQ(config->info.LevelNum, 1);
  // Creating the component sends the flush once by itself, so the raise below brings the count to
  // 2.
  EXPECT_EQ(*flushes, 1);
  config->info.IsLevelEnd = true;
  config->info.LevelUP();
  EXPECT_EQ(config->info.LevelNum, 2);
  EXPECT_FALSE(config->info.IsLevelEnd);
  EXPECT_EQ(GameDataSave::GetInt("LevelNum"), 2);
  EXPECT_EQ(*flushes, 2);
  EXPECT_EQ(MakeLevelInfo()->info.LevelNum, 2);  // as after a restart
}

TEST_F(LevelInfoTest, ASavedLevelBelowOneIsTheFirstAndTheLastLevelIsNotPassed) {
  // The first three are pulled up to 1 and logged; 7 is kept and must log nothing, which the
  // comparison of expected with saved checks.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-5, 1}, {INT32_MIN, 1}, {7, 7}};
  for (auto [saved, expected] : cases) {
    GameDataSave::SetInt("LevelNum", saved);
    LogCapture log;
    EXPECT_EQ(MakeLevelInfo()->info.LevelNum, expected) << saved;
    EXPECT_EQ(log.Contains("is below 1: playing level 1"), expected != saved) << saved;
  }
  // One more than this would overflow int32_t, so the raise must leave the number where it is.
  GameDataSave::SetInt("LevelNum", INT32_MAX);
  LevelInfo& info = MakeLevelInfo()->info;
  info.LevelUP();
  EXPECT_EQ(info.LevelNum, INT32_MAX);
}

TEST_F(LevelInfoTest, FullSegmentsEndTheLevelOneAndAHalfSecondsLater) {
  auto ends = Count(GameEventStr::ShowNextUI);
  LevelInfo& info = MakeLevelInfo()->info;
  // Valid indices are 0 to 2. A set outside them is dropped before the list is even filled, and a
  // read outside them gives 0.
  info.SetProgressRate(3, 1.0f);  // only three segments
  EXPECT_EQ(info.LevelProgressRate.size(), 0u);
  EXPECT_EQ(info.GetProgressRate(3), 0.0f);
  for (int32_t i = 0; i < 3; ++i) info.SetProgressRate(i, 1.0f);
  EXPECT_EQ(info.LevelProgressRate, (std::vector<float>{1, 1, 1}));
  StepFrames(88);  // 1.47 s
  EXPECT_EQ(*ends, 0);
  // 92 frames in all are 1.53 s, just past the delay. Each check looks at the segments when it
  // fires, so the first two find them full as well.
  StepFrames(4);
  EXPECT_EQ(*ends, 3);  // one check per segment set

  // A changed count reaches the list only through the check, which resizes it from 3 to 2.
  info.LevelProgressCount = 2;
  info.checkProgressCount();
  EXPECT_EQ(info.LevelProgressRate.size(), 2u);
  info.ResetProgressToZero();
  EXPECT_EQ(info.GetProgressRate(1), 0.0f);
}

TEST_F(LevelInfoTest, PlayIsHeldBackUntilReleased) {
  EXPECT_FALSE(LevelInfoConfig::IsLevelStoped());  // no instance
  LevelInfoConfig* config = MakeLevelInfo();
  EXPECT_TRUE(LevelInfoConfig::IsLevelStoped());
  config->StartGamePlayWithDelay(0.5f);
  // 30 frames make up the 0.5 s; one more lets the release take effect.
  StepFrames(31);
  EXPECT_FALSE(LevelInfoConfig::IsLevelStoped());
  EventDispacher::sendEvent(GameEventStr::StopGamePlaying);
  EXPECT_TRUE(LevelInfoConfig::IsLevelStoped());
}

}  // namespace
}  // namespace fg::testing
