// The park scene's tuning, read without building the scene, and the save check built on it.
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "persistence/game_data_config.h"
#include "persistence/shop_game_data.h"
#include "tooling/save_check.h"
#include "tooling/scene_tuning.h"
#include "tooling/tuning_file.h"

namespace fg {
namespace {

// The scene file's GameDataConfig fields, read as plain JSON.
nlohmann::json SceneFields() {
  std::ifstream in(std::string(FG_CONTENT_DIR) + "/Scenes/SLGLoad.json");
  const auto scene = nlohmann::json::parse(in);
  for (const auto& object : scene["objects"])
    for (const auto& c : object.value("components", nlohmann::json::array()))
      if (c["type"] == "GameDataConfig") return c["fields"];
  return {};
}

TEST(SceneTuning, HoldsTheSceneFilesValuesForEveryFieldATuningFileSets) {
  auto config = ReadSceneTuning();
  ASSERT_TRUE(config) << config.error().ToString();
  EXPECT_FALSE(GameDataConfig::instance);  // read, not woken
  const nlohmann::json fields = SceneFields();
  ASSERT_TRUE(fields.is_object());
  for (const TuningField& f : TuningFile::ParkFields())
    EXPECT_FLOAT_EQ(static_cast<float>(f.Read(*config.value())), fields[f.name].get<float>())
        << f.name;
  size_t rows = 0;
  for (const auto& row : fields["shopDatas"]) {
    const auto kind = static_cast<buildingType>(row["type"].get<int32_t>());
    ASSERT_TRUE(config.value()->shopDataDic.count(kind)) << ToString(kind);
    const shopGameData& data = *config.value()->shopDataDic.at(kind);
    for (const TuningField& f : TuningFile::ShopFields())
      EXPECT_FLOAT_EQ(static_cast<float>(f.Read(data)), row[f.name].get<float>())
          << ToString(kind) << "." << f.name;
    ++rows;
  }
  EXPECT_EQ(rows, TuningFile::Kinds().size());
}

TEST(SceneTuning, ASceneWithoutTheParksTuningIsNamed) {
  auto none = ReadSceneTuning("Splash");
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().ToString().find("Splash.json: holds no GameDataConfig"), std::string::npos)
      << none.error().ToString();
  auto missing = ReadSceneTuning("NoSuchScene");
  EXPECT_FALSE(missing);
}

// The ranges come from the tuning given: a kind without a top level takes any level, and its
// capacity grows with it.
TEST(SaveCheck, LevelsAndCountsFollowTheGivenTuning) {
  GameDataConfig tuning;
  shopGameData bear;
  bear.type = buildingType::bear;
  bear.MaxLevel = 0;
  bear.itemCountMax = 4;
  bear.levelUPCount = 2;
  tuning.shopDatas = {bear};
  tuning.BuildShopDataDic();
  using Entries = std::vector<PreferenceStore::Entry>;
  EXPECT_FALSE(CheckSaveValues(Entries{{"bearlevel", 1000}, {"bearitemCount", 2002}}, tuning, "f"));
  const auto over = CheckSaveValues(Entries{{"bearlevel", 1000}, {"bearitemCount", 2003}}, tuning, "f");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->ToString(),
            "f: values.bearitemCount: 2003 is more than the bear stand holds at level 1000 (0 to 2002)");
  // A kind the tuning has no row for keeps only the game's own bounds.
  EXPECT_FALSE(CheckSaveValues(Entries{{"coffeelevel", 77}, {"coffeeitemCount", 5000}}, tuning, "f"));
  EXPECT_TRUE(CheckSaveValues(Entries{{"coffeelevel", 0}}, tuning, "f"));
}

}  // namespace
}  // namespace fg
