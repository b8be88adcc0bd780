// Visitor costs: queues serving their visitors, and a whole park on level 3 with the gate
// tuned to hold a given number of visitors alive, beside a bare Detour crowd walking as many
// agents on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <memory>
#include <vector>

#include "fairground.h"
#include "runtime/navigation/crowd_config.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

// Asks every queue for its next served visitor each frame, as stands with stock do, and puts
// each served visitor at the back of the same queue again, so the queues stay full.
class QueueDriver : public fg::Component {
 public:
  std::vector<fg::NPCLine*> lines;
  int64_t served = 0;
  void Update() override {
    for (fg::NPCLine* line : lines)
      if (fg::GameObject* v = line->CheckUpdateNextSell()) {
        ++served;
        line->AddToLine(v->GetComponent<fg::NpcAI>());
      }
  }
};

// Ten queues of ten visitors on open ground, each served every 0.5 s: the frame (queues,
// visitors' own routines, the walks the re-spacing starts).
void BM_QueueService(benchmark::State& state) {
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore* previous = fg::PreferenceStore::SetCurrent(store.get());
  {
    fg::Runtime runtime;
    fg::GameObject* ground = fg::GameObject::Create("ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<fg::BoxCollider>()->set_size({200, 1, 200});
    ground->AddComponent<fg::NavMeshSource>();
    auto* driver = fg::GameObject::Create("shops")->AddComponent<QueueDriver>();
    for (int q = 0; q < 10; ++q) {
      fg::GameObject* anchor = fg::GameObject::Create("anchor");
      anchor->transform()->set_position({-90.0f + 20.0f * q, 0, -60});
      anchor->transform()->set_forward(fg::Vector3::forward());
      auto* line = anchor->AddComponent<fg::NPCLine>();
      line->sellTime = 0.5f;
      driver->lines.push_back(line);
    }
    runtime.Step(kFrame);  // the mesh
    for (fg::NPCLine* line : driver->lines)
      for (int i = 0; i < 10; ++i) {
        fg::GameObject* v = fg::GameObject::Create("visitor");
        const fg::Vector3 slot = line->GetPos(i);
        v->transform()->set_position(slot);
        v->AddComponent<fg::NavMeshAgent>();
        auto* ai = v->AddComponent<fg::NpcAI>();
        ai->set_enabled(false);  // the driver moves them, not their own choice of shop
        line->AddToLine(ai);
      }
    for (int i = 0; i < 120; ++i) runtime.Step(kFrame);
    const int64_t before = driver->served;
    for (auto _ : state) runtime.Step(kFrame);
    state.counters["served_per_s"] =
        static_cast<double>(driver->served - before) / (state.iterations() * kFrame);
  }
  fg::PreferenceStore::SetCurrent(previous);
}
BENCHMARK(BM_QueueService)->Unit(benchmark::kMicrosecond);

// Stopwatch marks around the navigation system's crowd step within the frame: systems run
// their hooks in creation order.
struct CrowdClock {
  Clock::time_point start, end;
};
class CrowdStart final : public fg::RuntimeSystem {
 public:
  explicit CrowdStart(fg::Runtime&) {}
  CrowdClock* clock = nullptr;
  void BeforeUpdate(float) override { clock->start = Clock::now(); }
};
class CrowdEnd final : public fg::RuntimeSystem {
 public:
  explicit CrowdEnd(fg::Runtime&) {}
  CrowdClock* clock = nullptr;
  void BeforeUpdate(float) override { clock->end = Clock::now(); }
};

// Where the park's agents in the crowd are and where the walking ones go, at one moment (an
// agent at rest has no goal).
struct Walkers {
  std::vector<fg::Vector3> from, to;
  std::vector<bool> walks;
};
Walkers SnapshotWalkers(fg::Runtime& runtime) {
  Walkers w;
  for (fg::NavMeshAgent* a : runtime.FindObjectsOfType<fg::NavMeshAgent>())
    if (a->enabled() && a->isOnNavMesh()) {
      w.from.push_back(a->nextPosition());
      w.to.push_back(a->destination());
      w.walks.push_back(a->hasPath() || a->pathPending());
    }
  return w;
}

// A bare Detour crowd on the park's mesh with the park's agents: each starts where a visitor
// stood; a walking one heads where it was going and on arrival takes the goal of another walker,
// so the crowd keeps the park's crowding at the queues and the gate; one at rest stands. Set up as the navigation
// system sets up its own (its avoidance and agent settings, fixed), or as the library sets a
// crowd up by itself (dtCrowd::init's avoidance, every update flag, query range 12 radii).
class BareCrowd {
 public:
  BareCrowd(fg::NavigationSystem& nav, const Walkers& walkers, bool libraryDefaults)
      : query_(dtAllocNavMeshQuery()), goals_(walkers.to) {
    query_->init(nav.detourNavMesh(), 2048);
    const auto count = static_cast<int>(walkers.from.size());
    const fg::AvoidanceQuality quality = nav.avoidanceQuality();
    crowd_->init(std::max(count, 1), nav.buildSettings().agentRadius, nav.detourNavMesh());
    if (!libraryDefaults) fg::nav::ConfigureAvoidance(*crowd_, quality);
    const dtCrowdAgentParams params =
        libraryDefaults
            ? fg::nav::LibraryDefaultParams(1.0f, 3.0f, 9.0f, 30.0f)
            : fg::nav::AgentParams(1.0f, 3.0f, 9.0f, 30.0f, quality, true, nav.crowdTuning());
    for (int i = 0; i < count; ++i) {
      const fg::Vector3 s = walkers.from[static_cast<size_t>(i)];
      const float p[3] = {s.x, s.y, s.z};
      crowd_->addAgent(p, &params);
      if (walkers.walks[static_cast<size_t>(i)]) Request(i, goals_[static_cast<size_t>(i)]);
    }
    for (size_t i = 0; i < walkers.walks.size(); ++i)
      if (walkers.walks[i]) walking_goals_.push_back(goals_[i]);
  }
  ~BareCrowd() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
  }
  BareCrowd(const BareCrowd&) = delete;
  BareCrowd& operator=(const BareCrowd&) = delete;

  void Frame() {
    crowd_->update(kFrame, nullptr);
    const auto n = static_cast<int>(current_.size());
    const auto goals = static_cast<int>(walking_goals_.size());
    for (int i = 0; i < n; ++i) {
      if (!walking_[static_cast<size_t>(i)]) continue;
      const float* p = crowd_->getAgent(i)->npos;
      const fg::Vector3 g = current_[static_cast<size_t>(i)];
      const float dx = p[0] - g.x, dz = p[2] - g.z;
      if (dx * dx + dz * dz <= 1.0f)
        Request(i, walking_goals_[static_cast<size_t>(fg::RandomHelper::RandIndex(goals))]);
    }
  }

 private:
  void Request(int i, fg::Vector3 goal) {
    const float p[3] = {goal.x, goal.y, goal.z};
    const float extents[3] = {5, 20, 5};
    dtPolyRef ref = 0;
    float nearest[3] = {goal.x, goal.y, goal.z};
    query_->findNearestPoly(p, extents, crowd_->getFilter(0), &ref, nearest);
    if (current_.size() <= static_cast<size_t>(i)) {
      current_.resize(static_cast<size_t>(i) + 1);
      walking_.resize(static_cast<size_t>(i) + 1, false);
    }
    current_[static_cast<size_t>(i)] = {nearest[0], nearest[1], nearest[2]};
    walking_[static_cast<size_t>(i)] = true;
    crowd_->requestMoveTarget(i, ref, nearest);
  }
  dtNavMeshQuery* query_;
  dtCrowd* crowd_ = dtAllocCrowd();
  std::vector<fg::Vector3> goals_, walking_goals_;
  std::vector<fg::Vector3> current_;
  std::vector<bool> walking_;
};

struct VisitorCount {
  int alive = 0, queued = 0, longestQueue = 0, moving = 0;
};
VisitorCount CountVisitors(fg::Runtime& runtime) {
  VisitorCount n;
  for (fg::NpcAI* v : runtime.FindObjectsOfType<fg::NpcAI>()) {
    ++n.alive;
    if (const fg::AgentMove* move = v->agent.get();
        move && move->moveState() == fg::AgentMoveState::moving)
      ++n.moving;
    if (const fg::NPCLine* line = v->line.get()) {
      ++n.queued;
      n.longestQueue = std::max(n.longestQueue, line->GetNPCLineCount());
    }
  }
  return n;
}

// Keeps every goods stand stocked, as a busy worker would, so that the queues keep moving.
void Restock() {
  fg::BuildingManager* registry = fg::BuildingManager::instance.get();
  if (!registry) return;
  for (const fg::Ref<fg::ShopBuilding>& shop : registry->shopList)
    if (shop && shop->bType >= fg::buildingType::coffee && shop->bType <= fg::buildingType::baloon)
      if (shop->itemCount() < 3) shop->set_itemCount(shop->getMaxCount());
}

// The shipped park scene on level 3 with every building open on a fresh save, the gate's waves
// raised through the tuning: waves every `period` seconds of `count` visitors. Far above the
// shipped rate most visitors end up queued: a new visitor turns back only when the booth and
// every stand are full, so the booth's queues grow past their length while a stand has room
// ("queued" and "longest_queue" say how far). Reports the
// logic per frame (median and p99), the crowd's share of it and the rest, bare crowds walking
// the park's walkers of the last frame on the same mesh (with our settings and with the
// library's), and the slope of the frame's cost per 100 visitors.
void BM_ParkVisitors(benchmark::State& state) {
  const float period = static_cast<float>(state.range(1)) / 100.0f;
  const auto count = static_cast<int32_t>(state.range(2));
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore* previous = fg::PreferenceStore::SetCurrent(store.get());
  for (int32_t kind = 0; kind <= static_cast<int32_t>(fg::buildingType::cangKu); ++kind)
    fg::GameDataSave::SetBool(fg::ToString(static_cast<fg::buildingType>(kind)) + "IsActive", true);
  fg::RandomHelper::SetSeed(3);
  {
    fg::Runtime runtime;
    CrowdClock clock;
    runtime.system<CrowdStart>().clock = &clock;
    fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
    runtime.system<CrowdEnd>().clock = &clock;
    if (state.range(3) == 1) nav.set_crowdTuning(fg::CrowdTuning::FullQuality());
    if (state.range(3) == 2) {
      fg::CrowdTuning busy;
      busy.restAtRest = false;
      nav.set_crowdTuning(busy);
    }
    fg::Resources::InstallSceneLoader(runtime);
    if (!runtime.LoadSceneNow("SLGLoad")) {
      state.SkipWithError("the park scene did not load");
      fg::PreferenceStore::SetCurrent(previous);
      return;
    }
    fg::LevelInfoConfig::instance->info.LevelNum = 3;
    fg::GameDataConfig& tuning = *fg::GameDataConfig::instance;
    tuning.NPCCreateTime = period;
    tuning.NPCCreatCount = fg::TwoInt{count, count};

    for (int i = 0; i < 60 * 60; ++i) {  // a minute of play: the park fills up
      if (i % 60 == 0) Restock();
      runtime.Step(kFrame);
    }
    std::vector<double> frame_ms, crowd_ms, other_ms;
    double in_crowd = 0.0, alive = 0.0, queued = 0.0;
    int longest = 0;
    int frames = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      runtime.Step(kFrame);
      const auto t1 = Clock::now();
      state.PauseTiming();
      frame_ms.push_back(Ms(t1 - t0));
      crowd_ms.push_back(Ms(clock.end - clock.start));
      other_ms.push_back(frame_ms.back() - crowd_ms.back());
      in_crowd += static_cast<double>(nav.agentsInCrowd());
      if (frames % 30 == 0) Restock();
      if (frames % 60 == 0) {
        const VisitorCount n = CountVisitors(runtime);
        alive += n.alive;
        queued += n.queued;
        longest = std::max(longest, n.longestQueue);
      }
      ++frames;
      state.ResumeTiming();
    }
    // The same walkers on bare crowds, with our settings and with the library's, frame by frame
    // in turn.
    const Walkers walkers = SnapshotWalkers(runtime);
    BareCrowd ours(nav, walkers, false), library(nav, walkers, true);
    for (int i = 0; i < 10; ++i) {  // paths found, everyone under way
      ours.Frame();
      library.Frame();
    }
    std::vector<double> ours_ms, library_ms;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      ours.Frame();
      const auto t1 = Clock::now();
      library.Frame();
      ours_ms.push_back(Ms(t1 - t0));
      library_ms.push_back(Ms(Clock::now() - t1));
    }
    const double crowd_median = Percentile(crowd_ms, 0.5);
    const double ours_median = Percentile(ours_ms, 0.5);
    const double library_median = Percentile(library_ms, 0.5);
    const double frame_median = Percentile(frame_ms, 0.5);
    const int samples = (frames + 59) / 60;
    const double visitors = alive / samples;
    state.counters["visitors"] = visitors;
    state.counters["queued"] = queued / samples;
    state.counters["longest_queue"] = longest;
    state.counters["in_crowd"] = in_crowd / frames;
    state.counters["bare_agents"] = static_cast<double>(walkers.from.size());
    state.counters["bare_walking"] =
        static_cast<double>(std::count(walkers.walks.begin(), walkers.walks.end(), true));
    state.counters["frame_ms_median"] = frame_median;
    state.counters["frame_ms_p99"] = Percentile(frame_ms, 0.99);
    state.counters["crowd_ms_median"] = crowd_median;
    state.counters["crowd_ms_p99"] = Percentile(crowd_ms, 0.99);
    state.counters["other_ms_median"] = Percentile(other_ms, 0.5);
    state.counters["bare_crowd_ms_median"] = ours_median;
    state.counters["library_crowd_ms_median"] = library_median;
    // Our crowd against the bare one with our settings (aim <= 1) and with the library's
    // (aim <= 1 / 1.5).
    state.counters["crowd_vs_bare_ours"] = ours_median > 0.0 ? crowd_median / ours_median : 0.0;
    state.counters["crowd_vs_bare_library"] =
        library_median > 0.0 ? crowd_median / library_median : 0.0;
    state.counters["longest_path_wait_frames"] = static_cast<double>(nav.longestPathWait());
    // The cost of each further 100 visitors, against the smallest park of the run (the park's
    // tuning only).
    static double first_visitors = 0.0, first_median = 0.0;
    if (state.range(3) != 0) {
    } else if (first_visitors == 0.0 || visitors < first_visitors) {
      first_visitors = visitors;
      first_median = frame_median;
    } else if (visitors > first_visitors) {
      state.counters["slope_ms_per_100"] =
          (frame_median - first_median) / ((visitors - first_visitors) / 100.0);
    }
  }
  fg::PreferenceStore::SetCurrent(previous);
}
// Target visitors alive, wave period (hundredths of a second), visitors per wave, and the
// crowd's tuning: 0 the park's, 1 full care (every economy undone), 2 the park's but agents at
// rest kept at work.
BENCHMARK(BM_ParkVisitors)
    ->ArgNames({"target", "period_cs", "per_wave", "crowd"})
    ->Args({100, 60, 1, 0})
    ->Args({500, 50, 4, 0})
    ->Args({1000, 25, 4, 0})
    ->Args({2000, 12, 4, 0})
    ->Args({1000, 25, 4, 1})
    ->Args({1000, 25, 4, 2})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// Keeps `count` copies of the park stepping on the cores after the caller's, each a forked copy
// of the process (so of the park) at the moment of the call, until the object goes: the
// caller's frame then shares the cache and the memory bus as on a busy machine.
class CoRunners {
 public:
  explicit CoRunners(fg::Runtime& runtime, int count) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof mine, &mine);
    const int here = sched_getcpu();
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // The caller stays on its core; each copy takes the next one.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(here, &one);
    sched_setaffinity(0, sizeof one, &one);
    restore_ = mine;
    for (int i = 1; i <= count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        cpu_set_t next;
        CPU_ZERO(&next);
        CPU_SET((here + i) % std::max(cores, 1), &next);
        sched_setaffinity(0, sizeof next, &next);
        for (;;) {
          runtime.Step(kFrame);
          if (getppid() == 1) _exit(0);  // the benchmark is gone
        }
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~CoRunners() {
    for (const pid_t pid : children_) kill(pid, SIGKILL);
    for (const pid_t pid : children_) waitpid(pid, nullptr, 0);
    sched_setaffinity(0, sizeof restore_, &restore_);
  }
  CoRunners(const CoRunners&) = delete;
  CoRunners& operator=(const CoRunners&) = delete;
  int running() const { return static_cast<int>(children_.size()); }

 private:
  std::vector<pid_t> children_;
  cpu_set_t restore_;
};

// The shipped park on level 3, every building open, filled to about `target` visitors by
// quick waves; then the gate shuts and the park settles for 30 s: the measured state is the
// park holding that crowd, most of it standing in queues, the stands serving (restocked) and
// the served walking on (bare_walking says how many). The frame's median and p99 stand beside
// the floor: the same walkers' step on a bare crowd with our settings, frame by frame in the
// same run. With co-runners, four forked copies of the settled park step on the neighbouring
// cores while both are measured.
void BM_ParkSettled(benchmark::State& state) {
  const auto target = static_cast<int>(state.range(0));
  const auto corunners = static_cast<int>(state.range(1));
  auto store = fg::PreferenceStore::OpenInMemory();
  fg::PreferenceStore* previous = fg::PreferenceStore::SetCurrent(store.get());
  for (int32_t kind = 0; kind <= static_cast<int32_t>(fg::buildingType::cangKu); ++kind)
    fg::GameDataSave::SetBool(fg::ToString(static_cast<fg::buildingType>(kind)) + "IsActive", true);
  fg::RandomHelper::SetSeed(3);
  {
    fg::Runtime runtime;
    fg::NavigationSystem& nav = runtime.system<fg::NavigationSystem>();
    fg::Resources::InstallSceneLoader(runtime);
    if (!runtime.LoadSceneNow("SLGLoad")) {
      state.SkipWithError("the park scene did not load");
      fg::PreferenceStore::SetCurrent(previous);
      return;
    }
    fg::LevelInfoConfig::instance->info.LevelNum = 3;
    fg::GameDataConfig& tuning = *fg::GameDataConfig::instance;
    tuning.NPCCreateTime = 0.1f;
    tuning.NPCCreatCount = fg::TwoInt{10, 10};
    for (int i = 0; i < 60 * 120; ++i) {  // fill, two minutes at most
      if (i % 60 == 0) {
        Restock();
        if (CountVisitors(runtime).alive >= target) break;
      }
      runtime.Step(kFrame);
    }
    tuning.NPCCreatCount = fg::TwoInt{0, 0};
    for (int i = 0; i < 60 * 30; ++i) {  // settle
      if (i % 60 == 0) Restock();
      runtime.Step(kFrame);
    }
    const VisitorCount before = CountVisitors(runtime);
    Walkers walkers;  // the walking ones only: those at rest cost the park nothing either
    {
      const Walkers all = SnapshotWalkers(runtime);
      for (size_t i = 0; i < all.walks.size(); ++i)
        if (all.walks[i]) {
          walkers.from.push_back(all.from[i]);
          walkers.to.push_back(all.to[i]);
          walkers.walks.push_back(true);
        }
    }
    BareCrowd floor(nav, walkers, false);
    for (int i = 0; i < 10; ++i) floor.Frame();  // paths found, everyone under way
    std::vector<double> frame_ms, floor_ms;
    int frames = 0;
    {
      const CoRunners others(runtime, corunners);
      for (auto _ : state) {
        const auto t0 = Clock::now();
        runtime.Step(kFrame);
        const auto t1 = Clock::now();
        floor.Frame();
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        frame_ms.push_back(Ms(t1 - t0));
        floor_ms.push_back(Ms(t2 - t1));
        if (++frames % 30 == 0) Restock();
      }
      state.counters["corunners"] = others.running();
    }
    const VisitorCount after = CountVisitors(runtime);
    const double visitors = 0.5 * (before.alive + after.alive);
    const double frame_median = Percentile(frame_ms, 0.5);
    const double floor_median = Percentile(floor_ms, 0.5);
    state.counters["visitors"] = visitors;
    state.counters["visitors_drift"] = after.alive - before.alive;
    state.counters["queued"] = 0.5 * (before.queued + after.queued);
    // Visitors sent somewhere and not yet there, walking or stuck behind others.
    state.counters["moving"] = 0.5 * (before.moving + after.moving);
    state.counters["bare_walking"] =
        static_cast<double>(std::count(walkers.walks.begin(), walkers.walks.end(), true));
    state.counters["frame_ms_median"] = frame_median;
    state.counters["frame_ms_p99"] = Percentile(frame_ms, 0.99);
    state.counters["frame_ms_spread"] = Percentile(frame_ms, 0.9) - Percentile(frame_ms, 0.1);
    state.counters["bare_ms"] = floor_median;
    state.counters["ratio"] = floor_median > 0.0 ? frame_median / floor_median : 0.0;
    state.counters["us_per_visitor"] = visitors > 0.0 ? 1000.0 * frame_median / visitors : 0.0;
  }
  fg::PreferenceStore::SetCurrent(previous);
}
// Target visitors, co-runners.
BENCHMARK(BM_ParkSettled)
    ->ArgNames({"target", "corunners"})
    ->Args({1000, 0})
    ->Args({2000, 0})
    ->Args({4000, 0})
    ->Args({1000, 4})
    ->Args({4000, 4})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);


}  // namespace
