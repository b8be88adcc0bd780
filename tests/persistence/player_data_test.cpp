/*
 * Drives the saved player progress against a scoped preference store: loading, level repair,
 * unlocking and money. The fixture wakes a tuning config first, and a test then puts values in the
 * store before Load() creates the component that reads them. Tests compare the in-memory record
 * with the stored keys, since some changes stay in memory until a later call saves them. The last
 * test loads the park scene instead and builds its own store and runtime.
 */
#include "persistence/player_data.h"
#include "fg_build_paths.h"

#include <gtest/gtest.h>

#include "framework/events/event_dispacher.h"
#include "persistence/file_config.h"
#include "persistence/game_data_config.h"
#include "runtime/core/log.h"
#include "runtime/resources/resources.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "support/scoped_store.h"

namespace fg {
namespace {

// Kinds that own a save record, in the order buildingData yields them. The fresh-install test
// compares that order as well as the contents.
constexpr buildingType kRecorded[] = {buildingType::baloon,    buildingType::bear,
                                      buildingType::coffee,    buildingType::muma,
                                      buildingType::motianlun, buildingType::cangKu};

// A scene with the tuning rows (default count 10 + kind) and a fresh save.
class PlayerDataTest : public ::testing::Test {
 protected:
  PlayerDataTest() {
    // The batch lasts until the constructor body ends, so the config wakes with all seven rows in
    // place.
    AwakeBatch batch;
    auto* config = GameObject::Create("Config")->AddComponent<GameDataConfig>();
    for (int32_t k = 0; k <= 6; ++k) {
      shopGameData row;
      row.type = static_cast<buildingType>(k);
      row.itemCount = 10 + k;
      config->shopDatas.push_back(row);
    }
    EventDispacher::GetInstance().addListener("GE_flushPlayerData", [this] { ++flushes; });
  }
  // The listener captures this fixture while the dispatcher is shared, so it has to be removed
  // before the fixture goes away.
  ~PlayerDataTest() override { EventDispacher::GetInstance().Clear(); }

  // Outside a batch the component wakes at once and reads the store, so saved values must be set
  // before this call.
  PlayerData* Load() { return GameObject::Create("Player")->AddComponent<PlayerData>(); }
  std::vector<std::string> AllKeys() const {
    std::vector<std::string> keys = {"GoldPoint"};
    for (buildingType k : kRecorded)
      for (const char* suffix : {"IsActiveBool", "itemCount", "level"})
        keys.push_back(ToString(k) + suffix);
    return keys;
  }

  // Members are built in this order and destroyed in reverse, so the store exists before the
  // runtime and outlasts it.
  testing::ScopedPreferenceStore store;
  Runtime runtime;
  int flushes = 0;
};

TEST_F(PlayerDataTest, FreshInstallReadsDefaultsAndWritesOnlyTheFerrisWheelCount) {
  EXPECT_FALSE(PlayerData::instance);
  PlayerData* player = Load();
  EXPECT_EQ(PlayerData::instance.get(), player);
  EXPECT_EQ(player->GoldPoint, 0);

  std::vector<buildingType> order;
  for (const auto& [kind, record] : player->buildingData) {
    order.push_back(kind);
    EXPECT_FALSE(record->IsActive) << ToString(kind);
    EXPECT_EQ(record->level, 1) << ToString(kind);
    EXPECT_EQ(record->bType, kind);
    const int32_t tuned = 10 + static_cast<int32_t>(kind);
    // The ferris wheel starts at 0 whatever its row says; the other kinds take the tuned count of
    // 10 plus the kind's number.
    EXPECT_EQ(record->itemCount, kind == buildingType::motianlun ? 0 : tuned) << ToString(kind);
  }
  EXPECT_EQ(order, std::vector<buildingType>(std::begin(kRecorded), std::end(kRecorded)));

  for (const std::string& key : AllKeys())
    EXPECT_EQ(store->HasKey(key), key == "motianlunitemCount") << key;
  EXPECT_EQ(store->GetInt("motianlunitemCount", -1), 0);
}

TEST_F(PlayerDataTest, ReadsSavedProgressAndRepairsIt) {
  store->SetInt("GoldPoint", 250);
  store->SetString("coffeeIsActiveBool", "True");
  store->SetInt("coffeeitemCount", 7);
  store->SetInt("coffeelevel", 3);
  store->SetInt("bearlevel", 0);
  store->SetInt("mumalevel", -3);
  store->SetInt("motianlunitemCount", 4);  // riders aboard when the game was killed
  // Lower case here and "True" for coffee: both spellings must load as active.
  store->SetString("motianlunIsActiveBool", "true");

  PlayerData* player = Load();
  EXPECT_EQ(player->GoldPoint, 250);
  const auto coffee = player->GetBuildingSaveData(buildingType::coffee);
  EXPECT_TRUE(coffee->IsActive);
  EXPECT_EQ(coffee->itemCount, 7);
  EXPECT_EQ(coffee->level, 3);

  // Levels of 0 or less load as 1 and the whole record is written back.
  for (buildingType kind : {buildingType::bear, buildingType::muma}) {
    const std::string k = ToString(kind);
    EXPECT_EQ(player->GetBuildingSaveData(kind)->level, 1) << k;
    EXPECT_EQ(store->GetInt(k + "level"), 1) << k;
    EXPECT_EQ(store->GetString(k + "IsActiveBool"), "False") << k;
    EXPECT_EQ(store->GetInt(k + "itemCount", -1), 10 + static_cast<int32_t>(kind)) << k;
  }
  const auto wheel = player->GetBuildingSaveData(buildingType::motianlun);
  // The 4 saved riders are dropped in memory and in the store, while the unlocked flag survives.
  EXPECT_EQ(wheel->itemCount, 0);
  EXPECT_TRUE(wheel->IsActive);
  EXPECT_EQ(store->GetInt("motianlunitemCount", -1), 0);
  EXPECT_FALSE(store->HasKey("coffeeIsActive"));  // bools carry their suffix
}

TEST_F(PlayerDataTest, KindsWithoutARecordAreAlwaysUnlocked) {
  PlayerData* player = Load();
  for (buildingType kind : {buildingType::ticket, buildingType::unknow}) {
    EXPECT_EQ(player->GetBuildingSaveData(kind), nullptr);
    EXPECT_TRUE(player->IsBuildingUnlock(kind));
    player->SetBuildingUnlock(kind);
  }
  EXPECT_FALSE(store->HasKey("ticketIsActiveBool"));
  EXPECT_FALSE(player->IsBuildingUnlock(buildingType::coffee));
}

TEST_F(PlayerDataTest, UnlockSavesTheRecordOnce) {
  PlayerData* player = Load();
  const auto bear = player->GetBuildingSaveData(buildingType::bear);
  // The handle refers to the live record, so this unsaved 6 goes out with the unlock.
  bear->itemCount = 6;
  player->SetBuildingUnlock(buildingType::bear);
  EXPECT_TRUE(player->IsBuildingUnlock(buildingType::bear));
  EXPECT_EQ(store->GetString("bearIsActiveBool"), "True");
  EXPECT_EQ(store->GetInt("bearitemCount"), 6);
  EXPECT_EQ(store->GetInt("bearlevel"), 1);

  // Already unlocked: nothing is written.
  bear->itemCount = 1;
  // Memory now holds 1 but the store keeps 6, which shows that the repeated call skips the save.
  player->SetBuildingUnlock(buildingType::bear);
  EXPECT_EQ(store->GetInt("bearitemCount"), 6);
}

TEST_F(PlayerDataTest, MoneySavesAndNotifiesOnlyOnPayment) {
  PlayerData* player = Load();
  EXPECT_EQ(flushes, 0);
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(flushes, 1);  // its first frame shows the loaded money
  runtime.Step(1.0f / 60.0f);
  EXPECT_EQ(flushes, 1);

  player->AddGoldPoint(300);
  EXPECT_EQ(player->GoldPoint, 300);
  // Earning changes memory alone: no key is written and no event is sent until a payment.
  EXPECT_FALSE(store->HasKey("GoldPoint"));
  EXPECT_EQ(flushes, 1);

  player->PayGold(-120);
  EXPECT_EQ(player->GoldPoint, 180);
  EXPECT_EQ(store->GetInt("GoldPoint"), 180);
  EXPECT_EQ(flushes, 2);

  // The next start reads what was saved.
  DestroyNow(player->gameObject());
  EXPECT_FALSE(PlayerData::instance);
  EXPECT_EQ(Load()->GoldPoint, 180);
}

TEST_F(PlayerDataTest, MoneyStaysWithinZeroAndTheLargest32BitTotal) {
  store->SetInt("GoldPoint", INT32_MAX - 10);
  PlayerData* player = Load();
  // INT32_MAX - 10 + 300 does not fit in 32 bits, so the sum must be capped, not wrapped.
  player->AddGoldPoint(300);  // a money piece arriving
  EXPECT_EQ(player->GoldPoint, INT32_MAX);
  player->PayGold(INT32_MAX);
  EXPECT_EQ(player->GoldPoint, INT32_MAX);
  player->PayGold(-5);
  EXPECT_EQ(player->GoldPoint, INT32_MAX - 5);
  // The plain sum is (INT32_MAX - 5) + INT32_MIN = -6, which is raised to 0.
  player->PayGold(INT32_MIN);
  EXPECT_EQ(player->GoldPoint, 0);
  EXPECT_EQ(store->GetInt("GoldPoint"), 0);
  // A negative saved total (another tool's save) loads as none.
  store->SetInt("GoldPoint", -40);
  DestroyNow(player->gameObject());
  EXPECT_EQ(Load()->GoldPoint, 0);
}

TEST_F(PlayerDataTest, MissingTuningRowIsReportedAndDefaulted) {
  // The table was built when the fixture's config woke, so the row is removed from it before the
  // load looks for it. The expected 5 can't come from a fixture row, as those start at 10.
  GameDataConfig::instance->shopDataDic.erase(buildingType::cangKu);
  LogCapture log;
  PlayerData* player = Load();
  EXPECT_EQ(player->GetBuildingSaveData(buildingType::cangKu)->itemCount, 5);
  EXPECT_TRUE(log.Contains("no tuning row for building kind cangKu"));
}

// The park scene creates the tuning before the progress that takes its counts from it.
TEST(ParkScene, ProgressLoadsWithTheScenesTuning) {
  testing::ScopedPreferenceStore store;
  store->SetInt("GoldPoint", 42);
  Runtime runtime;
  const auto saved_root = Resources::contentRoot();
  Resources::set_contentRoot(FG_CONTENT_DIR);
  const bool loaded = static_cast<bool>(Resources::LoadScene("SLGLoad"));
  // Restored before the assertion, because a failed ASSERT returns from the test and would leave
  // the changed root to later tests.
  Resources::set_contentRoot(saved_root);
  ASSERT_TRUE(loaded);

  ASSERT_TRUE(GameDataConfig::instance);
  ASSERT_TRUE(PlayerData::instance);
  EXPECT_EQ(PlayerData::instance->GoldPoint, 42);
  for (const auto& [kind, record] : PlayerData::instance->buildingData) {
    const auto& tuning = GameDataConfig::instance->shopDataDic;
    ASSERT_TRUE(tuning.count(kind)) << ToString(kind);
    if (kind != buildingType::motianlun) {
      EXPECT_EQ(record->itemCount, tuning.at(kind)->itemCount) << ToString(kind);
    }
  }
  EXPECT_TRUE(GameDataConfig::instance->shopDataDic.count(buildingType::ticket));
  EXPECT_FALSE(FileConfig::instance->level_file.empty());
}

}  // namespace
}  // namespace fg
