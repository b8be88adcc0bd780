// Composition of the runner level's list of group templates.
#include <set>

#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// Calls initPath by hand and reads the resulting strings; no template is loaded, so the variant
// numbers need no files behind them.
class LevelGroupPathTest : public RuntimeTest {
 protected:
  // Runs before each test, so every test sees the same sequence of draws whatever ran earlier.
  LevelGroupPathTest() { RandomHelper::SetSeed(20261224); }
  // A path component that does not start (no creator is attached).
  LevelGroupPath& Path() {
    GameObject* go = GameObject::Create("path");
    // Switched off before the component is added. An active object would start it with the next
    // frame and build a level.
    go->SetActive(false);
    return *go->AddComponent<LevelGroupPath>();
  }
  static int Count(const std::vector<std::string>& list, const std::string& prefix) {
    int n = 0;
    // rfind with position 0 can match only at the very beginning, so this tests for a prefix; the
    // bool adds 0 or 1.
    for (const auto& p : list) n += p.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(LevelGroupPathTest, StartAndEndWithoutMiddleSlots) {
  LevelGroupPath& path = Path();
  path.start = "2";
  // Variants are a comma separated list. Both entries are 1, so the draw between them cannot
  // change the result.
  path.end = "1,1";
  path.initPath();
  EXPECT_EQ(path.pathList, (std::vector<std::string>{"Level/LevelGroup/start/Group2",
                                                     "Level/LevelGroup/end/Group1"}));
  path.isBossEnd = true;
  path.initPath();  // composed once: no change
  EXPECT_EQ(path.pathList.size(), 2u);
  EXPECT_EQ(path.GetNextPath(), "Level/LevelGroup/start/Group2");
  // Only handing out the last entry makes this true; reaching it as the next one is not enough.
  EXPECT_FALSE(path.IsCreateEnd());
  EXPECT_EQ(path.GetNextPath(), "Level/LevelGroup/end/Group1");
  EXPECT_TRUE(path.IsCreateEnd());
  EXPECT_EQ(path.GetNextPath(), "");
  // Asking beyond the end returns an empty string and leaves the index at the list's size.
  EXPECT_EQ(path.pathIndex, 2);

  path.pathList.clear();  // an emptied list is composed again, now with the boss
  // The index stood at 2 before, yet the first entry comes back: composing the list again also
  // starts the reading over.
  EXPECT_EQ(path.GetNextPath(), "Level/LevelGroup/start/Group2");
  EXPECT_EQ(path.pathList.back(), "Level/LevelGroup/boss/Group1");
}

TEST_F(LevelGroupPathTest, FamiliesWithoutVariantsAreNeverChosen) {
  LevelGroupPath& path = Path();
  path.mid1 = "1,2";
  path.mid3 = "4";
  path.MidRandTime = 400;
  path.IsCanRepeat = true;
  path.initPath();
  EXPECT_EQ(path.type2Rate, 0.0f);
  // The rate of a family with no variants drops to zero, but the others are not scaled up to fill
  // the gap.
  EXPECT_EQ(path.type1Rate, 33.0f);
  EXPECT_EQ(path.pathList.size(), 400u);
  EXPECT_EQ(Count(path.pathList, "Level/LevelGroup/type2/"), 0);
  // An even split would give each family about 200 of the 400 slots; 150 leaves room for chance
  // while still catching a family that is hardly drawn.
  EXPECT_GT(Count(path.pathList, "Level/LevelGroup/type1/"), 150);
  EXPECT_GT(Count(path.pathList, "Level/LevelGroup/type3/Group4"), 150);
  // The set proves that both variants of mid1 turn up and that no group of another kind slips in.
  EXPECT_EQ(std::set<std::string>(path.pathList.begin(), path.pathList.end()),
            (std::set<std::string>{"Level/LevelGroup/type1/Group1", "Level/LevelGroup/type1/Group2",
                                   "Level/LevelGroup/type3/Group4"}));
}

TEST_F(LevelGroupPathTest, FamiliesDoNotRepeatUnlessAllowed) {
  LevelGroupPath& only = Path();
  only.mid1 = "1";
  only.MidRandTime = 6;
  only.initPath();  // every later draw repeats family 1: those slots stay empty
  EXPECT_EQ(only.pathList, (std::vector<std::string>{"Level/LevelGroup/type1/Group1"}));

  LevelGroupPath& three = Path();
  // One variant per family makes two equal neighbours the same as a repeated family, so comparing
  // the strings is enough.
  three.mid1 = three.mid2 = three.mid3 = "1";
  three.MidRandTime = 200;
  // A turn group between two middle slots would change the count and hide a repeat from the
  // comparison of neighbours.
  three.turnBlockRate = 0.0f;
  three.initPath();
  ASSERT_EQ(three.pathList.size(), 200u);
  for (size_t i = 1; i < three.pathList.size(); ++i)
    EXPECT_NE(three.pathList[i], three.pathList[i - 1]) << i;
}

TEST_F(LevelGroupPathTest, BufferGroupsFollowMiddleSlotsAtTheirRate) {
  struct Case {
    float rate;
    std::string variants;
    int expected;
  };
  // The last case has the full rate but no variants: a rate alone must not add an entry.
  for (const Case& c : {Case{100.0f, "3", 10}, Case{0.0f, "3", 0}, Case{100.0f, "", 0}}) {
    LevelGroupPath& path = Path();
    // Two families can alternate, so none of the ten slots stays empty and the total is 10 plus
    // the buffer groups.
    path.mid1 = path.mid2 = "1";
    path.MidRandTime = 10;
    path.bufferBlockRate = c.rate;
    path.bufferBlock = c.variants;
    path.turnBlockRate = 0.0f;
    path.initPath();
    EXPECT_EQ(Count(path.pathList, "Level/LevelGroup/tt/Group3"), c.expected) << c.rate;
    EXPECT_EQ(path.pathList.size(), static_cast<size_t>(10 + c.expected));
    if (c.expected) {
      EXPECT_EQ(path.pathList[1], "Level/LevelGroup/tt/Group3");
    }
  }
}

// A slot's position is its index as a percentage of the slot count: of 10 slots, number 5 is at 50
// and number 7 at 70, so the window 50 to 70 takes slots 5, 6 and 7.
TEST_F(LevelGroupPathTest, TurnGroupsOnlyInsideTheWindowAlternatingSides) {
  struct Case {
    int slots;
    float from, to;
    int maxTurns;
    std::vector<size_t> turnSlots;  // middle slots followed by a turn
  };
  const Case cases[] = {
      {3, 33.0f, 33.0f, 3, {}},           // 0, 33.3 and 66.7 all miss [33, 33]
      {100, 33.0f, 33.0f, 3, {33}},       // only p = 33 lies inside
      {10, 0.0f, 100.0f, 3, {0, 1, 2}},   // at most turnBlockMaxCount
      {10, 50.0f, 70.0f, 5, {5, 6, 7}},   // both ends included
  };
  for (const Case& c : cases) {
    LevelGroupPath& path = Path();
    path.mid1 = path.mid2 = "1";
    path.MidRandTime = c.slots;
    path.turnBlockRate = 100.0f;
    path.turnBlockStart = c.from;
    path.turnBlockEnd = c.to;
    path.turnBlockMaxCount = c.maxTurns;
    path.initPath();
    std::vector<size_t> turns;
    std::vector<std::string> sides;
    size_t slot = 0;
    for (const std::string& p : path.pathList) {
      if (p.rfind("Level/LevelGroup/gw/", 0) == 0) {
        // A turn comes after its slot, which has been counted already, hence the minus one. Start
        // and end are not set, so every entry that is not a turn counts as a middle slot.
        turns.push_back(slot - 1);
        sides.push_back(p);
      } else {
        ++slot;
      }
    }
    EXPECT_EQ(turns, c.turnSlots) << c.slots << " slots, window " << c.from << ".." << c.to;
    for (size_t i = 0; i < sides.size(); ++i)
      EXPECT_EQ(sides[i], i % 2 ? "Level/LevelGroup/gw/Group2" : "Level/LevelGroup/gw/Group1");
    // The side flips with each turn: after none it is still left, after one or three it is not.
    EXPECT_EQ(path.IsLeftTurn, sides.size() % 2 == 0);
  }
}

TEST_F(LevelGroupPathTest, MiddleSlotsBeyondTheLimitAreCutWithALogLine) {
  LogCapture log;
  LevelGroupPath& path = Path();
  path.mid1 = path.mid2 = "1";
  path.MidRandTime = 2000000000;
  path.turnBlockRate = 0.0f;
  path.initPath();
  // The count is exact because two families fill every slot and neither start nor end is set.
  EXPECT_EQ(path.pathList.size(), static_cast<size_t>(LevelGroupPath::kMaxMidSlots));
  EXPECT_TRUE(log.Contains("LevelGroupPath 'path': MidRandTime 2000000000 is above the limit"));
}

}  // namespace
}  // namespace fg::testing
