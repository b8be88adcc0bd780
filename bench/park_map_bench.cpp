// Building each shipped level, building square levels of growing size, and opening one cell of
// each shipped level; beside the first and the last, bare Recast/Detour building the navigation
// tiles of the same change from the same boxes (bench/bare_navmesh.h), timed in the same
// iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bare_navmesh.h"
#include "fairground.h"
#include "tests/support/park_holders.h"

namespace {

using namespace fg;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Shipped level `n`'s image; `path` names it.
std::shared_ptr<const Texture2D> ShippedLevel(int64_t n, std::string* path) {
  *path = "Game/levels/level0" + std::to_string(n);
  auto image = Resources::LoadTexture(*path);
  return image ? image.value() : nullptr;
}

// The bare figure per iteration and our time over it.
void BareCounters(benchmark::State& state, double ours, double bare) {
  state.counters["bare_ms"] =
      benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = bare > 0 ? ours / bare : 0.0;
}

// A park scene's holders (tuning for every kind, the player's progress) on a fresh save, and a
// level root reading `image`; the level is built by the next frame.
class Park {
 public:
  explicit Park(std::shared_ptr<const Texture2D> image)
      : store_(PreferenceStore::OpenInMemory()),
        previous_(PreferenceStore::SetCurrent(store_.get())) {
    runtime_ = std::make_unique<Runtime>();
    fg::testing::CreateParkHolders();
    fg::testing::CreateLevelRoot(std::move(image), "bench");
  }
  ~Park() {
    runtime_.reset();
    PreferenceStore::SetCurrent(previous_);
  }
  Runtime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<PreferenceStore> store_;
  PreferenceStore* previous_;
  std::unique_ptr<Runtime> runtime_;
};

// One frame of shipped level N: the level reader's first frame (cells, flood fill, tiles,
// buildings, pads, the worker) and the navigation mesh built at its end.
void BM_BuildLevel(benchmark::State& state) {
  std::string name;
  auto image = ShippedLevel(state.range(0), &name);
  if (!image) return state.SkipWithError("no shipped level image");
  double ours = 0, bare = 0;
  int tiles = 0;
  for (auto _ : state) {
    auto park = std::make_unique<Park>(image);
    const auto t0 = Clock::now();
    park->runtime().Step(1.0f / 60.0f);
    const double took = Seconds(Clock::now() - t0);
    state.SetIterationTime(took);
    ours += took;
    const auto boxes = bench::BareNavMesh::SourceBoxes(park->runtime());
    bench::BareNavMesh mesh(park->runtime().system<NavigationSystem>().buildSettings());
    const auto t1 = Clock::now();
    mesh.BuildAll(boxes);
    bare += Seconds(Clock::now() - t1);
    tiles = mesh.tiles();
    park.reset();
  }
  BareCounters(state, ours, bare);
  state.counters["tiles"] = tiles;
  state.SetLabel(name + ", " + std::to_string(image->width()) + " x " +
                 std::to_string(image->height()) + "; bare: its navigation tiles");
}
BENCHMARK(BM_BuildLevel)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A side x side park: the start area at the near edge, shops on a lattice every fifth cell with
// a carousel (and the cells it covers) every tenth, roads everywhere else.
std::shared_ptr<const Texture2D> SquareLevel(int32_t side) {
  const Rgba8 road{128, 128, 128, 255}, covered{128, 128, 128, 128};
  const Rgba8 shops[] = {{255, 0, 0, 255}, {255, 0, 255, 255}, {51, 204, 0, 255},
                           {148, 172, 0, 255}};
  auto image = std::make_shared<Texture2D>(side, side);
  for (int32_t z = 0; z < side; ++z)
    for (int32_t x = 0; x < side; ++x) image->SetPixelAt(x, z, road);
  for (int32_t z = 2; z + 1 < side; z += 5)
    for (int32_t x = 2; x + 1 < side; x += 5) {
      if ((x / 5 + z / 5) % 2 == 0) {
        image->SetPixelAt(x, z, {0, 204, 255, 255});  // carousel, 2 x 2
        image->SetPixelAt(x + 1, z, covered);
        image->SetPixelAt(x, z + 1, covered);
        image->SetPixelAt(x + 1, z + 1, covered);
      } else {
        image->SetPixelAt(x, z, shops[(x / 5 + 3 * (z / 5)) % 4]);
      }
    }
  image->SetPixelAt(side / 2, 0, {0, 255, 0, 255});
  return image;
}

// The first frame of a park on a side x side level, as BM_BuildLevel; the fitted slope
// shows how the build grows with the number of cells.
void BM_BuildSquareLevel(benchmark::State& state) {
  const auto side = static_cast<int32_t>(state.range(0));
  auto image = SquareLevel(side);
  for (auto _ : state) {
    state.PauseTiming();
    auto park = std::make_unique<Park>(image);
    state.ResumeTiming();
    park->runtime().Step(1.0f / 60.0f);
    state.PauseTiming();
    park.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(static_cast<int64_t>(side) * side);
  state.SetLabel(std::to_string(side) + " x " + std::to_string(side) + " cells");
}
BENCHMARK(BM_BuildSquareLevel)
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Opening the first closed building cell of shipped level N (its building, covered cells and
// the rebuilt tiles around) and the frame that follows (destruction, navigation rebuild).
void BM_OpenOneCell(benchmark::State& state) {
  std::string path;
  auto image = ShippedLevel(state.range(0), &path);
  if (!image) return state.SkipWithError("no shipped level image");
  std::string name;
  double ours = 0, bare = 0;
  int64_t tiles = 0;
  for (auto _ : state) {
    auto park = std::make_unique<Park>(image);
    for (int i = 0; i < 3; ++i) park->runtime().Step(1.0f / 60.0f);
    GridMapManager& map = *GridMapManager::instance;
    GridData* closed = nullptr;
    for (const auto& [key, cell] : map.initedData)
      if (cell->IsNeedCreateUnlockArea()) {
        closed = cell.get();
        break;
      }
    if (!closed) return state.SkipWithError("the level has no closed building cell");
    name =
        std::string(ToString(closed->gridType)) + " cell " + closed->GetGridKey() + " of " + path;
    const Vector3 where = GridData::GetGridPos(closed->x(), closed->z());
    NavigationSystem& nav = park->runtime().system<NavigationSystem>();
    const int64_t built = nav.tilesBuilt();
    bench::BareNavMesh mesh(park->runtime().system<NavigationSystem>().buildSettings());
    mesh.BuildAll(bench::BareNavMesh::SourceBoxes(park->runtime()));
    const auto t0 = Clock::now();
    map.UnlockGrid(*closed, false);
    park->runtime().Step(1.0f / 60.0f);
    const double took = Seconds(Clock::now() - t0);
    state.SetIterationTime(took);
    ours += took;
    tiles = nav.tilesBuilt() - built;
    const auto boxes = bench::BareNavMesh::SourceBoxes(park->runtime());
    const auto t1 = Clock::now();
    mesh.RebuildAround(boxes, where);
    bare += Seconds(Clock::now() - t1);
    park.reset();
  }
  BareCounters(state, ours, bare);
  state.counters["tiles"] = static_cast<double>(tiles);
  state.SetLabel(name + "; bare: the 3 x 3 navigation tiles around it");
}
BENCHMARK(BM_OpenOneCell)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
