/*
 * Checks that shop rows turn into a table keyed by building kind, that config and file components
 * publish themselves as `instance`, and that scene component names resolve to creators. The config
 * test fills its rows inside an AwakeBatch because the table is built from them when the component
 * wakes, at the end of the batch.
 */
#include "persistence/game_data_config.h"

#include <gtest/gtest.h>

#include "persistence/aes_encrypt_tool.h"
#include "persistence/file_config.h"
#include "runtime/resources/component_registry.h"
#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

shopGameData Row(buildingType type, int32_t itemCount) {
  shopGameData row;
  row.type = type;
  row.itemCount = itemCount;
  return row;
}

TEST(GameDataConfig, FirstRowOfAKindWins) {
  Runtime runtime;
  GameDataConfig* config;
  {
    AwakeBatch batch;  // fields are set before it wakes, as a scene sets them
    config = GameObject::Create("Config")->AddComponent<GameDataConfig>();
    // Coffee comes twice, as 3 and then 99. The table must hold two entries with coffee at 3, so a
    // later duplicate is dropped instead of overwriting the first.
    config->shopDatas = {Row(buildingType::coffee, 3), Row(buildingType::bear, 4),
                         Row(buildingType::coffee, 99)};
    EXPECT_FALSE(GameDataConfig::instance);
  }
  EXPECT_EQ(GameDataConfig::instance.get(), config);
  ASSERT_EQ(config->shopDataDic.size(), 2u);
  EXPECT_EQ(config->shopDataDic.at(buildingType::coffee)->itemCount, 3);
  EXPECT_EQ(config->shopDataDic.at(buildingType::bear)->itemCount, 4);
  EXPECT_FALSE(config->shopDataDic.count(buildingType::ticket));
  // The other fields keep their defaults.
  EXPECT_EQ(config->shopDataDic.at(buildingType::bear)->unlockPrice, 500);
  EXPECT_EQ(config->NPCCreatCount.one, 1);
  EXPECT_EQ(config->NPCCreatCount.two, 3);
  EXPECT_EQ(config->shangHuoTimePerLevel, -0.3f);

  // The static instance must read as empty once its object is gone.
  DestroyNow(config->gameObject());
  EXPECT_FALSE(GameDataConfig::instance);
}

TEST(GameDataConfig, SceneComponentsAreRegisteredByName) {
  for (const char* name :
       {"GameDataConfig", "FileConfig", "PlayerData", "AESEncryptTool", "AESEncryptCode"}) {
    const ComponentType* type = ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr) << name;
    EXPECT_NE(type->create(), nullptr) << name;
  }
}

TEST(FileConfig, IsTheInstanceOnceCreated) {
  Runtime runtime;
  auto* files = GameObject::Create("Files")->AddComponent<FileConfig>();
  EXPECT_EQ(FileConfig::instance.get(), files);
  EXPECT_TRUE(files->level_file.empty());
}

}  // namespace
}  // namespace fg
