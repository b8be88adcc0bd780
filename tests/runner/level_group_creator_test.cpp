// Building the runner level: groups chained end to start and their points made into the path.
#include "runtime/resources/resource_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

// A group template: "start" at `start` with waypoint children, "end" at `end` (omitted when
// `withEnd` is false).
std::string GroupTemplate(const std::string& name, Vector3 start, std::vector<Vector3> points,
                          Vector3 end, bool withEnd = true) {
  // std::to_string writes six decimals, so (10, 0, 50) becomes the JSON array
  // [10.000000,0.000000,50.000000].
  auto pos = [](Vector3 p) {
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "]";
  };
  // The comma goes before every child except the first, so an empty `points` leaves an empty
  // children array and the template still parses.
  std::string kids;
  for (size_t i = 0; i < points.size(); ++i)
    kids += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) +
            R"(", "transform": {"position": )" + pos(points[i]) + "}}";
  // The text is left open after the "start" object. The "end" object brings its own leading comma,
  // so leaving it out needs no other change, and the return statement closes the children, the
  // group, the object list and the root.
  std::string text = R"({"objects": [{"name": ")" + name +
                     R"(", "components": [{"type": "LevelGroup"}], "children": [
      {"name": "start", "transform": {"position": )" + pos(start) + R"(}, "children": [)" + kids +
                     "]}";
  if (withEnd) text += R"(, {"name": "end", "transform": {"position": )" + pos(end) + "}}";
  return text + "]}]}";
}

// Writes one small template per family into the content folder, so every number in the tests can
// be worked out from these positions. The groups are built at a scale of 0.2: a template 100 long
// covers 20 units of track.
class LevelGroupCreatorTest : public ResourceTest {
 protected:
  LevelGroupCreatorTest() {
    // The family of a middle slot is drawn at random. A fixed seed keeps the order the same on
    // every run, and the checks on single points below depend on type1 being drawn first.
    RandomHelper::SetSeed(5);
    WriteContent("Level/LevelGroup/start/Group1.json",
                 GroupTemplate("Group1", {0, 0, 0}, {{0, 0, 50}}, {0, 0, 100}));
    WriteContent("Level/LevelGroup/type1/Group1.json",
                 GroupTemplate("Group1", {0, 0, 0}, {{10, 0, 50}, {-10, 5, 100}}, {0, 0, 150}));
    // No waypoints and an end 40 to the side: whatever follows this group must be moved in x as
    // well as in z.
    WriteContent("Level/LevelGroup/type2/Group1.json",
                 GroupTemplate("Group1", {0, 0, 0}, {}, {40, 0, 100}));
    WriteContent("Level/LevelGroup/end/Group1.json",
                 GroupTemplate("Group1", {0, 0, 0}, {{0, 0, 25}}, {0, 0, 50}));
    // The object is called "Broken" while its file is Group2, so a log line that names both shows
    // which is which.
    WriteContent("Level/LevelGroup/end/Group2.json",
                 GroupTemplate("Broken", {0, 0, 0}, {{0, 0, 25}}, {}, false));
  }
  // A level root at `at` whose path has the given fields, started on the next frame.
  LevelGroupPath* Level(Vector3 at) {
    // The component starts only with the next frame, so the fields set here, and those a test
    // changes after this returns, are in place before the level is built.
    GameObject* root = GameObject::Create("RunnerLevel");
    root->transform()->set_position(at);
    auto* path = root->AddComponent<LevelGroupPath>();
    path->start = "1";
    path->mid1 = "1";
    path->mid2 = "1";
    path->MidRandTime = 4;
    // Without turn groups the path holds just the start, the middle slots and the end, which makes
    // its length predictable.
    path->turnBlockRate = 0.0f;
    path->end = "1";
    return path;
  }
};

// Builds a whole level and checks it from three sides: the list of templates, the placed groups
// and the points of the path.
TEST_F(LevelGroupCreatorTest, GroupsChainEndToStartAndShareTheirMeetingPoint) {
  LevelGroupPath* path = Level({10, 2, 30});
  StepFrames(1);
  LevelGroupCreator* creator = path->GetComponent<LevelGroupCreator>();
  ASSERT_NE(creator, nullptr);
  EXPECT_EQ(LevelGroupCreator::instance.get(), creator);
  ASSERT_EQ(path->pathList.size(), 6u);  // start, four middle slots alternating 1 and 2, end
  ASSERT_EQ(creator->createRootList.size(), 6u);

  std::vector<LevelGroup*> groups;
  for (auto& ref : creator->createRootList) {
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->transform()->parent(), creator->transform());
    ExpectNear(ref->transform()->localScale(), {0.2f, 0.2f, 0.2f});
    groups.push_back(ref->GetComponent<LevelGroup>());
  }
  // The first start point lies one unit ahead of the creator along +z.
  ExpectNear(groups[0]->startPos->transform()->position(), {10, 2, 31});
  // The first group brings all its points, each later one leaves out its start, which is the end
  // of the group before. A type1 group thus adds 3 of its 4 points and a type2 group 1 of its 2.
  size_t expectedPoints = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    expectedPoints += groups[i]->WayPoints().size() - (i ? 1 : 0);
    if (i == 0) continue;
    const Vector3 end = groups[i - 1]->endPos->transform()->position();
    const Vector3 start = groups[i]->startPos->transform()->position();
    // Compared exactly, not with ExpectNear: the count of points below relies on each meeting
    // point being stored once.
    EXPECT_TRUE(end.x == start.x && end.y == start.y && end.z == start.z) << "group " << i;
  }
  const std::vector<Vector3>& points = creator->movePath->posList;
  EXPECT_EQ(points.size(), expectedPoints);
  // start (0, 0, 100) scaled by 0.2, then type1's zigzag.
  ExpectNear(points[1], {10, 2, 41});
  // The start group begins at z = 31 and is 100 * 0.2 = 20 long, so it ends at 51. type1's first
  // waypoint (10, 0, 50) then adds (2, 0, 10) and gives (12, 2, 61), its second (-10, 5, 100)
  // gives (8, 3, 71).
  ExpectNear(points[2], {10, 2, 51});
  ExpectNear(points[3], {12, 2, 61});
  ExpectNear(points[4], {8, 3, 71});
  ExpectNear(points[5], {10, 2, 81});
  ExpectNear(points.back(), groups.back()->endPos->transform()->position());
  // creatPos holds the place where the last group was attached, not the end of the whole track.
  EXPECT_EQ(creator->creatPos.z, groups[groups.size() - 2]->endPos->transform()->position().z);
}

TEST_F(LevelGroupCreatorTest, AGroupWithoutItsEndPointIsLoggedAndLeftOut) {
  LogCapture log;
  LevelGroupPath* path = Level({0, 0, 0});
  // Changed before the first frame, so the level is composed as start, one type1 group and
  // end/Group2.
  path->MidRandTime = 1;
  path->mid2 = "";
  path->end = "2";
  StepFrames(1);
  LevelGroupCreator* creator = path->GetComponent<LevelGroupCreator>();
  EXPECT_TRUE(log.Contains(
      "LevelGroup 'Broken' (template 'Level/LevelGroup/end/Group2') has no end point"));
  EXPECT_EQ(creator->createRootList.size(), 2u);
  EXPECT_EQ(creator->movePath->posList.size(), 3u + 3u);  // start, then type1 sharing a point
  // The object is looked up only after further frames, so the test does not demand that it
  // vanishes in the frame that logged it.
  StepFrames(3);  // the game runs on; the broken group is gone
  EXPECT_EQ(GameObject::Find("Broken"), nullptr);
  EXPECT_EQ(creator->transform()->childCount(), 2);
}

TEST_F(LevelGroupCreatorTest, MissingTemplatesAndAnEmptyPathBuildWhatTheyCan) {
  LogCapture log;
  LevelGroupPath* missing = Level({0, 0, 0});
  missing->mid1 = "7";  // no such template
  // With mid2 empty and a single slot, the draw can only give type1, whose variant 7 has no file.
  missing->mid2 = "";
  missing->MidRandTime = 1;
  LevelGroupPath* empty = Level({0, 0, 0});
  // MidRandTime is still 4 here, but no family has a variant to draw, so the slots add nothing.
  empty->start = empty->mid1 = empty->mid2 = empty->end = "";
  StepFrames(1);
  EXPECT_TRUE(log.Contains("Level/LevelGroup/type1/Group7"));
  auto* built = missing->GetComponent<LevelGroupCreator>();
  EXPECT_EQ(built->createRootList.size(), 2u);  // start and end, chained over the gap
  const auto& points = built->movePath->posList;
  EXPECT_EQ(points.size(), 5u);
  // 1 unit ahead of the creator, 20 for the start group and 10 for the end group; the missing
  // group takes up no room.
  ExpectNear(points.back(), {0, 0, 1 + 20 + 10});
  EXPECT_TRUE(empty->GetComponent<LevelGroupCreator>()->createRootList.empty());
  EXPECT_TRUE(empty->GetComponent<LevelMovePath>()->posList.empty());
}

class LevelGroupTest : public RuntimeTest {
 protected:
  // A group at `at` whose start point sits at `start` and whose end point at `end` (local).
  LevelGroup* Group(Vector3 at, Vector3 start, Vector3 end) {
    AwakeBatch batch;
    GameObject* go = GameObject::Create("group");
    go->transform()->set_position(at);
    // Both children exist before the component is added, since the test reads startPos as soon as
    // the group is returned.
    GameObject::Create("start", go->transform())->transform()->set_localPosition(start);
    GameObject::Create("end", go->transform())->transform()->set_localPosition(end);
    return go->AddComponent<LevelGroup>();
  }
};

TEST_F(LevelGroupTest, SetToPosPutsTheStartPointAtTheTargetAndConnectWantsAGroup) {
  LevelGroup* a = Group({0, 0, 0}, {0, 0, 0}, {4, 0, 8});
  LevelGroup* b = Group({100, 0, 0}, {2, 1, 0}, {2, 1, 6});
  EXPECT_FALSE(a->IsDrawPoint);
  ASSERT_TRUE(b->startPos);
  b->SetToPos({10, 0, 10}, {0, 0, 1});
  ExpectNear(b->startPos->transform()->position(), {10, 0, 11});
  // The root moves so that the start point lands one unit along the direction from the target:
  // (10, 0, 11) minus the local offset (2, 1, 0) is (8, -1, 11).
  ExpectNear(b->transform()->position(), {8, -1, 11});
  // The argument is the group that comes before: b's start goes exactly onto a's end, without the
  // one unit gap of SetToPos.
  b->ConnectToNext(a);
  ExpectNear(b->startPos->transform()->position(), {4, 0, 8});

  LogCapture log;
  b->ConnectToNext(nullptr);
  EXPECT_TRUE(log.Contains("vLastGroup is null"));
  ExpectNear(b->startPos->transform()->position(), {4, 0, 8});

  LevelMovePath path;
  path.posList = {{4, 0, 8}};
  path.AddLevelGroupToPath(b);  // its start equals the last point exactly: kept once
  EXPECT_EQ(path.posList.size(), 2u);
  // a starts at the origin and b ends at (4, 0, 14), so nothing is shared and both of a's points
  // are added.
  path.AddLevelGroupToPath(a);
  EXPECT_EQ(path.posList.size(), 4u);
}

}  // namespace
}  // namespace fg::testing
