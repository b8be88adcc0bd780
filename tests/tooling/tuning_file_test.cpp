// A tuning file is checked as content is: each fault names the file and the field.
#include <gtest/gtest.h>

#include <string>

#include "persistence/game_data_config.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "tooling/tuning_file.h"

namespace fg::testing {
namespace {

// Parses tuning texts into a flat list of values, each marked as a park or a shop number, and
// applies them to a GameDataConfig in a scene. Parse refuses what can be judged from the text
// alone, such as an unknown field, a wrong type or a number out of range. Apply refuses what
// depends on the park, namely a kind that has no row there.
TEST(TuningFile, ReadsParkAndShopNumbers) {
  auto t = TuningFile::Parse(R"({"park":{"NPCCreateTime":2.5},"shops":{"baloon":{"unlockPrice":40}}})",
                             "t.json");
  ASSERT_TRUE(t) << t.error().ToString();
  ASSERT_EQ(t->values.size(), 2u);
  EXPECT_FALSE(t->values[0].shop);
  EXPECT_EQ(t->values[0].number, 2.5);
  EXPECT_TRUE(t->values[1].shop);
  EXPECT_EQ(t->values[1].kind, buildingType::baloon);
  EXPECT_EQ(t->values[1].field, "unlockPrice");
}

TEST(TuningFile, UnknownFieldWrongTypeOrOutOfRangeIsRefusedNamingIt) {
  // A sound tuning needs three levels of objects: the file, "shops" and the kind. The last row
  // adds four lists to those and passes the limit of 4. The number 1e999 is too large for a
  // double, so it fails as JSON before any range is looked at.
  const std::pair<const char*, const char*> cases[] = {
      {"[1]", "t.json: is not a JSON object"},
      {"{\"park\":", "t.json: is not valid JSON"},
      {R"({"speed":{}})", "t.json: speed: unknown field"},
      {R"({"park":{"NPCSpeed":1}})", "t.json: park.NPCSpeed: unknown field"},
      {R"({"park":{"NPCCreateTime":"fast"}})", "t.json: park.NPCCreateTime: must be a number"},
      {R"({"park":{"NPCCreateTime":0}})", "t.json: park.NPCCreateTime: 0 is out of range"},
      {R"({"park":{"NPCCreateTime":0.1}})", "t.json: park.NPCCreateTime: 0.1 is out of range (2 to 3600)"},
      {R"({"shops":{"dragon":{}}})", "t.json: shops.dragon: unknown building kind"},
      {R"({"shops":{"coffee":{"MaxLevel":2.5}}})", "t.json: shops.coffee.MaxLevel: must be an integer"},
      {R"({"shops":{"coffee":{"unlockPrice":0}}})", "t.json: shops.coffee.unlockPrice: 0 is out of range"},
      {R"({"shops":{"coffee":{"buyTime":1e999}}})", "t.json: is not valid JSON"},
      {R"({"shops":{"coffee":[]}})", "t.json: shops.coffee: must be an object"},
      {R"({"shops":{"coffee":{"buyTime":[[[[1]]]]}}})", "nested more than 4 levels deep"},
  };
  for (const auto& [text, message] : cases) {
    // The file name is passed in with the text, and each message but the last row's is expected to
    // carry it.
    auto t = TuningFile::Parse(text, "t.json");
    ASSERT_FALSE(t) << text;
    EXPECT_NE(t.error().ToString().find(message), std::string::npos)
        << text << " -> " << t.error().ToString();
  }
}

TEST(TuningFile, AppliesToTheSceneOrNamesAKindWithoutARow) {
  Runtime runtime;
  GameDataConfig* config;
  {
    // The row is put in while the batch is open. The test itself doesn't fill shopDataDic, which
    // it reads further down.
    AwakeBatch batch;
    config = GameObject::Create("Config")->AddComponent<GameDataConfig>();
    shopGameData coffee;
    coffee.type = buildingType::coffee;
    // Coffee is the only row, which is what makes the balloon stand's tuning fail below.
    config->shopDatas = {coffee};
  }
  auto tuned =
      TuningFile::Parse(R"({"park":{"NPCCreateTime":2.5},"shops":{"coffee":{"unlockPrice":40}}})", "t.json");
  ASSERT_TRUE(tuned) << tuned.error().ToString();
  const auto applied = tuned->Apply(*config, "t.json");
  ASSERT_TRUE(applied) << applied.error().ToString();
  // 2.5 has an exact float value, so a plain comparison holds after the number is narrowed from
  // double.
  EXPECT_EQ(config->NPCCreateTime, 2.5f);
  EXPECT_EQ(config->shopDataDic.at(buildingType::coffee)->unlockPrice, 40);

  // The kind is a known one and 40 is a valid price, so parsing succeeds; only Apply can see that
  // this park has no such row.
  auto rowless = TuningFile::Parse(R"({"shops":{"baloon":{"unlockPrice":40}}})", "t.json");
  ASSERT_TRUE(rowless) << rowless.error().ToString();
  const auto refused = rowless->Apply(*config, "t.json");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().ToString(),
            "t.json: shops.baloon: the park has no tuning row for this kind");
}

}  // namespace
}  // namespace fg::testing
