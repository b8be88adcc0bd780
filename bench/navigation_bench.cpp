// Navigation costs: building the mesh and rebuilding it when one park cell opens, beside bare
// Recast/Detour building the same tiles, and one crowd update against the number of walking
// agents, beside a bare Detour crowd doing the same work.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <memory>
#include <random>

#include "bare_navmesh.h"
#include "fairground.h"
#include "runtime/navigation/crowd_config.h"

namespace {

// A park of n × n 50-unit cells, each a walkable block at the map's height.
std::vector<fg::NavMeshSource*> BuildPark(int n) {
  std::vector<fg::NavMeshSource*> cells;
  for (int x = 0; x < n; ++x)
    for (int z = 0; z < n; ++z) {
      fg::GameObject* block = fg::GameObject::Create("pathCube");
      block->transform()->set_position({50.0f * x, 9.6f, 50.0f * z});
      block->AddComponent<fg::BoxCollider>()->set_size({50, 0.8f, 50});
      cells.push_back(block->AddComponent<fg::NavMeshSource>());
    }
  return cells;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The whole 20 × 20 park, built once at level start; beside it, bare Recast/Detour building
// the same tiles from the same boxes.
void BM_BuildWholePark(benchmark::State& state) {
  double ours = 0, bare = 0;
  for (auto _ : state) {
    fg::Runtime runtime;
    BuildPark(20);
    fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
    const auto t0 = Clock::now();
    nav.RebuildChangedTiles();
    const double took = Seconds(Clock::now() - t0);
    state.SetIterationTime(took);
    ours += took;
    state.counters["tiles"] = static_cast<double>(nav.tileCount());
    fg::bench::BareNavMesh mesh(nav.buildSettings());
    const auto boxes = fg::bench::BareNavMesh::SourceBoxes(runtime);
    const auto t1 = Clock::now();
    mesh.BuildAll(boxes);
    bare += Seconds(Clock::now() - t1);
  }
  state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_BuildWholePark)->Unit(benchmark::kMillisecond)->UseManualTime();

// Unloading N sources at once (a scene's decorations going): each leaves the system's list.
// The mesh is not built, so only the bookkeeping is timed.
void BM_UnloadSources(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::unique_ptr<fg::Runtime> runtime;
  for (auto _ : state) {
    state.PauseTiming();
    runtime.reset();
    runtime = std::make_unique<fg::Runtime>();
    runtime->system<fg::NavigationSystem>();
    fg::GameObject* root = fg::GameObject::Create("decorations");
    for (int i = 0; i < count; ++i) {
      fg::GameObject* block = fg::GameObject::Create("bush", root->transform());
      block->transform()->set_position({2.0f * (i % 400), 10.0f, 2.0f * (i / 400)});
      block->AddComponent<fg::BoxCollider>()->set_size({1, 1, 1});
      block->AddComponent<fg::NavMeshSource>();
    }
    state.ResumeTiming();
    fg::DestroyImmediate(root);
  }
  state.counters["sources"] = count;
}
BENCHMARK(BM_UnloadSources)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One cell of the 20 × 20 park closes or opens: its tile and the eight around it are rebuilt;
// beside it, bare Recast/Detour replacing the same nine tiles.
void BM_OneCellRebuild(benchmark::State& state) {
  fg::Runtime runtime;
  std::vector<fg::NavMeshSource*> cells = BuildPark(20);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.RebuildChangedTiles();
  fg::NavMeshSource* cell = cells[10 * 20 + 10];
  const fg::Vector3 where = cell->transform()->position();
  fg::bench::BareNavMesh mesh(nav.buildSettings());
  mesh.BuildAll(fg::bench::BareNavMesh::SourceBoxes(runtime));
  const int64_t before = nav.tilesBuilt();
  double ours = 0, bare = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    cell->set_enabled(!cell->enabled());
    nav.RebuildChangedTiles();
    const double took = Seconds(Clock::now() - t0);
    state.SetIterationTime(took);
    ours += took;
    const auto boxes = fg::bench::BareNavMesh::SourceBoxes(runtime);
    const auto t1 = Clock::now();
    mesh.RebuildAround(boxes, where);
    bare += Seconds(Clock::now() - t1);
  }
  state.counters["tiles_per_rebuild"] =
      static_cast<double>(nav.tilesBuilt() - before) / state.iterations();
  state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / bare;
}
BENCHMARK(BM_OneCellRebuild)->Unit(benchmark::kMillisecond)->UseManualTime();

// One tile alone, built on the calling thread: a cell rebuild on a single core costs nine.
void BM_OneTileBuild(benchmark::State& state) {
  fg::Runtime runtime;
  BuildPark(3);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.RebuildChangedTiles();
  fg::GameObject* nudge = fg::GameObject::Create("pebble");
  nudge->transform()->set_position({50, 10.2f, 50});
  nudge->AddComponent<fg::BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
  fg::NavMeshSource* pebble = nudge->AddComponent<fg::NavMeshSource>();
  for (auto _ : state) {  // a small box inside the middle tile touches only that tile
    pebble->set_enabled(!pebble->enabled());
    nav.RebuildChangedTiles();
  }
}
BENCHMARK(BM_OneTileBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

// One crowd frame of agents walking between random points of a 4 × 4-cell square, each picking a
// new point on arrival: through the navigation system (agents on objects) and, in the same run
// and frame by frame alternately, on a bare Detour crowd set up the same way on the same mesh.
constexpr float kFrame = 1.0f / 60.0f;
struct Walk {
  std::mt19937 rng{42};
  std::uniform_real_distribution<float> xz{-20.0f, 170.0f};
  fg::Vector3 Next() { return {xz(rng), 10.0f, xz(rng)}; }
};
bool Arrived(fg::Vector3 pos, fg::Vector3 goal) {
  const float dx = pos.x - goal.x, dz = pos.z - goal.z;
  return dx * dx + dz * dz <= 1.0f;
}

struct WrappedCrowd {
  fg::NavigationSystem& nav;
  Walk walk;
  std::vector<fg::NavMeshAgent*> agents;
  std::vector<fg::Vector3> goals;
  WrappedCrowd(fg::NavigationSystem& n, int count) : nav(n) {
    for (int i = 0; i < count; ++i) {
      fg::GameObject* go = fg::GameObject::Create("visitor");
      go->transform()->set_position(walk.Next());
      agents.push_back(go->AddComponent<fg::NavMeshAgent>());
    }
    nav.UpdateCrowd(kFrame);  // joins the crowd
    for (fg::NavMeshAgent* a : agents) {
      goals.push_back(walk.Next());
      a->SetDestination(goals.back());
    }
  }
  void Frame() {
    nav.UpdateCrowd(kFrame);
    for (size_t i = 0; i < agents.size(); ++i)
      if (Arrived(agents[i]->nextPosition(), goals[i])) {
        goals[i] = walk.Next();
        agents[i]->SetDestination(goals[i]);
      }
  }
};

struct BareCrowd {
  dtCrowd* crowd = dtAllocCrowd();
  Walk walk;
  std::vector<fg::Vector3> goals;
  dtCrowdAgentParams params;
  BareCrowd(fg::NavigationSystem& nav, int count) : goals(count) {
    const fg::AvoidanceQuality quality = nav.avoidanceQuality();
    crowd->init(count, nav.buildSettings().agentRadius, nav.detourNavMesh());
    fg::nav::ConfigureAvoidance(*crowd, quality);
    params = fg::nav::AgentParams(1.0f, 3.0f, 10.0f, 40.0f, quality, true);
    for (int i = 0; i < count; ++i) {
      const fg::Vector3 s = walk.Next();
      const float p[3] = {s.x, s.y, s.z};
      crowd->addAgent(p, &params);
    }
    crowd->update(kFrame, nullptr);
    for (int i = 0; i < count; ++i) Request(i);
  }
  ~BareCrowd() { dtFreeCrowd(crowd); }
  void Request(int i) {
    goals[i] = walk.Next();
    const float p[3] = {goals[i].x, goals[i].y, goals[i].z};
    const float extents[3] = {5, 20, 5};
    dtPolyRef ref = 0;
    float nearest[3];
    crowd->getNavMeshQuery()->findNearestPoly(p, extents, crowd->getFilter(0), &ref, nearest);
    crowd->requestMoveTarget(i, ref, nearest);
  }
  void Frame() {
    crowd->update(kFrame, nullptr);
    for (int i = 0; i < static_cast<int>(goals.size()); ++i) {
      const float* p = crowd->getAgent(i)->npos;
      if (Arrived({p[0], p[1], p[2]}, goals[i])) Request(i);
    }
  }
};

void BM_CrowdFrame(benchmark::State& state) {
  fg::Runtime runtime;
  BuildPark(4);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.set_avoidanceQuality(static_cast<fg::AvoidanceQuality>(state.range(1)));
  nav.RebuildChangedTiles();
  const auto count = static_cast<int>(state.range(0));
  WrappedCrowd wrapped(nav, count);
  BareCrowd bare(nav, count);
  for (int i = 0; i < 60; ++i) {  // paths found, everyone under way
    wrapped.Frame();
    bare.Frame();
  }
  Clock::duration wrapped_time{}, bare_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    wrapped.Frame();
    const auto t1 = Clock::now();
    bare.Frame();
    wrapped_time += t1 - t0;
    bare_time += Clock::now() - t1;
  }
  const double w = std::chrono::duration<double, std::milli>(wrapped_time).count();
  const double b = std::chrono::duration<double, std::milli>(bare_time).count();
  state.counters["wrapper_ms"] = benchmark::Counter(w, benchmark::Counter::kAvgIterations);
  state.counters["bare_ms"] = benchmark::Counter(b, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = w / b;
  state.counters["agents"] = static_cast<double>(nav.agentsInCrowd());
}
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"agents", "quality"})
    ->Args({100, 2})
    ->Args({500, 2})
    ->Args({1000, 2})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 3})
    ->Args({1000, 4})
    ->Unit(benchmark::kMillisecond);

}  // namespace
