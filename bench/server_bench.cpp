// What streaming the park to a page costs: per snapshot (20 a second), the walk of the scene
// into a view and its encoding as the page's deltas, and the bytes a second on the wire, at the
// park's natural crowd and at 500 and 1,000 visitors. Beside them: the frames of game logic
// between two snapshots (what the park costs anyway), and a plain JSON dump of the same view
// each snapshot (every object whole, as a naive stream would send it), its time and its bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "economy/building_manager.h"
#include "economy/shop_building.h"
#include "fairground/park.h"
#include "persistence/building_type.h"
#include "persistence/game_data_config.h"
#include "persistence/game_data_save.h"
#include "runtime/scene/runtime.h"
#include "server/park_view.h"
#include "server/snapshot_encoder.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t kFramesPerSnapshot = 3;  // 60 frames, 20 snapshots a second

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A WebSocket frame's header from the server: 2 bytes, 4 from 126 bytes on, 10 from 64 KiB.
size_t WireBytes(size_t payload) {
  return payload + (payload < 126 ? 2 : payload < 65536 ? 4 : 10);
}

int32_t Visitors(const fg::ParkView& view) {
  int32_t n = 0;
  for (const fg::ViewNode& node : view.nodes) n += node.kind == "visitor";
  return n;
}

// Every node whole, as JSON, the way a stream without deltas would send the park.
std::string PlainDump(const fg::ParkView& view) {
  nlohmann::json nodes = nlohmann::json::array();
  for (const fg::ViewNode& n : view.nodes)
    nodes.push_back({{"id", n.id},
                     {"parent", n.parent},
                     {"kind", n.kind},
                     {"mesh", n.mesh},
                     {"state", n.state},
                     {"p", {n.position.x, n.position.y, n.position.z}},
                     {"q", {n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w}},
                     {"s", {n.scale.x, n.scale.y, n.scale.z}}});
  return nlohmann::json{{"nodes", std::move(nodes)}, {"hud", view.hud}}.dump();
}

// Keeps every goods stand stocked, as a busy worker would, so that the queues keep moving.
void Restock() {
  fg::BuildingManager* registry = fg::BuildingManager::instance.get();
  if (!registry) return;
  for (const fg::Ref<fg::ShopBuilding>& shop : registry->shopList)
    if (shop && shop->IsGoodsStand() && shop->itemCount() < 3)
      shop->set_itemCount(shop->getMaxCount());
}

// Level 3 with every building open and its stands kept stocked. `target` 0: the shipped gate,
// after two minutes of play; otherwise the gate sends big waves until that many visitors are
// in the park, then holds.
void BM_SnapshotStream(benchmark::State& state) {
  const auto target = static_cast<int32_t>(state.range(0));
  auto opened = fg::Park::OpenInMemory({});
  if (!opened) {
    state.SkipWithError(opened.error().ToString().c_str());
    return;
  }
  std::unique_ptr<fg::Park> park = std::move(*opened);
  for (int32_t kind = 0; kind <= static_cast<int32_t>(fg::buildingType::cangKu); ++kind)
    fg::GameDataSave::SetBool(fg::ToString(static_cast<fg::buildingType>(kind)) + "IsActive", true);
  fg::ParkSetup setup;
  setup.level = 3;
  setup.seed = 3;
  if (const auto loaded = park->Load(setup); !loaded) {
    state.SkipWithError(loaded.error().ToString().c_str());
    return;
  }
  fg::ParkViewer viewer;
  fg::ParkView view;
  fg::GameDataConfig& tuning = *fg::GameDataConfig::instance;
  const float shippedPeriod = tuning.NPCCreateTime;
  if (target > 0) {
    tuning.NPCCreateTime = 1.0f;
    tuning.NPCCreatCount = fg::TwoInt{25, 25};
  }
  // Until the park is full (at most five minutes of play).
  for (int i = 0; i < 60 * (target > 0 ? 300 : 120); ++i) {
    if (i % 60 == 0) Restock();
    park->Step();
    if (target > 0 && i % 60 == 0) {
      viewer.Capture(park->runtime(), false, view);
      if (Visitors(view) >= target) break;
    }
  }
  if (target > 0) tuning.NPCCreateTime = shippedPeriod * 1000.0f;
  fg::SnapshotEncoder encoder;
  viewer.Capture(park->runtime(), false, view);
  encoder.Encode(view);  // the whole first one is not what a second costs

  std::vector<double> encode_ms, frame_ms, plain_ms;
  double bytes = 0.0, plainBytes = 0.0, visitors = 0.0, nodes = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto f0 = Clock::now();
    Restock();
    for (int i = 0; i < kFramesPerSnapshot; ++i) park->Step();
    frame_ms.push_back(Ms(Clock::now() - f0));
    state.ResumeTiming();
    const auto t0 = Clock::now();
    viewer.Capture(park->runtime(), false, view);
    fg::Snapshot snapshot = encoder.Encode(view);
    const auto t1 = Clock::now();
    state.PauseTiming();
    encode_ms.push_back(Ms(t1 - t0));
    bytes +=
        static_cast<double>(WireBytes(snapshot.json.size()) + WireBytes(snapshot.binary.size()));
    const auto p0 = Clock::now();
    const std::string plain = PlainDump(view);
    plain_ms.push_back(Ms(Clock::now() - p0));
    plainBytes += static_cast<double>(WireBytes(plain.size()));
    visitors += Visitors(view);
    nodes += static_cast<double>(view.nodes.size());
    state.ResumeTiming();
  }
  const auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  const double snapshots = static_cast<double>(encode_ms.size());
  const double seconds = snapshots / 20.0;
  state.counters["encode_ms"] = median(encode_ms);
  state.counters["frames_ms"] = median(frame_ms);
  state.counters["bare_ms"] = median(plain_ms);
  state.counters["kbit_per_s"] = bytes * 8.0 / 1000.0 / seconds;
  state.counters["plain_kbit_per_s"] = plainBytes * 8.0 / 1000.0 / seconds;
  state.counters["visitors"] = visitors / snapshots;
  state.counters["objects"] = nodes / snapshots;
}
// 200 snapshots: ten seconds of play.
BENCHMARK(BM_SnapshotStream)
    ->Arg(0)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
