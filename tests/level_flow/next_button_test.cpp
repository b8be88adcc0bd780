/*
 * Drives the end of a level from its announcement to the click that starts the next one, and the
 * count-down before play. The fixture sets up a level record, a button and a label, and counts two
 * dispatcher events: the restart and the moment the button becomes clickable. ShowNextUI reveals
 * the button, a delay passes in stepped frames, and a click then raises the level, saves it and
 * sends the restart. Time moves only through StepFrames, at 60 frames a second, so the frame
 * counts in the tests stand for seconds.
 */
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "level_flow/level_num_ui.h"
#include "level_flow/next_button_ui.h"
#include "level_flow/recount_ui.h"
#include "level_flow/retry_button_ui.h"
#include "persistence/game_data_save.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/text_label.h"

namespace fg::testing {
namespace {

// The level record, the next-level button with its 3 s delay and the level label.
class NextButtonTest : public EconomyTest {
 protected:
  NextButtonTest() {
    GameObject::Create("levelInfo")->AddComponent<LevelInfoConfig>();
    GameObject* go = GameObject::Create("next");
    go->AddComponent<Image>();
    button = go->AddComponent<Button>();
    next = go->AddComponent<NextButtonUI>();
    GameObject* labelObj = GameObject::Create("level");
    label = GameObject::Create("text", labelObj->transform())->AddComponent<Text>();
    labelObj->AddComponent<LevelNumUI>();
    EventDispacher::GetInstance().addListener(GameEventStr::ReStartGame, [this] { ++restarts; });
    EventDispacher::GetInstance().addListener(GameEventStr::NextButtonStartVisible,
                                              [this] { ++visible; });
    // The first frame settles the start state: the tests begin with the button hidden and the
    // label showing the level.
    StepFrames(1);
  }
  // The listeners capture this fixture, and the dispatcher outlives it; left registered, they
  // would count into a destroyed object.
  ~NextButtonTest() override { EventDispacher::GetInstance().Clear(); }

  Button* button = nullptr;
  NextButtonUI* next = nullptr;
  TextLabel* label = nullptr;
  int restarts = 0;
  int visible = 0;
};

// Frames add up as 170 (2.83 s, too early) and 20 more, 190 in all or 3.17 s, just past the delay.
// The early click must leave the level at 1 without using up the later one.
TEST_F(NextButtonTest, ShownAtTheLevelEndClickableAfter3sOneLevelPerClickSaved) {
  EXPECT_EQ(label->text(), "LEVEL1");
  EXPECT_FALSE(next->gameObject()->activeFlag());
  GameEvent::send(GameEventStr::ShowNextUI);
  EXPECT_TRUE(next->gameObject()->activeFlag());
  EXPECT_TRUE(LevelInfoConfig::instance->info.IsLevelEnd);
  StepFrames(170);  // 2.83 s
  button->Click();
  EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 1) << "not clickable before 3 s";
  EXPECT_EQ(visible, 0);
  StepFrames(20);
  EXPECT_EQ(visible, 1);
  EXPECT_TRUE(next->IsClickable());
  GameEvent::send(GameEventStr::ShowNextUI);  // a second announcement raises nothing
  StepFrames(200);
  button->Click();
  EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 2);
  EXPECT_EQ(restarts, 1);
  EXPECT_FALSE(next->gameObject()->activeFlag());
  // The button hid itself on the first click, so this one must not raise the level again.
  button->Click();
  EXPECT_EQ(LevelInfoConfig::instance->info.LevelNum, 2);
  EXPECT_EQ(label->text(), "LEVEL2");
  EXPECT_EQ(LevelInfo::ReadSavedLevelNum(), 2) << "the new level is saved at once";
}

TEST_F(NextButtonTest, TheCountDownShows3210AndGoesWithinASecond) {
  GameObject* go = GameObject::Create("recount");
  TextLabel* text = GameObject::Create("t", go->transform())->AddComponent<Text>();
  go->AddComponent<RecountUI>();
  std::vector<std::string> shown;
  // The reference turns false once the object is destroyed, which lets the loop watch for the
  // count-down removing itself.
  Ref<GameObject> alive(go);
  // The limit of 300 frames, or 5 s, ends the test if the count-down does not go away. Only
  // changes of text are kept, so a digit shown for many frames is listed once.
  for (int i = 0; i < 60 * 5 && alive; ++i) {
    StepFrames(1);
    if (alive && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_FALSE(alive);
}

TEST_F(NextButtonTest, MissingPiecesAreNamedAndTheLevelFlowGoesOnWhereItCan) {
  // A second button without its count-down template or its Button.
  GameObject* go = GameObject::Create("next2");
  // Inactive until both fields are set, since start-up on activation reads them.
  go->SetActive(false);
  auto* broken = go->AddComponent<NextButtonUI>();
  broken->RecountTime = 2.0f;
  broken->recountUITemplate = "Game/prefabs/ui/missing";
  LogCapture log;
  go->SetActive(true);
  StepFrames(1);
  EXPECT_TRUE(log.Contains("count-down template 'Game/prefabs/ui/missing' is missing"));
  EXPECT_TRUE(log.Contains("next-level button 'next2' has no Button: it cannot be pressed"));
  EXPECT_TRUE(LevelInfoConfig::IsLevelStoped());
  // With the frame before, 126 frames or 2.1 s have passed, just over the RecountTime of 2 s.
  StepFrames(125);
  EXPECT_FALSE(LevelInfoConfig::IsLevelStoped()) << "play starts without the count-down label";

  // Without the level record a click rebuilds the park but cannot raise the level.
  GameDataSave::SetInt("LevelNum", 4);
  Destroy(LevelInfoConfig::instance->gameObject());
  // The destroyed record is gone after this frame, so the announcement below finds no level
  // record.
  StepFrames(1);
  GameEvent::send(GameEventStr::ShowNextUI);
  StepFrames(200);
  button->Click();
  EXPECT_TRUE(log.Contains(
      "next-level button: no LevelInfoConfig in the scene: the level number is not raised"));
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(GameDataSave::GetInt("LevelNum"), 4) << "the saved level is kept";
}

}  // namespace
}  // namespace fg::testing
