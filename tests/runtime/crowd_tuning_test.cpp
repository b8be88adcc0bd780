// The crowd's economies against its full care, on a busy park: two groups of visitors cross it
// through the gap of a wall, each to the other group's place. With the park's tuning nobody walks
// through another or into the wall, and they arrive about as soon as with every economy undone.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "runtime_fixture.h"

namespace fg::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 40 * 60;
constexpr int kColumns = 6, kRows = 8;  // per group
constexpr float kSpacing = 3.0f;

struct Wall {
  Vector3 center, size;
};
// Across the middle of the park, open between z = 15 and z = 135.
constexpr Wall kWalls[] = {{{75, 13, -5.0f}, {4, 6, 40}}, {{75, 13, 155.0f}, {4, 6, 40}}};

struct CrowdRun {
  std::vector<float> arrivals;  // seconds, per visitor that arrived
  int visitors = 0;
  float closest = 1e9f;       // nearest two walking visitors came (centres)
  int into_wall = 0;          // visitor positions inside a wall's footprint
  int64_t longest_wait = 0;   // frames a path request waited
};

CrowdRun Cross(const CrowdTuning& tuning) {
  CrowdRun run;
  Runtime runtime;
  NavigationSystem& nav = runtime.system<NavigationSystem>();
  nav.set_crowdTuning(tuning);
  for (int x = 0; x < 4; ++x)
    for (int z = 0; z < 4; ++z) {
      GameObject* cell = GameObject::Create("pathCube");
      cell->transform()->set_position({50.0f * x, 9.6f, 50.0f * z});
      cell->AddComponent<BoxCollider>()->set_size({50, 0.8f, 50});
      cell->AddComponent<NavMeshSource>();
    }
  for (const Wall& w : kWalls) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->set_position(w.center);
    wall->AddComponent<BoxCollider>()->set_size(w.size);
    wall->AddComponent<NavMeshSource>();
  }
  runtime.Step(kFrame);
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  for (int side = 0; side < 2; ++side)
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        const float west = -20.0f + kSpacing * c, east = 170.0f - kSpacing * c;
        const float z = 60.0f + kSpacing * r;
        GameObject* go = GameObject::Create("visitor");
        go->transform()->set_position({side == 0 ? west : east, 10, z});
        auto* a = go->AddComponent<NavMeshAgent>();
        a->set_speed(9.0f);
        a->set_acceleration(30.0f);
        agents.push_back(a);
        goals.push_back({side == 0 ? east : west, 10, z});
      }
  run.visitors = static_cast<int>(agents.size());
  runtime.Step(kFrame);  // into the crowd
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[i]);
  std::vector<bool> arrived(agents.size(), false);
  for (int frame = 1; frame <= kFrames; ++frame) {
    runtime.Step(kFrame);
    std::vector<Vector3> walking;
    for (size_t i = 0; i < agents.size(); ++i) {
      if (arrived[i]) continue;
      const Vector3 p = agents[i]->transform()->position();
      const float dx = p.x - goals[i].x, dz = p.z - goals[i].z;
      if (dx * dx + dz * dz <= 1.0f) {
        arrived[i] = true;
        run.arrivals.push_back(frame * kFrame);
        agents[i]->set_enabled(false);  // off the way, as a visitor at its goal
        continue;
      }
      walking.push_back(p);
      for (const Wall& w : kWalls)
        if (std::fabs(p.x - w.center.x) < w.size.x / 2 && std::fabs(p.z - w.center.z) < w.size.z / 2)
          ++run.into_wall;
    }
    for (size_t i = 0; i < walking.size(); ++i)
      for (size_t j = i + 1; j < walking.size(); ++j)
        run.closest = std::min(run.closest, std::hypot(walking[i].x - walking[j].x,
                                                       walking[i].z - walking[j].z));
    if (run.arrivals.size() == agents.size()) break;
  }
  run.longest_wait = nav.longestPathWait();
  return run;
}

float Mean(const std::vector<float>& v) {
  return v.empty() ? 0.0f : std::accumulate(v.begin(), v.end(), 0.0f) / v.size();
}
float Percentile(std::vector<float> v, float p) {
  if (v.empty()) return 0.0f;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1))];
}

TEST(CrowdTuning, ParkTuningKeepsVisitorsApartAndArrivesAsSoonAsFullCare) {
  const CrowdRun full = Cross(CrowdTuning::FullQuality());
  const CrowdRun park = Cross(CrowdTuning{});
  for (const CrowdRun* run : {&full, &park}) {
    SCOPED_TRACE(run == &full ? "full care" : "park tuning");
    EXPECT_EQ(static_cast<int>(run->arrivals.size()), run->visitors);
    EXPECT_EQ(run->into_wall, 0);
  }
  // Radius 1 each: centres nearer than one radius would have them half through each other.
  EXPECT_GT(park.closest, 1.0f) << "full care came to " << full.closest;
  const float full_mean = Mean(full.arrivals), full_late = Percentile(full.arrivals, 0.9f);
  EXPECT_NEAR(Mean(park.arrivals), full_mean, 0.1f * full_mean);
  EXPECT_NEAR(Percentile(park.arrivals, 0.9f), full_late, 0.1f * full_late);
  EXPECT_LE(park.longest_wait, CrowdTuning{}.maxPathWaitFrames);
}

}  // namespace
}  // namespace fg::testing
