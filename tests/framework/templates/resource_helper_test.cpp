/*
 * Checks loading templates and text resources by path, turning a file path into a resource name,
 * and the format of trace lines. Failed loads are reported by an empty result, and log output is
 * caught by a LogCapture that must exist before the call it watches.
 */
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(ResourceTest, LoadResKeepsTheSavedActivityAndDropsEveryCloneMark) {
  // The raw string needs its own delimiter j, because the text contains a closing bracket followed
  // by a quote, which would end a plain one.
  WriteContent("Fx/Bolt.json", R"j({"objects": [{"name": "Bolt(Clone)", "active": false}]})j");
  GameObject* bolt = ResourceHelper::LoadRes("Fx/Bolt");
  ASSERT_NE(bolt, nullptr);
  // The mark goes even though it is part of the saved name, not just added to the copy.
  EXPECT_EQ(bolt->name(), "Bolt");
  EXPECT_FALSE(bolt->activeFlag());
  EXPECT_EQ(ResourceHelper::Load("Fx/Bolt")->name(), "Bolt");
  auto loaded = ResourceHelper::LoadObj("Fx/Bolt");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "Bolt(Clone)");  // the template itself, as saved
  EXPECT_EQ(ResourceHelper::LoadObj("Fx/None"), nullptr);
}

TEST(ResourceHelperName, GetNameCutsAfterResourcesAndBeforeTheDot) {
  EXPECT_EQ(ResourceHelper::GetName("Assets/Resources/Data/cfg.txt"), "Data/cfg");
  // The end is cut at the first dot of "Level.json.txt", so both extensions go.
  EXPECT_EQ(ResourceHelper::GetName("Resources/GameConfigData/Level.json.txt"),
            "GameConfigData/Level");
  EXPECT_EQ(ResourceHelper::GetName("Assets/Resources/noext"), "noext");
  // The cut is 10 characters past the first "Resources", whatever follows it.
  EXPECT_EQ(ResourceHelper::GetName("Assets/ResourcesOld/Resources/Data/cfg.txt"),
            "ld/Resources/Data/cfg");
}

TEST_F(ResourceTest, QueryFileContentReadsTextResourcesByFileName) {
  WriteContent("GameConfigData/LevelData.json.txt", "[{\"MAIN_KEY\": 1}]");
  auto bytes = ResourceHelper::QueryFileContent("GameConfigData/LevelData.json.txt");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "[{\"MAIN_KEY\": 1}]");

  LogCapture log;
  EXPECT_FALSE(ResourceHelper::QueryFileContent("GameConfigData/Missing.json.txt").has_value());
  // A missing file gives exactly one line, on the IO channel, besides the empty result.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text,
            "[IO]\tunsupport file type, name = GameConfigData/Missing.json.txt");
}

TEST(TraceLine, ChannelNameInBracketsThenATab) {
  LogCapture log;
  Trace::trace("hello", Trace::CHANNEL::DYNAMIC_DATACONFIG);
  Trace::trace("fight", Trace::CHANNEL::FIGHTING);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].text, "[DYNAMIC_DATACONFIG]\thello");
  EXPECT_EQ(log.lines()[1].text, "[FIGHTING]\tfight");
}

}  // namespace
}  // namespace fg::testing
