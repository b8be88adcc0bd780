/*
 * Checks how a list of UI slots is fitted to a wanted count: missing slots are created from a
 * template under a panel, surplus ones are hidden and kept. The fixture writes the template and
 * owns both the panel and the list, and the tests call SetToCount repeatedly on that same list, so
 * each call starts from what the previous one left.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

class SlotListTest : public ResourceTest {
 protected:
  SlotListTest() {
    WriteContent("UI/slot.json", R"({"objects": [{"name": "slot",
        "transform": {"position": [0, -90, 0]},
        "components": [{"type": "Image", "fields": {"fillAmount": 0.5}}]}]})");
    panel = GameObject::Create("panel")->transform();
    // With the template's local offset of -90, a slot under this panel lands at y = 1500 - 90 =
    // 1410.
    panel->set_position({540, 1500, 0});
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& s : slots) shown.push_back(s->activeFlag());
    return shown;
  }
  Transform* panel;
  std::vector<Ref<GameObject>> slots;
};

TEST_F(SlotListTest, GrowsToTheCountAndReturnsOnlyTheNewSlots) {
  auto made = ListFastSetHelper::SetToCount(slots, 3, "UI/slot", panel);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(slots.size(), 3u);
  EXPECT_EQ(made[2], slots[2]);
  EXPECT_EQ(slots[0]->transform()->parent(), panel);
  EXPECT_EQ(slots[0]->transform()->position(), Vector3(540, 1410, 0));  // local placement kept
  EXPECT_EQ(slots[0]->GetComponent<Image>()->fillAmount(), 0.5f);

  // Three slots exist already, so asking for five returns two, while the list and the panel hold
  // all five.
  made = ListFastSetHelper::SetToCount(slots, 5, "UI/slot", panel);
  EXPECT_EQ(made.size(), 2u);
  EXPECT_EQ(panel->childCount(), 5);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, true}));
}

TEST_F(SlotListTest, FewerThanTheSlotsCreatesNothingAndHidesTheRest) {
  ListFastSetHelper::SetToCount(slots, 5, "UI/slot", panel);
  EXPECT_TRUE(ListFastSetHelper::SetToCount(slots, 3, "UI/slot", panel).empty());
  EXPECT_EQ(slots.size(), 5u);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, false, false}));
  // Slot 3 was hidden by the previous call and is shown again here; no sixth slot is needed.
  ListFastSetHelper::SetToCount(slots, 4, "UI/slot", panel);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(SlotListTest, MissingTemplateStopsGrowingButStillShowsAndHides) {
  ListFastSetHelper::SetToCount(slots, 2, "UI/slot", panel);
  LogCapture log;
  EXPECT_TRUE(ListFastSetHelper::SetToCount(slots, 4, "UI/none", panel).empty());
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(slots.size(), 2u);
  // Shrinking needs no template, so the bad path does not stop slot 1 from being hidden.
  ListFastSetHelper::SetToCount(slots, 1, "UI/none", panel);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace fg::testing
