#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>

#include "runtime/navigation/crowd_config.h"
#include "runtime_fixture.h"

namespace fg::testing {
namespace {

class NavigationTest : public RuntimeTest {
 protected:
  GameObject* Walkable(Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create("ground");
    go->transform()->set_position(center);
    go->AddComponent<BoxCollider>()->set_size(size);
    go->AddComponent<NavMeshSource>();
    return go;
  }
  // Two 20 × 20 boxes side by side, x from 0 to 40, z from 0 to 20, top at y = 0.
  void TwoJoinedBoxes() {
    Walkable({10, -0.5f, 10}, {20, 1, 20});
    Walkable({30, -0.5f, 10}, {20, 1, 20});
  }
  NavMeshAgent* Agent(Vector3 at) {
    GameObject* go = GameObject::Create("agent");
    go->transform()->set_position(at);
    return go->AddComponent<NavMeshAgent>();
  }
  static float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
  bool OnMesh(Vector3 p, float within = 0.5f) {
    NavMeshPoint hit;
    return NavMesh::SamplePosition(p, hit, within, NavMesh::kAnyArea);
  }
  NavigationSystem& nav() { return runtime.system<NavigationSystem>(); }
};

TEST_F(NavigationTest, AgentWalksAroundAnObstacleToItsDestination) {
  TwoJoinedBoxes();
  // A wall too tall to climb stands across the joint, open only at z > 14.
  Walkable({20, 2, 7}, {4, 6, 14});
  NavMeshAgent* agent = Agent({5, 0, 5});
  StepFrames(1);  // builds the mesh
  const Vector3 goal{35, 0, 5};
  agent->SetDestination(goal);
  EXPECT_TRUE(agent->pathPending());  // the crowd plans it in its next update
  float widest_z = 0.0f, top_speed = 0.0f;
  int frames = 0;
  for (; frames < 600 && FlatDistance(agent->transform()->position(), goal) > 1.0f; ++frames) {
    StepFrames(1);
    const Vector3 p = agent->transform()->position();
    widest_z = std::max(widest_z, p.z);
    top_speed = std::max(top_speed, agent->velocity().magnitude());
    ASSERT_FALSE(p.x > 18 && p.x < 22 && p.z < 14) << "walked through the wall at " << p.ToString();
    ASSERT_NEAR(p.y, 0.0f, 0.3f);
    if (frames == 10) {
      EXPECT_FALSE(agent->pathPending());
      EXPECT_TRUE(agent->hasPath());
    }
  }
  EXPECT_GT(top_speed, 0.8f * agent->speed());
  EXPECT_LE(top_speed, agent->speed() * 1.01f);
  EXPECT_LE(FlatDistance(agent->transform()->position(), goal), 1.0f);
  EXPECT_GT(widest_z, 14.5f);  // went round the end of the wall
  EXPECT_LT(frames, 600);
  // Left alone, it comes to rest at its destination.
  StepFrames(120);
  EXPECT_LT(FlatDistance(agent->nextPosition(), goal), 0.2f);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  EXPECT_FALSE(agent->hasPath());  // arrived

  // A destination on ground that no way reaches: the agent gets as near as it can.
  Walkable({80, -0.5f, 10}, {10, 1, 10});
  StepFrames(1);
  agent->SetDestination({80, 0, 10});
  StepFrames(5);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  EXPECT_FALSE(agent->SetDestination({200, 0, 200}));  // nowhere near the mesh
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
}

TEST_F(NavigationTest, BoxAddedNextToTheMeshBecomesWalkableAfterItsRebuild) {
  TwoJoinedBoxes();
  StepFrames(1);
  const int64_t built = nav().tilesBuilt();
  const Vector3 beyond{50, 0, 10};
  EXPECT_FALSE(OnMesh(beyond));

  GameObject* added = Walkable({50, -0.5f, 10}, {20, 1, 20});
  EXPECT_FALSE(OnMesh(beyond));  // rebuilt at the end of the frame
  StepFrames(1);
  EXPECT_TRUE(OnMesh(beyond));
  EXPECT_EQ(nav().tilesBuilt() - built, 1);  // only the tile it lies in

  // It joins up: an agent walks onto it from the far end.
  NavMeshAgent* agent = Agent({2, 0, 10});
  agent->SetDestination({58, 0, 10});
  for (int i = 0; i < 900 && FlatDistance(agent->transform()->position(), {58, 0, 10}) > 1.0f; ++i)
    StepFrames(1);
  EXPECT_LE(FlatDistance(agent->transform()->position(), {58, 0, 10}), 1.0f);

  added->transform()->set_position({50, -0.5f, 60});  // moved away...
  StepFrames(1);
  EXPECT_FALSE(OnMesh(beyond));
  EXPECT_TRUE(OnMesh({50, 0, 60}));
  Destroy(added);  // ...and gone
  StepFrames(1);
  EXPECT_FALSE(OnMesh({50, 0, 60}));
  EXPECT_EQ(nav().sourceCount(), 2u);
}

TEST_F(NavigationTest, SourcesRemovedTogetherLeaveTheOthersInPlace) {
  std::vector<GameObject*> cells;
  for (int x = 0; x < 4; ++x) cells.push_back(Walkable({50.0f * x, -0.5f, 0}, {50, 1, 50}));
  StepFrames(1);
  Destroy(cells[0]);
  Destroy(cells[2]);
  StepFrames(1);
  EXPECT_EQ(nav().sourceCount(), 2u);
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({50, 0, 0}));
  EXPECT_FALSE(OnMesh({100, 0, 0}));
  // The last one still answers for itself after the list closed up.
  cells[3]->transform()->set_position({150, -0.5f, 100});
  StepFrames(1);
  EXPECT_FALSE(OnMesh({150, 0, 0}));
  EXPECT_TRUE(OnMesh({150, 0, 100}));
  Destroy(cells[3]);
  StepFrames(1);
  EXPECT_FALSE(OnMesh({150, 0, 100}));
  EXPECT_TRUE(OnMesh({50, 0, 0}));
  EXPECT_EQ(nav().sourceCount(), 1u);
}

TEST_F(NavigationTest, OpeningOneCellOfAParkRebuildsOnlyTheTilesAroundIt) {
  // A 4 × 4-cell park of 50-unit cells, as the map builds it.
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z) Walkable({50.0f * x, 9.6f, 50.0f * z}, {50, 0.8f, 50});
  StepFrames(1);
  EXPECT_EQ(nav().tileCount(), 16u);
  EXPECT_FALSE(OnMesh({175, 10, 100}, 0.5f));  // the old edge, a radius inside the cell
  const int64_t built = nav().tilesBuilt();

  Walkable({200, 9.6f, 100}, {50, 0.8f, 50});  // the cell (4, 2) opens
  StepFrames(1);
  EXPECT_EQ(nav().tilesBuilt() - built, 9);  // its tile and the eight around it
  EXPECT_EQ(nav().tileCount(), 17u);
  NavMeshPoint hit;
  ASSERT_TRUE(NavMesh::SamplePosition({200, 10, 100}, hit, 1.0f, NavMesh::kAnyArea));
  EXPECT_NEAR(hit.position.y, 10.0f, 0.25f);
  // The seam between the old edge and the new cell is walkable now.
  EXPECT_TRUE(OnMesh({175, 10, 100}, 0.5f));
}

TEST_F(NavigationTest, SamplePositionFindsTheNearestPointWithinReach) {
  Walkable({0, -0.5f, 0}, {10, 1, 10});
  StepFrames(1);
  struct Case {
    Vector3 from;
    float reach;
    int32_t areas;
    bool found;
    Vector3 expect;
  };
  // The walkable top keeps the agents' radius (1) from its edges: x and z within ±4.
  const Case cases[] = {
      {{1, 0.5f, 2}, 1, NavMesh::kAnyArea, true, {1, 0, 2}},
      {{1, 5, 2}, 6, NavMesh::kAnyArea, true, {1, 0, 2}},
      {{1, 5, 2}, 4, NavMesh::kAnyArea, false, {}},
      {{7, 0, 0}, 3.5f, NavMesh::kAnyArea, true, {4, 0, 0}},
      {{7, 0, 0}, 2.5f, NavMesh::kAnyArea, false, {}},
      {{1, 0, 2}, 1, 0, false, {}},        // no areas asked for
      {{1, 0, 2}, 1, 1, true, {1, 0, 2}},  // area 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToString() + " within " + std::to_string(c.reach));
    NavMeshPoint hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.reach, c.areas), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expect.x, 0.3f);
    EXPECT_NEAR(hit.position.y, c.expect.y, 0.25f);
    EXPECT_NEAR(hit.position.z, c.expect.z, 0.3f);
    EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.position), 1e-4f);
  }

  // Thinner agents: the mesh is rebuilt with its edge half a unit from the box's.
  NavMeshBuildSettings thin = nav().buildSettings();
  thin.agentRadius = 0.5f;
  nav().set_buildSettings(thin);
  EXPECT_FLOAT_EQ(thin.cellSize(), 0.5f);
  StepFrames(1);
  NavMeshPoint hit;
  ASSERT_TRUE(NavMesh::SamplePosition({7, 0, 0}, hit, 3.0f, NavMesh::kAnyArea));
  EXPECT_NEAR(hit.position.x, 4.5f, 0.3f);
}

TEST_F(NavigationTest, SwitchedOffAgentKeepsItsPlaceOutsideTheCrowd) {
  TwoJoinedBoxes();
  NavMeshAgent* agent = Agent({5, 0, 10});
  StepFrames(2);
  EXPECT_EQ(nav().agentsInCrowd(), 1u);
  agent->SetDestination({35, 0, 10});
  StepFrames(10);
  const Vector3 halted = agent->transform()->position();
  EXPECT_GT(halted.x, 5.5f);

  agent->set_enabled(false);
  EXPECT_EQ(nav().agentsInCrowd(), 0u);
  StepFrames(30);
  EXPECT_TRUE(agent->transform()->position().Equals(halted));
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->destination().Equals(halted));  // the destination went with it

  agent->set_enabled(true);
  StepFrames(1);
  EXPECT_EQ(nav().agentsInCrowd(), 1u);
  EXPECT_NEAR(agent->transform()->position().x, halted.x, 1e-3f);

  // A stopped agent stands, keeps its destination, and walks on when started.
  agent->SetDestination({35, 0, 10});
  agent->set_isStopped(true);
  StepFrames(30);
  EXPECT_NEAR(agent->transform()->position().x, halted.x, 0.5f);
  EXPECT_NEAR(agent->destination().x, 35.0f, 1e-3f);
  agent->set_isStopped(false);
  StepFrames(30);
  EXPECT_GT(agent->transform()->position().x, halted.x + 2.0f);
}

TEST_F(NavigationTest, WarpPutsTheAgentOnTheMeshWithoutWalking) {
  TwoJoinedBoxes();
  NavMeshAgent* agent = Agent({5, 0, 10});
  StepFrames(1);
  agent->SetDestination({35, 0, 10});
  EXPECT_TRUE(agent->Warp({30, 3, 10}));
  EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.25f);
  EXPECT_NEAR(agent->nextPosition().x, 30.0f, 1e-3f);
  EXPECT_NEAR(agent->destination().x, 35.0f, 1e-3f);  // still going there
  StepFrames(60);
  EXPECT_LE(FlatDistance(agent->transform()->position(), {35, 0, 10}), 1.0f);

  EXPECT_FALSE(agent->Warp({100, 0, 100}));  // no mesh near: placed as asked
  EXPECT_TRUE(agent->transform()->position().Equals({100, 0, 100}));
  EXPECT_FALSE(agent->isOnNavMesh());
  StepFrames(5);
  EXPECT_TRUE(agent->transform()->position().Equals({100, 0, 100}));

  // An agent moved by game code is taken along by the crowd.
  agent->transform()->set_position({10, 0, 10});
  StepFrames(1);
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavigationTest, CrowdGrowsPastItsFirstSize) {
  Walkable({0, -0.5f, 0}, {200, 1, 200});
  StepFrames(1);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 600; ++i)  // twice past the first size at once
    agents.push_back(Agent({-95.0f + 6.0f * (i % 32), 0, -95.0f + 6.0f * (i / 32)}));
  StepFrames(1);
  EXPECT_EQ(nav().agentsInCrowd(), 600u);
  for (NavMeshAgent* a : agents) a->SetDestination(a->transform()->position() + Vector3(0, 0, 4));
  StepFrames(60);
  int arrived = 0;
  for (NavMeshAgent* a : agents)
    if (FlatDistance(a->transform()->position(), a->destination()) <= 1.0f) ++arrived;
  EXPECT_EQ(arrived, 600);
  agents[0]->set_enabled(false);
  EXPECT_EQ(nav().agentsInCrowd(), 599u);
}

TEST_F(NavigationTest, LowerPriorityNumbersGiveWayLess) {
  Walkable({0, -0.5f, 0}, {60, 1, 12});  // a corridor, z within ±5 for the agents
  NavMeshAgent* bold = Agent({-20, 0, 0});
  NavMeshAgent* shy = Agent({20, 0, 0});
  bold->set_avoidancePriority(0);
  shy->set_avoidancePriority(99);
  StepFrames(1);
  bold->SetDestination({20, 0, 0});
  shy->SetDestination({-20, 0, 0});
  float bold_off = 0.0f, shy_off = 0.0f;
  for (int i = 0; i < 300; ++i) {
    StepFrames(1);
    bold_off = std::max(bold_off, std::fabs(bold->transform()->position().z));
    shy_off = std::max(shy_off, std::fabs(shy->transform()->position().z));
  }
  EXPECT_LE(FlatDistance(bold->transform()->position(), {20, 0, 0}), 1.0f);
  EXPECT_LE(FlatDistance(shy->transform()->position(), {-20, 0, 0}), 1.0f);
  EXPECT_GT(shy_off, 2.0f * bold_off) << "bold " << bold_off << " shy " << shy_off;
}

TEST_F(NavigationTest, OversizedSourceIsLeftOutWithAWarning) {
  LogCapture log;
  Walkable({0, -0.5f, 0}, {10, 1, 10});
  Walkable({0, -50, 0}, {5000, 1, 5000});  // a sea plane marked walkable by mistake
  StepFrames(2);
  EXPECT_TRUE(log.Contains("navigation source 'ground' spans"));
  EXPECT_EQ(nav().tileCount(), 1u);
  EXPECT_EQ(log.lines().size(), 1u);  // once, not every frame
}

// Small tiles, so that tests can fill or rebuild thousands of them cheaply.
NavMeshBuildSettings SmallTiles(NavMeshBuildSettings s, float tileSize) {
  s.tileSize = tileSize;
  s.agentRadius = std::min(tileSize / 4.0f, 0.5f);
  s.tileOrigin = Vector3::zero();
  return s;
}

TEST_F(NavigationTest, TilesPastTheMeshsRoomAreLoggedNotDroppedSilently) {
  nav().set_buildSettings(SmallTiles(nav().buildSettings(), 1.0f));
  LogCapture log;
  // 24 boxes of about 28 × 28 walkable tiles each: more than the mesh holds.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 4; ++j) Walkable({40.0f * i + 14, -0.5f, 40.0f * j + 14}, {28, 1, 28});
  StepFrames(1);
  EXPECT_EQ(nav().tilesBuilt(), nav().tileBudget());  // a frame's share at a time
  EXPECT_GT(nav().tilesPending(), 16384u);
  while (nav().tilesPending() > 0) StepFrames(1);
  EXPECT_EQ(nav().tileCount(), 16384u);
  EXPECT_TRUE(log.Contains("navigation mesh is full (16384 tiles): ")) << log.lines().size();
  EXPECT_EQ(log.lines().size(), 1u);  // one line for the rebuild, not one per tile or frame
}

// A polygon reference names its tile's build: after a thousand rebuilds of the tile, a
// reference taken before still reads as stale and a fresh lookup gives a new one.
TEST_F(NavigationTest, ReferencesIntoARebuiltTileStayStaleOverThousandsOfRebuilds) {
  nav().set_buildSettings(SmallTiles(nav().buildSettings(), 20.0f));
  GameObject* ground = Walkable({10, -0.5f, 10}, {10, 1, 10});  // tile (0, 0) with its border
  StepFrames(1);
  const dtNavMesh* mesh = nav().detourNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  ASSERT_TRUE(dtStatusSucceed(query->init(mesh, 64)));
  auto poly_at_centre = [&] {
    const float centre[3] = {10, 0, 10}, extents[3] = {1, 1, 1};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(centre, extents, &filter, &ref, nearest);
    return ref;
  };
  const dtPolyRef before = poly_at_centre();
  ASSERT_NE(before, 0u);
  const int64_t built = nav().tilesBuilt();
  for (int i = 1; i <= 1023; ++i) {  // nudged up and down: its one tile is rebuilt each frame
    ground->transform()->set_position({10, i % 2 ? -0.49f : -0.5f, 10});
    StepFrames(1);
  }
  EXPECT_EQ(nav().tilesBuilt() - built, 1023);
  EXPECT_FALSE(mesh->isValidPolyRef(before));
  const dtPolyRef after = poly_at_centre();
  EXPECT_TRUE(mesh->isValidPolyRef(after));
  EXPECT_NE(after, before);
  dtFreeNavMeshQuery(query);
}

// Each move rebuilds the tiles the source left as well as those it reached.
TEST_F(NavigationTest, MovedSourceLeavesNoWalkableGroundBehind) {
  GameObject* pad = Walkable({0, -0.5f, 0}, {10, 1, 10});
  StepFrames(1);
  const Vector3 places[] = {{100, -0.5f, 0}, {100, -0.5f, 100}, {0, -0.5f, 0}};
  Vector3 before{0, -0.5f, 0};
  for (Vector3 at : places) {
    SCOPED_TRACE(at.ToString());
    pad->transform()->set_position(at);
    StepFrames(1);
    EXPECT_TRUE(OnMesh(at + Vector3(0, 0.5f, 0)));
    EXPECT_FALSE(OnMesh(before + Vector3(0, 0.5f, 0)));
    EXPECT_EQ(nav().tileCount(), 1u);
    before = at;
  }
}

// Agents of equal priority both steer around each other, each as much as the other.
TEST_F(NavigationTest, AgentsOfEqualPriorityBothGiveWay) {
  Walkable({0, -0.5f, 0}, {60, 1, 12});
  NavMeshAgent* left = Agent({-20, 0, 0});
  NavMeshAgent* right = Agent({20, 0, 0});
  StepFrames(1);
  left->SetDestination({20, 0, 0});
  right->SetDestination({-20, 0, 0});
  float left_off = 0.0f, right_off = 0.0f, closest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    StepFrames(1);
    left_off = std::max(left_off, std::fabs(left->transform()->position().z));
    right_off = std::max(right_off, std::fabs(right->transform()->position().z));
    closest = std::min(closest, FlatDistance(left->transform()->position(),
                                             right->transform()->position()));
  }
  EXPECT_LE(FlatDistance(left->transform()->position(), {20, 0, 0}), 1.0f);
  EXPECT_LE(FlatDistance(right->transform()->position(), {-20, 0, 0}), 1.0f);
  // Steering around keeps them apart; without it they would only be pushed apart on touching
  // (centres 2 radii apart, about a unit off their line).
  EXPECT_GT(closest, 2.08f);
  EXPECT_GT(left_off, 1.13f) << "right " << right_off;
  EXPECT_GT(right_off, 1.13f) << "left " << left_off;
}

TEST_F(NavigationTest, AgentStopsAtItsStoppingDistance) {
  TwoJoinedBoxes();
  NavMeshAgent* agent = Agent({5, 0, 10});
  agent->stoppingDistance = 6.0f;
  StepFrames(1);
  agent->SetDestination({35, 0, 10});
  StepFrames(240);
  const float left = FlatDistance(agent->transform()->position(), {35, 0, 10});
  EXPECT_GE(left, 4.0f);  // it brakes from the point it reached the distance
  EXPECT_LE(left, 6.0f);
  EXPECT_FALSE(agent->hasPath());
  StepFrames(60);  // and stays there
  EXPECT_NEAR(FlatDistance(agent->transform()->position(), {35, 0, 10}), left, 0.3f);
}

// A crowd wholly at rest stands exactly where it stopped, frame after frame; a new destination
// wakes it, and the one walking steers round those still standing.
TEST_F(NavigationTest, CrowdAtRestStaysPutUntilADestinationWakesIt) {
  Walkable({0, -0.5f, 0}, {60, 1, 12});
  NavMeshAgent* walker = Agent({-20, 0, 0});
  NavMeshAgent* stander = Agent({0, 0, 0});
  StepFrames(1);
  walker->SetDestination({-15, 0, 0});
  StepFrames(120);
  ASSERT_FALSE(walker->hasPath());
  const Vector3 walker_at = walker->transform()->position();
  const Vector3 stander_at = stander->transform()->position();
  const Quaternion facing = walker->transform()->rotation();
  StepFrames(60);
  EXPECT_TRUE(walker->transform()->position().Equals(walker_at));
  EXPECT_TRUE(stander->transform()->position().Equals(stander_at));
  const Quaternion facing_now = walker->transform()->rotation();
  EXPECT_EQ(std::memcmp(&facing, &facing_now, sizeof facing), 0);
  EXPECT_TRUE(walker->velocity().Equals(Vector3::zero()));

  walker->SetDestination({20, 0, 0});  // through where the other stands
  float closest = 1e9f;
  for (int i = 0; i < 300; ++i) {
    StepFrames(1);
    closest = std::min(closest, FlatDistance(walker->transform()->position(), stander_at));
  }
  EXPECT_LE(FlatDistance(walker->transform()->position(), {20, 0, 0}), 1.0f);
  EXPECT_GT(closest, 1.5f);  // radius 1 each: it went round, not through
  EXPECT_LT(FlatDistance(stander->transform()->position(), stander_at), 1.0f);
}

// The crowd's facing of a walking agent is the look rotation along its way, every way round,
// straight back and on the axes included.
TEST(FacingAlong, IsTheLookRotationAlongALevelDirection) {
  const Vector3 ways[] = {{0, 0, 1},     {1, 0, 0},       {0, 0, -1},  {-1, 0, 0},
                          {3, 0, 4},     {-0.2f, 0, 5},   {0.001f, 0, -1}, {-7, 0, -0.01f},
                          {-1e-4f, 0, -2}, {0.6f, 0.3f, -0.8f}};
  for (const Vector3 way : ways) {
    SCOPED_TRACE(way.ToString());
    const Quaternion facing = nav::FacingAlong(way);
    const Vector3 flat = Vector3(way.x, 0, way.z).normalized();
    EXPECT_LT(Quaternion::Angle(facing, Quaternion::LookRotation(flat)), 0.02f);
    EXPECT_NEAR(Quaternion::Dot(facing, facing), 1.0f, 1e-6f);
    EXPECT_GE(facing.w, 0.0f);
    const Vector3 ahead = facing * Vector3::forward();
    EXPECT_NEAR(ahead.x, flat.x, 1e-3f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-6f);
    EXPECT_NEAR(ahead.z, flat.z, 1e-3f);
  }
}

// The crowd's turn is TurnToward's: part way when the step is short of the turn, all the way
// when it is not, one step after another with different lengths.
TEST(FacingTurn, TurnsAsTurnTowardDoes) {
  const Quaternion north = Quaternion::identity();
  const Quaternion tilted = Quaternion::Euler(20, 30, 0);
  struct Case {
    Quaternion from, to;
    float max_degrees;
  };
  const Case cases[] = {
      {north, Quaternion::Euler(0, 3, 0), 6.0f},       // fits: ends facing it
      {north, Quaternion::Euler(0, 5.99f, 0), 6.0f},   // just fits
      {north, Quaternion::Euler(0, 6.01f, 0), 6.0f},   // just short
      {north, Quaternion::Euler(0, 9, 0), 6.0f},       // two thirds of it
      {north, Quaternion::Euler(0, 90, 0), 6.0f},      // a step of a quarter turn
      {north, Quaternion::Euler(0, -170, 0), 6.0f},    // the other way round
      {north, Quaternion::Euler(0, 179, 0), 360.0f},   // one long step
      {tilted, Quaternion::Euler(0, 40, 0), 6.0f},     // from a pitched rotation
      {tilted, Quaternion::Euler(0, 40, 0), 50.0f},
      {Quaternion(0, -0.38268f, 0, -0.92388f), Quaternion::Euler(0, 40, 0), 20.0f},  // -q side
      {north, Quaternion::Euler(0, 1e-4f, 0), 6.0f},   // facing it already
      {north, Quaternion::Euler(0, 30, 0), 0.0f},      // no turn at all
      {north, Quaternion::Euler(0, 30, 0), -6.0f},     // a negative step turns away
  };
  nav::FacingTurn turn;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max_degrees);
    const Quaternion mine = turn(c.from, c.to, c.max_degrees);
    const Quaternion theirs = Quaternion::TurnToward(c.from, c.to, c.max_degrees);
    EXPECT_LT(Quaternion::Angle(mine, theirs), 0.01f);
    EXPECT_GE(Quaternion::Dot(mine, theirs), 0.0f);  // the same side, not only the same turn
  }
}

// A walking agent turns toward its way at its angular speed and then faces along it.
TEST_F(NavigationTest, WalkingAgentTurnsToFaceItsWay) {
  TwoJoinedBoxes();
  NavMeshAgent* agent = Agent({35, 0, 10});
  agent->angularSpeed = 90.0f;
  StepFrames(1);
  agent->SetDestination({5, 0, 10});  // due west, a quarter turn from facing north
  StepFrames(2);
  float turned = 0.0f;
  Quaternion last = agent->transform()->rotation();
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    const Quaternion now = agent->transform()->rotation();
    turned = std::max(turned, Quaternion::Angle(last, now));
    last = now;
  }
  EXPECT_LE(turned, 90.0f / 60.0f + 0.01f);  // never faster than its angular speed
  const Vector3 ahead = agent->transform()->forward();
  EXPECT_NEAR(ahead.x, -1.0f, 0.01f);
  EXPECT_NEAR(ahead.z, 0.0f, 0.1f);
}

// Game code that moves an agent in the crowd puts it there: the crowd goes on from the new
// place instead of pulling the object back to where it had it.
TEST_F(NavigationTest, AgentMovedByGameCodeWalksOnFromItsNewPlace) {
  TwoJoinedBoxes();
  NavMeshAgent* agent = Agent({5, 0, 10});
  StepFrames(1);
  agent->SetDestination({38, 0, 10});
  StepFrames(10);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->transform()->set_position({25, 0, 5});
  StepFrames(1);
  EXPECT_LT(FlatDistance(agent->transform()->position(), {25, 0, 5}), 0.5f);
  EXPECT_LT(FlatDistance(agent->nextPosition(), {25, 0, 5}), 0.5f);
  EXPECT_TRUE(agent->isOnNavMesh());
  StepFrames(300);
  EXPECT_LE(FlatDistance(agent->transform()->position(), {38, 0, 10}), 1.0f);
}

// Sources tell of their own changes: a frame in which none changed builds nothing, and a
// collider that changes shape or goes is seen without its object moving.
TEST_F(NavigationTest, OnlyChangesRebuildTiles) {
  GameObject* pad = Walkable({0, -0.5f, 0}, {10, 1, 10});
  StepFrames(1);
  const int64_t built = nav().tilesBuilt();
  StepFrames(30);
  EXPECT_EQ(nav().tilesBuilt(), built);
  pad->GetComponent<BoxCollider>()->set_size({30, 1, 10});
  StepFrames(1);
  EXPECT_GT(nav().tilesBuilt(), built);
  EXPECT_TRUE(OnMesh({12, 0, 0}));
  DestroyNow(pad->GetComponent<BoxCollider>());
  StepFrames(1);
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  // A source under a parent that moves follows it.
  GameObject* parent = GameObject::Create("ride");
  Walkable({100, -0.5f, 0}, {10, 1, 10})->transform()->SetParent(parent->transform());
  StepFrames(1);
  EXPECT_TRUE(OnMesh({100, 0, 0}));
  parent->transform()->set_position({0, 0, 100});
  StepFrames(1);
  EXPECT_FALSE(OnMesh({100, 0, 0}));
  EXPECT_TRUE(OnMesh({100, 0, 100}));
}

// A frame builds its budget of tiles, nearest the middle of the change first; the rest follow
// in the next frames. The tiles come out the same whatever the number of threads.
TEST_F(NavigationTest, TileBudgetSpreadsABigChangeAndThreadsDoNotChangeTheMesh) {
  auto park = [](Runtime& rt, int threads) {
    NavigationSystem& n = rt.system<NavigationSystem>();
    n.set_buildThreads(threads);
    n.set_tileBudget(10);
    for (int x = 0; x < 7; ++x)
      for (int z = 0; z < 7; ++z) {
        GameObject* go = GameObject::Create("cell");
        go->transform()->set_position({50.0f * x, -0.5f, 50.0f * z});
        go->transform()->set_rotation(Quaternion::Euler(0, 7.0f * (x + z), 0));
        go->AddComponent<BoxCollider>()->set_size({45, 1, 45});
        go->AddComponent<NavMeshSource>();
      }
    return &n;
  };
  NavigationSystem* one = park(runtime, 1);
  StepFrames(1);
  EXPECT_EQ(one->tilesBuilt(), 10);
  NavMeshPoint hit;
  EXPECT_TRUE(one->SamplePosition({150, 0, 150}, 1.0f, NavMesh::kAnyArea, hit));  // the middle
  EXPECT_FALSE(one->SamplePosition({0, 0, 0}, 1.0f, NavMesh::kAnyArea, hit));     // a corner
  while (one->tilesPending() > 0) StepFrames(1);
  EXPECT_TRUE(one->SamplePosition({0, 0, 0}, 1.0f, NavMesh::kAnyArea, hit));

  Runtime other;
  NavigationSystem* four = park(other, 4);
  do other.Step(kFrame);
  while (four->tilesPending() > 0);
  EXPECT_EQ(four->buildThreads(), 4);
  const dtNavMesh* a = one->detourNavMesh();
  const dtNavMesh* b = four->detourNavMesh();
  int compared = 0;
  for (int x = -1; x <= 7; ++x)
    for (int z = -1; z <= 7; ++z) {
      const dtMeshTile* ta = a->getTileAt(x, z, 0);
      const dtMeshTile* tb = b->getTileAt(x, z, 0);
      ASSERT_EQ(ta != nullptr, tb != nullptr) << x << ", " << z;
      if (!ta) continue;
      ASSERT_EQ(ta->dataSize, tb->dataSize) << x << ", " << z;
      EXPECT_EQ(std::memcmp(ta->data, tb->data, static_cast<size_t>(ta->dataSize)), 0)
          << x << ", " << z;
      ++compared;
    }
  EXPECT_GE(compared, 49);
}

// The crowd grows in place: agents walking when it outgrows its size keep their paths.
TEST_F(NavigationTest, GrowingTheCrowdKeepsEveryonesPath) {
  Walkable({0, -0.5f, 0}, {200, 1, 200});
  StepFrames(1);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 200; ++i) {
    agents.push_back(Agent({-95.0f + 6.0f * (i % 32), 0, -95.0f + 6.0f * (i / 32)}));
    agents.back()->SetDestination(agents.back()->transform()->position() + Vector3(0, 0, 60));
  }
  StepFrames(5);
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->hasPath());
  const Vector3 before = agents[0]->velocity();
  for (int i = 0; i < 200; ++i) Agent({-95.0f + 6.0f * (i % 32), 0, 60.0f + 5.0f * (i / 32)});
  StepFrames(1);  // past 256: the crowd grows
  EXPECT_EQ(nav().agentsInCrowd(), 400u);
  for (NavMeshAgent* a : agents) {
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
  }
  EXPECT_GT(Vector3::Dot(agents[0]->velocity(), before), 0.5f * before.squaredLength());
}

}  // namespace
}  // namespace fg::testing
