/*
 * Takes garbage from the first touch to the station and checks the load limit, the order and
 * timing of pickups and unloading, the station's bags and the announcement of the level end. A
 * piece's parent shows how far it has come: TouchGB queues it, a pickup hangs it under
 * volFlyingRoot, and landing hangs it under GBPos. EnterStation then sends pieces off from the bag
 * until it is empty or ExitStation is called. Time passes only by stepping frames, so the tests
 * look just before and just after each expected moment.
 */
#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "framework/events/event_dispacher.h"
#include "framework/events/game_event_str.h"
#include "game_floor/level_info_config.h"
#include "garbage/garbage.h"
#include "garbage/gb_flights.h"
#include "runtime/render/mesh_renderer.h"

namespace fg::testing {
namespace {

// A gatherer with its bag at the origin, pieces of garbage and a station with one row of bags.
class GarbageTest : public EconomyTest {
 protected:
  GarbageTest() {
    GameObject* go = GameObject::Create("gatherer");
    // The object stays inactive until GBPos is set, because a gatherer that starts without a bag
    // logs it as missing.
    go->SetActive(false);
    gather = go->AddComponent<playerGather>();
    GameObject* bag = GameObject::Create("GBPos", go->transform());
    bag->transform()->set_position({0, 5, -1});
    gather->GBPos = bag;
    go->SetActive(true);
    StepFrames(1);
    EventDispacher::GetInstance().addListener(GameEventStr::ShowNextUI, [this] { ++nextShown; });
  }
  // The listener captures this fixture, so it has to be gone before the fixture is.
  ~GarbageTest() override { EventDispacher::GetInstance().Clear(); }

  GameObject* Piece(GarbageType type, Vector3 at, Transform* parent = nullptr) {
    GameObject* piece = GameObject::Create("gb", parent);
    piece->set_tag(GarbageItem::kTag);
    piece->transform()->set_position(at);
    piece->AddComponent<GarbageItem>()->gbType = type;
    return piece;
  }
  // Pieces already in the bag, oldest first.
  std::vector<GameObject*> FillBag(int n) {
    std::vector<GameObject*> pieces;
    // Being a child of GBPos is what makes a piece count as bagged, so no pickup has to be played.
    for (int i = 0; i < n; ++i)
      pieces.push_back(Piece(GarbageType::x1, {0, 5, -1}, gather->GBPos->transform()));
    StepFrames(1);
    return pieces;
  }
  // A station 40 units away whose row holds the landing point and `bags` bags.
  GarbageStationTrigger* MakeStation(int bags) {
    GameObject* go = GameObject::Create("station");
    go->transform()->set_position({40, 0, 0});
    go->set_tag(GarbageStationTrigger::kTag);
    go->SetActive(false);
    auto* station = go->AddComponent<GarbageStationTrigger>();
    // The row's first child holds the landing point as its own child; the children after it are
    // the bags. With 3 bags the row has 4 children and bagPosList gets 3 entries.
    GameObject* row = GameObject::Create("row", go->transform());
    GameObject* point = GameObject::Create("pointRoot", row->transform());
    GameObject::Create("point", point->transform())->transform()->set_position({40, 0, 0});
    for (int i = 0; i < bags; ++i) {
      GameObject* b = GameObject::Create("bag" + std::to_string(i), row->transform());
      GameObject::Create("mesh", b->transform())->AddComponent<MeshRenderer>();
    }
    station->bagRootList.emplace_back(row);
    // The station reads its rows when it becomes active, so bagRootList must be filled by now.
    go->SetActive(true);
    return station;
  }
  static bool Shown(GameObject* bag) {
    // A bag is shown or hidden through its renderer, while its object stays in place.
    return bag->GetComponentInChildren<MeshRenderer>(true)->enabled();
  }
  bool Flying(GameObject* piece) const {
    return piece->transform()->parent() == gather->volFlyingRoot->transform();
  }
  // Adding 0.5 rounds to the nearest frame: 0.07 s is 4.2 frames and steps 4. It also keeps a
  // product just under a whole number from losing a frame.
  void Seconds(float s) { StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  playerGather* gather = nullptr;
  int nextShown = 0;
};

// Pieces touched beforehand, the piece touched last, and whether that last one should be taken.
struct LoadCase {
  std::vector<GarbageType> underWay;
  GarbageType touched;
  bool accepted;
};

class GarbageLoadTest : public GarbageTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(GarbageLoadTest, ATouchIsTakenOnlyWhileTheLoadStaysAtMost20) {
  const LoadCase c = GetParam();
  for (GarbageType t : c.underWay) gather->TouchGB(Piece(t, {100, 0, 0}));
  // Let the first pickups start flying: waiting and flying pieces both count.
  Seconds(0.35f);
  GameObject* piece = Piece(c.touched, {100, 0, 0});
  gather->TouchGB(piece);
  // A taken piece loses its tag and a refused one keeps it, so the tag tells which happened.
  EXPECT_EQ(piece->HasTag("gb"), !c.accepted);
  EXPECT_EQ(
      gather->AllGetGBVolNum(), 10 + [&] {
        // The total is 10 with nothing gathered. With x8 and x1 under way it is 19, so another x1
        // reaches 20 and is taken, while an x2 would make 21 and is refused, leaving 19.
        int units = c.accepted ? GarbageUnits(c.touched) : 0;
        for (GarbageType t : c.underWay) units += GarbageUnits(t);
        return units;
      }());
}

INSTANTIATE_TEST_SUITE_P(
    Loads, GarbageLoadTest,
    ::testing::Values(LoadCase{{GarbageType::x8, GarbageType::x1}, GarbageType::x1, true},
                      LoadCase{{GarbageType::x8, GarbageType::x1}, GarbageType::x2, false},
                      LoadCase{{GarbageType::x2}, GarbageType::x8, true},
                      LoadCase{{GarbageType::x2, GarbageType::x1}, GarbageType::x8, false},
                      LoadCase{{}, static_cast<GarbageType>(7), true}),
    [](const ::testing::TestParamInfo<LoadCase>& info) {
      // Test names may hold only letters, digits and underscores. A value outside 0 to 3 has no
      // digit in "1248" and is named by its number, as kind7; the first case becomes
      // under_x8_x1_touch_x1_taken.
      const auto name = [](GarbageType t) {
        const int32_t v = static_cast<int32_t>(t);
        return v >= 0 && v <= 3 ? std::string("x") + "1248"[v] : "kind" + std::to_string(v);
      };
      std::string out = "under";
      for (GarbageType t : info.param.underWay) out += "_" + name(t);
      if (info.param.underWay.empty()) out += "_none";
      return out + "_touch_" + name(info.param.touched) +
             (info.param.accepted ? "_taken" : "_refused");
    });

TEST_F(GarbageTest, TwoPickupsPerRoundNearestFirstTiesByTouchOrder) {
  GameObject* far = Piece(GarbageType::x1, {30, 0, 0});
  // Both ties are 10 from the gatherer at the origin, and tieB is touched first, so it goes first.
  // Measured from the bag, tieA would be nearer, with squared distances of 126 against 146.
  GameObject* tieB = Piece(GarbageType::x1, {0, 0, 10});
  GameObject* tieA = Piece(GarbageType::x1, {10, 0, 0});
  for (GameObject* p : {far, tieB, tieA}) gather->TouchGB(p);
  EXPECT_EQ(gather->state, playerState::catchGB);
  Seconds(0.1f);  // the first pickup, 0.01 s into the round
  EXPECT_TRUE(Flying(tieB));
  EXPECT_FALSE(Flying(tieA));
  Seconds(0.25f);  // the second, at 0.3 s
  EXPECT_TRUE(Flying(tieA));
  EXPECT_FALSE(Flying(far));
  Seconds(0.05f);  // 0.4 s: the next round has not begun
  EXPECT_FALSE(Flying(far) || far->transform()->parent() == gather->GBPos->transform());
  Seconds(0.1f);
  // The piece may already have landed by now, so lying in the bag counts as picked up too.
  EXPECT_TRUE(Flying(far) || far->transform()->parent() == gather->GBPos->transform());
  Seconds(3.0f);
  EXPECT_EQ(gather->BagCount(), 3);
  EXPECT_EQ(gather->state, playerState::FreeMoving);
}

TEST_F(GarbageTest, UnloadingTakesTheNewestPieceEvery0_15sAndStopsOnLeaving) {
  std::vector<GameObject*> pieces = FillBag(5);
  GarbageStationTrigger* station = MakeStation(3);
  gather->EnterStation(station);
  Seconds(0.1f);
  // The first piece leaves only after a full 0.15 s, not on entering.
  EXPECT_EQ(gather->BagCount(), 5);
  Seconds(0.07f);
  EXPECT_EQ(gather->BagCount(), 4);
  EXPECT_NE(pieces[4]->GetComponent<GBFlyToStation>(), nullptr);
  // 0.32 s since entering: the second piece left at 0.3 s, and the third is due at 0.45 s.
  Seconds(0.15f);
  EXPECT_EQ(gather->BagCount(), 3);
  EXPECT_NE(pieces[3]->GetComponent<GBFlyToStation>(), nullptr);
  // Pieces touched in the station wait; leaving stops the unloading and picks them up.
  GameObject* touched = Piece(GarbageType::x1, {5, 0, 0});
  gather->TouchGB(touched);
  Seconds(0.1f);
  EXPECT_FALSE(Flying(touched));
  // The worker leaves at about 0.42 s, shortly before the third piece would go, so pieces[2] must
  // still be in the bag a second later.
  gather->ExitStation();
  EXPECT_EQ(gather->state, playerState::catchGB);
  Seconds(0.05f);
  EXPECT_TRUE(Flying(touched));
  Seconds(1.0f);
  EXPECT_EQ(pieces[2]->transform()->parent(), gather->GBPos->transform());
  EXPECT_EQ(pieces[2]->GetComponent<GBFlyToStation>(), nullptr);
}

// How many deliveries are made and how many of the three bags should then be visible.
struct BagCase {
  int deliveries;
  int shown;
};

class StationBagsTest : public GarbageTest, public ::testing::WithParamInterface<BagCase> {};

TEST_P(StationBagsTest, BagsAppearAtThe1st10thAnd20thDelivery) {
  GarbageStationTrigger* station = MakeStation(3);
  ASSERT_EQ(station->bagPosList.size(), 3u);
  // Before any delivery the first bag is already returned, though still hidden, so there is an
  // object to aim at even with none shown.
  EXPECT_EQ(station->GetShowingBag(), station->bagPosList[0].get());
  EXPECT_FALSE(Shown(station->bagPosList[0].get()));
  for (int i = 0; i < GetParam().deliveries; ++i) station->AddGBCount();
  EXPECT_EQ(station->nextShowBagIndex, GetParam().shown);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(station->bagPosList[i].get()), i < GetParam().shown);
  // The newest visible bag is one below the number shown; the max keeps the index at 0 while none
  // is.
  EXPECT_EQ(station->GetShowingBag(), station->bagPosList[std::max(0, GetParam().shown - 1)].get());
}

// The counts sit on both sides of each threshold, as 9 and 10 do, and 30 checks that the index
// stops at the number of bags.
INSTANTIATE_TEST_SUITE_P(Deliveries, StationBagsTest,
                         ::testing::Values(BagCase{0, 0}, BagCase{1, 1}, BagCase{9, 1},
                                           BagCase{10, 2}, BagCase{19, 2}, BagCase{20, 3},
                                           BagCase{30, 3}),
                         [](const ::testing::TestParamInfo<BagCase>& info) {
                           return "deliveries" + std::to_string(info.param.deliveries) + "_shown" +
                                  std::to_string(info.param.shown);
                         });

TEST_F(GarbageTest, TheLastDeliveryAnnouncesTheLevelEndOnceHalfASecondLater) {
  GameObject* config = GameObject::Create("levelInfo");
  config->AddComponent<LevelInfoConfig>();
  // Stands in for the next-level screen, which marks the level ended. Without that mark the
  // announcement is logged as shown by no button.
  GameEvent::addListener(GameEventStr::ShowNextUI,
                         [] { LevelInfoConfig::instance->info.IsLevelEnd = true; });
  // Placed far off so that it stays on the ground while the two bagged pieces are unloaded.
  GameObject* onGround = Piece(GarbageType::x2, {100, 0, 100});
  FillBag(2);
  GarbageStationTrigger* station = MakeStation(1);
  gather->EnterStation(station);
  Seconds(4.0f);
  EXPECT_EQ(gather->BagCount(), 0);
  EXPECT_EQ(GarbageItemManager::instance()->GetItemCount(), 1);
  EXPECT_EQ(nextShown, 0) << "a piece on the ground still counts";
  // The last piece: picked up, then unloaded.
  gather->ExitStation();
  onGround->transform()->set_position({3, 0, 0});
  gather->TouchGB(onGround);
  Seconds(3.0f);
  ASSERT_EQ(gather->BagCount(), 1);
  EXPECT_EQ(nextShown, 0) << "a piece in the bag still counts";
  gather->EnterStation(station);
  // Stepping frame by frame stops right when the last piece is gone, so the half second is
  // measured from there. The limit of 600 frames ends the test if that never happens.
  for (int i = 0; i < 600 && GarbageItemManager::instance()->GetItemCount() > 0; ++i) StepFrames(1);
  ASSERT_EQ(GarbageItemManager::instance()->GetItemCount(), 0);
  Seconds(0.4f);
  EXPECT_EQ(nextShown, 0);
  Seconds(0.2f);
  EXPECT_EQ(nextShown, 1);
  // Deliveries count pieces, not units: two x1 and one x2 make 3.
  EXPECT_EQ(station->stationGBCount, 3);
  // The level is already marked ended, so a further check must announce nothing.
  GarbageItemManager::instance()->CheckGameEnd();
  Seconds(2.0f);
  EXPECT_EQ(nextShown, 1);
}

// A station that cannot take garbage says what it lacks; the bag keeps its pieces and the level
// goes on.
TEST_F(GarbageTest, AStationWithoutBagsOrLandingPointIsNamedAndTheBagKeepsItsPieces) {
  struct Case {
    const char* what;
    int rowChildren;  // -1: no row at all; else the row's children: the first, then bags
    bool landing;
    const char* line;
  };
  const Case cases[] = {
      {"no rows", -1, false, "garbage station 'broken' has no bag rows (bagRootList)"},
      {"only the point", 1, true, "garbage station 'broken' has no bag rows (bagRootList)"},
      {"no landing point", 3, false, "bag row 'row' has no landing point"},
  };
  // The bag is never emptied between cases and holds 3, 6, then 9 pieces, so each case compares
  // with its own count on entering.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FillBag(3);
    GameObject* go = GameObject::Create("broken");
    go->SetActive(false);
    auto* station = go->AddComponent<GarbageStationTrigger>();
    if (c.rowChildren >= 0) {
      GameObject* row = GameObject::Create("row", go->transform());
      for (int i = 0; i < c.rowChildren; ++i) GameObject::Create("child", row->transform());
      // Only a child of the row's first child makes a landing point; in the last case that first
      // child is bare.
      if (c.landing) GameObject::Create("point", row->transform()->GetChild(0));
      station->bagRootList.emplace_back(row);
    }
    LogCapture log;
    // The complaint is logged on activation, so the capture has to be running before this.
    go->SetActive(true);
    EXPECT_TRUE(log.Contains(c.line));
    const int32_t inBag = gather->BagCount();
    gather->EnterStation(station);
    Seconds(1.0f);
    EXPECT_EQ(gather->BagCount(), inBag);
    gather->ExitStation();
    Destroy(go);
  }
  EXPECT_EQ(nextShown, 0);
}

TEST_F(GarbageTest, AGathererWithoutABagIsNamed) {
  LogCapture log;
  GameObject::Create("worker")->AddComponent<playerGather>();
  StepFrames(1);
  EXPECT_TRUE(log.Contains("garbage gatherer on 'worker' has no bag (GBPos"));
  // The fixture's own gatherer has its bag, so it must not be named.
  EXPECT_FALSE(log.Contains("garbage gatherer on 'gatherer'"));
}

TEST_F(GarbageTest, ALevelEndThatNoButtonShowsIsNamed) {
  GameObject::Create("levelInfo")->AddComponent<LevelInfoConfig>();
  LogCapture log;
  // No garbage exists here, so the check announces at once, without the half-second delay. Nothing
  // sets IsLevelEnd in answer, and that is what gets logged.
  GarbageItemManager::instance()->CheckGameEnd();
  EXPECT_EQ(nextShown, 1);
  EXPECT_TRUE(
      log.Contains("level end: no next-level button (NextButtonUI) showed on \"GE_ShowNextUI\""));
  log.Clear();
  GameEvent::addListener(GameEventStr::ShowNextUI,
                         [] { LevelInfoConfig::instance->info.IsLevelEnd = true; });
  // Starting from false, only the new listener can set the mark during the send, and that keeps
  // the log quiet.
  LevelInfoConfig::instance->info.IsLevelEnd = false;
  GarbageItemManager::instance()->CheckGameEnd();
  EXPECT_FALSE(log.Contains("level end:"));
}

}  // namespace
}  // namespace fg::testing
