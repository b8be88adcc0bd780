// Ride costs: a frame of a carousel turning with every seat taken and of a Ferris wheel with a
// rider in every cabin, beside the same frame with the ride switched off (the riders standing
// by); and a prize wheel paying out a stack of 12 pieces at multiplier 3.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fairground.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Keeps the ride's queue at `length` visitors, making new ones at its front.
class QueueFeeder : public fg::Component {
 public:
  fg::NPCLine* line = nullptr;
  int32_t length = 0;
  void Update() override {
    if (line->GetNPCLineCount() >= length) return;
    fg::GameObject* v = fg::GameObject::Create("visitor");
    v->transform()->set_position(line->transform()->position());
    v->AddComponent<fg::NavMeshAgent>();
    auto* ai = v->AddComponent<fg::NpcAI>();
    ai->set_enabled(false);
    ai->agent->Warp(line->transform()->position());
    line->AddToLine(ai);
  }
};

// Ground, tuning, progress and the registry, as the park has them.
struct Park {
  Park() : store(fg::PreferenceStore::OpenInMemory()) {
    previous = fg::PreferenceStore::SetCurrent(store.get());
    runtime = std::make_unique<fg::Runtime>();
    fg::GameObject* ground = fg::GameObject::Create("ground");
    ground->transform()->set_position({0, -0.5f, 0});
    ground->AddComponent<fg::BoxCollider>()->set_size({200, 1, 200});
    ground->AddComponent<fg::NavMeshSource>();
    fg::GameObject* config = fg::GameObject::Create("config");
    auto* tuning = config->AddComponent<fg::GameDataConfig>();
    for (fg::buildingType kind :
         {fg::buildingType::ticket, fg::buildingType::coffee, fg::buildingType::bear,
          fg::buildingType::baloon, fg::buildingType::muma, fg::buildingType::motianlun,
          fg::buildingType::cangKu}) {
      fg::shopGameData row;
      row.type = kind;
      row.itemCountMax = kind == fg::buildingType::muma ? 12 : 16;
      tuning->shopDataDic[kind] = std::make_shared<fg::shopGameData>(row);
    }
    fg::GameObject::Create("progress")->AddComponent<fg::PlayerData>();
    registry = fg::GameObject::Create("level")->AddComponent<fg::BuildingManager>();
    // A gate whose exit, 40 units off, takes the riders who got off out of the park.
    fg::GameObject* gate = fg::GameObject::Create("gate", registry->transform());
    auto* door = gate->AddComponent<fg::ParkDoorBuilding>();
    door->set_enabled(false);
    fg::GameObject* out = fg::GameObject::Create("exit", gate->transform());
    out->transform()->set_position({0, 0, -60});
    door->npcOutToParkPos = out;
    registry->door = door;
    runtime->Step(kFrame);  // the mesh
  }
  ~Park() {
    runtime.reset();
    fg::EventDispacher::GetInstance().Clear();
    fg::PreferenceStore::SetCurrent(previous);
  }
  // A shop of that kind with three piles and one queue in front, its first frame run.
  fg::ShopBuilding* Shop(fg::buildingType kind, fg::Vector3 at) {
    fg::GameObject* go = fg::GameObject::Create(fg::ToString(kind), registry->transform());
    go->SetActive(false);
    auto* shop = go->AddComponent<fg::ShopBuilding>();
    shop->bType = kind;
    for (int i = 0; i < 3; ++i) {
      fg::GameObject* pile = fg::GameObject::Create("pile", go->transform());
      pile->transform()->set_position(at + fg::Vector3(-20, 0, 3.0f * i));
      shop->goldPosOBJ.emplace_back(pile);
    }
    fg::GameObject* anchor = fg::GameObject::Create("queue", go->transform());
    anchor->transform()->set_position(at + fg::Vector3(0, 0, -20));
    anchor->transform()->set_forward(fg::Vector3::back());
    shop->paiduiOBJ.emplace_back(anchor);
    go->SetActive(true);
    runtime->Step(kFrame);
    auto* feeder = fg::GameObject::Create("feeder")->AddComponent<QueueFeeder>();
    feeder->line = shop->npcLineList[0].get();
    feeder->length = 16;
    return shop;
  }
  std::unique_ptr<fg::PreferenceStore> store;
  fg::PreferenceStore* previous = nullptr;
  std::unique_ptr<fg::Runtime> runtime;
  fg::BuildingManager* registry = nullptr;
};

fg::MumaPlay* Carousel(Park& park) {
  fg::ShopBuilding* shop = park.Shop(fg::buildingType::muma, {0, 0, 0});
  fg::GameObject* platform = fg::GameObject::Create("platform", shop->transform());
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    fg::GameObject* seat = fg::GameObject::Create("seat", platform->transform());
    seat->transform()->set_position({10.0f * std::sin(a), 0, 10.0f * std::cos(a)});
    fg::GameObject::Create("point", seat->transform());
    seat->AddComponent<fg::MumaSeat>();
  }
  auto* ride = platform->AddComponent<fg::MumaPlay>();
  for (int i = 0; i < 3000 && ride->state != fg::mumaState::playing; ++i)
    park.runtime->Step(kFrame);
  return ride;
}

// Frames of a carousel turning with its 12 seats taken; boarding and getting off between two
// turns are left out of the timing.
void BM_CarouselFull(benchmark::State& state) {
  Park park;
  fg::MumaPlay* ride = Carousel(park);
  const bool on = state.range(0) != 0;
  if (!on) ride->set_enabled(false);
  for (auto _ : state) {
    if (on && ride->state != fg::mumaState::playing) {
      state.PauseTiming();
      for (int i = 0; i < 3000 && ride->state != fg::mumaState::playing; ++i)
        park.runtime->Step(kFrame);
      state.ResumeTiming();
    }
    park.runtime->Step(kFrame);
  }
  state.counters["riders"] = ride->Riders();
  state.SetLabel(on ? "carousel turning" : "carousel off, riders seated");
}
BENCHMARK(BM_CarouselFull)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Frames of a Ferris wheel of 16 cabins filled to its capacity of 16 (one physics step a frame
// on average at 60 frames a second), riders getting out and in at the bottom as it turns.
void BM_FerrisWheelFull(benchmark::State& state) {
  Park park;
  fg::ShopBuilding* shop = park.Shop(fg::buildingType::motianlun, {60, 0, 0});
  fg::GameObject* wheelObject = fg::GameObject::Create("wheel", shop->transform());
  wheelObject->SetActive(false);
  wheelObject->transform()->set_position({60, 12, 20});
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
    fg::GameObject* cabin = fg::GameObject::Create("cabin", wheelObject->transform());
    cabin->transform()->set_localPosition({10.0f * std::sin(a), -10.0f * std::cos(a), 0});
    fg::GameObject::Create("door", cabin->transform())->transform()->set_localPosition({0, -1, -2});
    fg::GameObject::Create("body", cabin->transform());
    fg::GameObject::Create("seat", cabin->transform());
    cabin->AddComponent<fg::motianlunSeat>();
  }
  fg::GameObject* down = fg::GameObject::Create("down", shop->transform());
  down->transform()->set_position({60, 1, 18});
  fg::GameObject* up = fg::GameObject::Create("up", shop->transform());
  up->transform()->set_position({65, 0, 12});
  auto* wheel = wheelObject->AddComponent<fg::motianlunPlay>();
  wheel->DownPos = down;
  wheel->UpPos = up;
  wheelObject->SetActive(true);
  // One turn fills it: capacity − 1 aboard while the next one waits.
  for (int i = 0; i < 60 * 80 && wheel->Riders() < 15; ++i) park.runtime->Step(kFrame);
  const bool on = state.range(0) != 0;
  const int32_t riders = wheel->Riders();
  if (!on) wheel->set_enabled(false);
  for (auto _ : state) park.runtime->Step(kFrame);
  state.counters["riders"] = riders;
  state.SetLabel(on ? "wheel turning" : "wheel off, riders aboard");
}
BENCHMARK(BM_FerrisWheelFull)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// One pay-out, from the stop to the wheel's removal: 12 pieces on the stack, multiplier 3, so
// 24 pieces flown to the stack one every 6 physics steps, then the pause.
void BM_PrizeWheelPayout(benchmark::State& state) {
  Park park;
  fg::ShopBuilding* stand = park.Shop(fg::buildingType::coffee, {-60, 0, 0});
  int64_t paid = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (const fg::Ref<fg::GameObject>& pile : stand->goldPosOBJ) {
      while (pile->transform()->childCount() > 4)
        fg::DestroyNow(pile->transform()->GetChild(0)->gameObject());
      while (pile->transform()->childCount() < 4) fg::LayMoneyPiece(pile.get());
    }
    // Past the stack's quiet time after the last game.
    while (!stand->goldTR->multGameEndCD.IsColdDown()) park.runtime->Step(0.02f);
    stand->set_IsStartMultGoldGame(true);
    park.runtime->Step(kFrame);
    stand->goldTR->TriggerObject();
    park.runtime->Step(kFrame);
    fg::GameObject* w = stand->goldTR->multGameWheel.get();
    auto* game = w ? w->GetComponent<fg::zhuanpanGame>() : nullptr;
    if (!game) {
      state.SkipWithError("no prize wheel");
      break;
    }
    game->beilvList = {fg::TwoInt(360, 3)};
    game->ClickRotateStart();
    while (game->gameState() == fg::zhuanpanGameState::waitMoveEnd) park.runtime->Step(0.02f);
    fg::Ref<fg::GameObject> alive(w);
    state.ResumeTiming();
    while (alive) park.runtime->Step(0.02f);
    paid += 24;
  }
  state.counters["pieces"] =
      benchmark::Counter(static_cast<double>(paid), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PrizeWheelPayout)->Unit(benchmark::kMillisecond);

}  // namespace
