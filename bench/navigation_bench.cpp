// Navigation costs: building the mesh and rebuilding it when one park cell opens, beside bare
// Recast/Detour building the same tiles, and one crowd update against the number of walking
// agents, beside a bare Detour crowd doing the same work.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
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

// The whole 20 × 20 park, built at level start: all of it in one go (budget 0: no limit) or a
// frame's budget of tiles at a time over as many frames as that takes ("frames",
// "worst_frame_ms"); beside it, bare Recast/Detour building the same tiles from the same boxes.
void BM_BuildWholePark(benchmark::State& state) {
  const auto budget = static_cast<int32_t>(state.range(0));
  double ours = 0, bare = 0, frames = 0, worst = 0;
  for (auto _ : state) {
    fg::Runtime runtime;
    BuildPark(20);
    fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
    nav.set_tileBudget(budget > 0 ? budget : 1 << 20);
    double took = 0;
    do {
      const auto t0 = Clock::now();
      nav.RebuildChangedTiles();
      const double frame = Seconds(Clock::now() - t0);
      worst = std::max(worst, frame * 1e3);
      took += frame;
      ++frames;
    } while (nav.tilesPending() > 0);
    state.SetIterationTime(took);
    ours += took;
    state.counters["tiles"] = static_cast<double>(nav.tileCount());
    state.counters["threads"] = nav.buildThreads();
    fg::bench::BareNavMesh mesh(nav.buildSettings());
    const auto boxes = fg::bench::BareNavMesh::SourceBoxes(runtime);
    const auto t1 = Clock::now();
    mesh.BuildAll(boxes);
    bare += Seconds(Clock::now() - t1);
  }
  state.counters["bare_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / bare;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_BuildWholePark)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond)->UseManualTime();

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
    fg::DestroyNow(root);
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
  nav.set_tileBudget(1 << 20);
  nav.RebuildChangedTiles();
  nav.set_tileBudget(64);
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

// Agents walking between random points of a 4 × 4-cell square, each picking a new point on
// arrival.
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

// A bare Detour crowd on the same mesh: with our avoidance and agent settings, fixed, or as the
// library sets a crowd up by itself (dtCrowd::init's avoidance, every update flag, 12 radii).
struct BareCrowd {
  dtCrowd* crowd = dtAllocCrowd();
  Walk walk;
  std::vector<fg::Vector3> goals;
  dtCrowdAgentParams params;
  BareCrowd(fg::NavigationSystem& nav, int count, bool libraryDefaults) : goals(count) {
    const fg::AvoidanceQuality quality = nav.avoidanceQuality();
    crowd->init(count, nav.buildSettings().agentRadius, nav.detourNavMesh());
    if (!libraryDefaults) fg::nav::ConfigureAvoidance(*crowd, quality);
    params = libraryDefaults
                 ? fg::nav::LibraryDefaultParams(1.0f, 3.0f, 10.0f, 40.0f)
                 : fg::nav::AgentParams(1.0f, 3.0f, 10.0f, 40.0f, quality, true, nav.crowdTuning());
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

// The crowd's choices one at a time: what each saves is the shipped figure against the one
// with that choice undone.
fg::CrowdTuning Variant(int64_t v) {
  fg::CrowdTuning t;
  switch (v) {
    case 1: return fg::CrowdTuning::FullQuality();
    case 2: t.queryRangeRadii = 12.0f; break;
    case 3: t.shortcutEveryFrames = 1; break;
    case 4: t.avoidOnlyNearOthers = false; break;
    case 5: t.sampleEveryFrames = 2; break;
    default: break;
  }
  return t;
}

// One crowd frame through the navigation system with the variant's tuning and, in the same run
// and frame by frame in turn, bare crowds with our settings and with the library's.
void BM_CrowdFrame(benchmark::State& state) {
  fg::Runtime runtime;
  BuildPark(4);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.set_crowdTuning(Variant(state.range(1)));
  nav.RebuildChangedTiles();
  const auto count = static_cast<int>(state.range(0));
  WrappedCrowd wrapped(nav, count);
  BareCrowd ours(nav, count, false), library(nav, count, true);
  for (int i = 0; i < 60; ++i) {  // paths found, everyone under way
    wrapped.Frame();
    ours.Frame();
    library.Frame();
  }
  Clock::duration wrapped_time{}, ours_time{}, library_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    wrapped.Frame();
    const auto t1 = Clock::now();
    ours.Frame();
    const auto t2 = Clock::now();
    library.Frame();
    wrapped_time += t1 - t0;
    ours_time += t2 - t1;
    library_time += Clock::now() - t2;
  }
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  const double w = ms(wrapped_time), o = ms(ours_time), l = ms(library_time);
  state.counters["wrapper_ms"] = benchmark::Counter(w, benchmark::Counter::kAvgIterations);
  state.counters["bare_ms"] = benchmark::Counter(o, benchmark::Counter::kAvgIterations);
  state.counters["library_ms"] = benchmark::Counter(l, benchmark::Counter::kAvgIterations);
  state.counters["vs_bare_ours"] = w / o;
  state.counters["vs_bare_library"] = w / l;
  state.counters["agents"] = static_cast<double>(nav.agentsInCrowd());
}
// Variant: 0 shipped, 1 full quality, 2 query range 12 radii, 3 path shortcut every frame,
// 4 avoidance also when alone, 5 a new velocity sampled every other frame.
BENCHMARK(BM_CrowdFrame)
    ->ArgNames({"agents", "variant"})
    ->Args({100, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({1000, 3})
    ->Args({1000, 4})
    ->Args({1000, 5})
    ->Unit(benchmark::kMillisecond);

// A crowd wholly at rest (every agent standing as an obstacle to the others): one frame through
// the navigation system, beside a bare Detour crowd of as many agents set aside as ours are at
// rest (out of the walking state), whose update still files every one of them in its grid.
void BM_CrowdAtRest(benchmark::State& state) {
  fg::Runtime runtime;
  BuildPark(4);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.RebuildChangedTiles();
  const auto count = static_cast<int>(state.range(0));
  Walk walk;
  std::vector<fg::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    fg::GameObject* go = fg::GameObject::Create("visitor");
    go->transform()->set_position(walk.Next());
    agents.push_back(go->AddComponent<fg::NavMeshAgent>());
  }
  for (int i = 0; i < 10; ++i) nav.UpdateCrowd(kFrame);  // joined, then at rest
  dtCrowd* bare = dtAllocCrowd();
  bare->init(count, nav.buildSettings().agentRadius, nav.detourNavMesh());
  fg::nav::ConfigureAvoidance(*bare, nav.avoidanceQuality());
  const dtCrowdAgentParams params = fg::nav::AgentParams(
      1.0f, 3.0f, 10.0f, 40.0f, nav.avoidanceQuality(), true, nav.crowdTuning());
  for (fg::NavMeshAgent* a : agents) {
    const fg::Vector3 at = a->nextPosition();
    const float p[3] = {at.x, at.y, at.z};
    bare->getEditableAgent(bare->addAgent(p, &params))->state = DT_CROWDAGENT_STATE_INVALID;
  }
  bare->update(kFrame, nullptr);
  Clock::duration ours{}, bare_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    nav.UpdateCrowd(kFrame);
    const auto t1 = Clock::now();
    bare->update(kFrame, nullptr);
    ours += t1 - t0;
    bare_time += Clock::now() - t1;
  }
  dtFreeCrowd(bare);
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  state.counters["wrapper_ms"] = benchmark::Counter(ms(ours), benchmark::Counter::kAvgIterations);
  state.counters["bare_ms"] = benchmark::Counter(ms(bare_time), benchmark::Counter::kAvgIterations);
  state.counters["vs_bare"] = ms(ours) / ms(bare_time);
  state.counters["agents"] = static_cast<double>(nav.agentsInCrowd());
}
BENCHMARK(BM_CrowdAtRest)->ArgName("agents")->Arg(100)->Arg(1000);

// A thousand agents on the 20 × 20 park all given a new destination across it in one frame:
// frames until the last has its whole path, and the dearest frame meanwhile, through the
// navigation system and on a bare crowd (whose own queue plans a hundred search steps a frame).
void BM_PathBurst(benchmark::State& state) {
  fg::Runtime runtime;
  BuildPark(20);
  fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
  nav.set_tileBudget(1 << 20);
  nav.RebuildChangedTiles();
  constexpr int kAgents = 1000;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> xz(0.0f, 950.0f);
  std::vector<fg::NavMeshAgent*> agents;
  std::vector<fg::Vector3> starts;
  for (int i = 0; i < kAgents; ++i) {
    fg::GameObject* go = fg::GameObject::Create("visitor");
    starts.push_back({xz(rng), 10.0f, xz(rng)});
    go->transform()->set_position(starts.back());
    agents.push_back(go->AddComponent<fg::NavMeshAgent>());
  }
  nav.UpdateCrowd(kFrame);
  dtCrowd* bare = dtAllocCrowd();
  bare->init(kAgents, 1.0f, nav.detourNavMesh());
  fg::nav::ConfigureAvoidance(*bare, nav.avoidanceQuality());
  const dtCrowdAgentParams params = fg::nav::AgentParams(1.0f, 3.0f, 10.0f, 40.0f,
                                                         nav.avoidanceQuality(), true,
                                                         nav.crowdTuning());
  for (const fg::Vector3& s : starts) {
    const float p[3] = {s.x, s.y, s.z};
    bare->addAgent(p, &params);
  }
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  double ours_frames = 0, ours_worst = 0, bare_frames = 0, bare_worst = 0;
  for (auto _ : state) {
    std::vector<fg::Vector3> goals;
    for (int i = 0; i < kAgents; ++i) goals.push_back({xz(rng), 10.0f, xz(rng)});
    for (int i = 0; i < kAgents; ++i) agents[i]->SetDestination(goals[i]);
    int frames = 0;
    for (; frames < 600; ++frames) {
      const auto t0 = Clock::now();
      nav.UpdateCrowd(kFrame);
      ours_worst = std::max(ours_worst, ms(Clock::now() - t0));
      if (nav.pathsPending() == 0) break;
    }
    ours_frames += frames + 1;
    for (int i = 0; i < kAgents; ++i) {
      const float p[3] = {goals[i].x, goals[i].y, goals[i].z};
      const float extents[3] = {5, 20, 5};
      dtPolyRef ref = 0;
      float nearest[3];
      bare->getNavMeshQuery()->findNearestPoly(p, extents, bare->getFilter(0), &ref, nearest);
      bare->requestMoveTarget(i, ref, nearest);
    }
    frames = 0;
    for (; frames < 6000; ++frames) {
      const auto t0 = Clock::now();
      bare->update(kFrame, nullptr);
      bare_worst = std::max(bare_worst, ms(Clock::now() - t0));
      bool all = true;
      for (int i = 0; i < kAgents && all; ++i) {
        const unsigned char s = bare->getAgent(i)->targetState;
        all = s == DT_CROWDAGENT_TARGET_VALID || s == DT_CROWDAGENT_TARGET_FAILED;
      }
      if (all) break;
    }
    bare_frames += frames + 1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_last_path_s"] = ours_frames / n * kFrame;
  state.counters["worst_frame_ms"] = ours_worst;
  state.counters["bare_last_path_s"] = bare_frames / n * kFrame;
  state.counters["bare_worst_frame_ms"] = bare_worst;
  dtFreeCrowd(bare);
}
BENCHMARK(BM_PathBurst)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
