/*
 * Pins down how typed values are laid out in the preference store and how they are read back.
 * GameDataSave writes and reads through typed calls, while the tests look at the same store by raw
 * key, so a change of suffix or format that would lose existing saves shows up here. The tests
 * also fix what a reader gets for missing, shortened or damaged entries.
 */
#include "persistence/game_data_save.h"

#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "support/scoped_store.h"

namespace fg {
namespace {

class GameDataSaveTest : public ::testing::Test {
 protected:
  testing::ScopedPreferenceStore store;
};

TEST_F(GameDataSaveTest, WritesTheStoredKeyLayout) {
  GameDataSave::SetBool("snd", true);
  GameDataSave::SetIntArray("lv", {5, 7});
  GameDataSave::SetFloatArray("fa", {1.5f});
  GameDataSave::SetStringArray("sa", {"x", "y"});
  GameDataSave::SetVector2("v2", {1.0f, 2.0f});
  GameDataSave::SetVector3("v3", {3.0f, 4.0f, 5.0f});
  GameDataSave::SetQuaternion("q", {0.1f, 0.2f, 0.3f, 0.4f});

  // A bool is stored as the text "True" or "False" under the key plus "Bool"; nothing is written
  // under the plain key.
  EXPECT_EQ(store->GetString("sndBool"), "True");
  EXPECT_FALSE(store->HasKey("snd"));
  // Elements go under key, type suffix and index, and the count under the same name without an
  // index: {5, 7} becomes lvIntArray0 = 5, lvIntArray1 = 7 and lvIntArray = 2. The default of -1
  // sets a missing key apart from a stored 0.
  EXPECT_EQ(store->GetInt("lvIntArray0", -1), 5);
  EXPECT_EQ(store->GetInt("lvIntArray1", -1), 7);
  EXPECT_EQ(store->GetInt("lvIntArray", -1), 2);
  EXPECT_EQ(store->GetFloat("faFloatArray0"), 1.5f);
  EXPECT_EQ(store->GetInt("faFloatArray", -1), 1);
  EXPECT_EQ(store->GetString("saStringArray1"), "y");
  EXPECT_EQ(store->GetInt("saStringArray", -1), 2);
  EXPECT_EQ(store->GetFloat("v2Vector2Y"), 2.0f);
  EXPECT_EQ(store->GetFloat("v3Vector3Z"), 5.0f);
  EXPECT_EQ(store->GetFloat("qQuaternionX"), 0.1f);
  EXPECT_EQ(store->GetFloat("qQuaternionW"), 0.4f);

  GameDataSave::SetBool("snd", false);
  EXPECT_EQ(store->GetString("sndBool"), "False");
  // Plain values use the key itself, and do not disturb the bool of the same key.
  GameDataSave::SetInt("snd", 3);
  EXPECT_EQ(store->GetInt("snd"), 3);
  EXPECT_FALSE(GameDataSave::GetBool("snd"));
  GameDataSave::SetBool("snd", true);
  EXPECT_EQ(GameDataSave::GetInt("snd"), 3);
}

TEST_F(GameDataSaveTest, BoolTextIsReadByItsMeaning) {
  const std::pair<const char*, bool> cases[] = {
      {"True", true}, {"true", true}, {"  TRUE\t\n", true}, {"False", false}, {" FALSE ", false},
      {"", false},    {"yes", false}, {"1", false},         {"tru e", false},
  };
  // Case and surrounding white space do not matter, but only the word true counts. "1" and "yes"
  // are false, and the space inside "tru e" is not removed.
  for (const auto& [text, meaning] : cases) {
    store->SetString("kBool", text);
    EXPECT_EQ(GameDataSave::GetBool("k"), meaning) << '"' << text << '"';
  }
  EXPECT_FALSE(GameDataSave::GetBool("never"));
  store->SetInt("kBool", 1);  // not text at all
  EXPECT_FALSE(GameDataSave::GetBool("k"));
}

TEST_F(GameDataSaveTest, ArraysWithoutCountGiveOneElement) {
  // Without a stored count the result is one default element, not an empty array.
  EXPECT_EQ(GameDataSave::GetIntArray("none"), std::vector<int32_t>{0});
  EXPECT_EQ(GameDataSave::GetFloatArray("none"), std::vector<float>{0.0f});
  EXPECT_EQ(GameDataSave::GetStringArray("none"), std::vector<std::string>{""});

  // An empty array stores a count of 0 and no elements, and then reads like one that was never
  // saved. Callers cannot tell the two apart.
  GameDataSave::SetIntArray("e", {});
  EXPECT_EQ(store->GetInt("eIntArray", -1), 0);
  EXPECT_FALSE(store->HasKey("eIntArray0"));
  EXPECT_EQ(GameDataSave::GetIntArray("e"), std::vector<int32_t>{0});
}

TEST_F(GameDataSaveTest, ReadingStopsAtTheStoredCount) {
  GameDataSave::SetIntArray("k", {1, 2, 3});
  // Saving a shorter array rewrites the count and the first element only. The count is what keeps
  // the old 2 and 3 from being read.
  GameDataSave::SetIntArray("k", {9});
  EXPECT_EQ(GameDataSave::GetIntArray("k"), std::vector<int32_t>{9});
  EXPECT_EQ(store->GetInt("kIntArray2", -1), 3);  // left behind, not read

  GameDataSave::SetFloatArray("f", {0.5f, 0.25f});
  EXPECT_EQ(GameDataSave::GetFloatArray("f"), (std::vector<float>{0.5f, 0.25f}));
  // Elements missing below the count read as defaults.
  store->SetInt("sStringArray", 3);
  store->SetString("sStringArray1", "mid");
  EXPECT_EQ(GameDataSave::GetStringArray("s"), (std::vector<std::string>{"", "mid", ""}));
  store->SetInt("iIntArray", 2);
  store->SetInt("iIntArray1", 4);
  EXPECT_EQ(GameDataSave::GetIntArray("i"), (std::vector<int32_t>{0, 4}));
}

TEST_F(GameDataSaveTest, ACountLargerThanTheSaveIsBoundedByWhatItHolds) {
  store->SetInt("hugeStringArray", 2147483647);
  store->SetString("hugeStringArray0", "first");
  LogCapture log;
  // The save holds two values, the count itself and one element, so the count is cut to 2. Index 1
  // has no entry and reads as empty text. Without the bound, a damaged count would ask for over
  // two billion elements.
  EXPECT_EQ(GameDataSave::GetStringArray("huge"), (std::vector<std::string>{"first", ""}));
  EXPECT_TRUE(log.Contains(
      "the count 2147483647 under 'hugeStringArray' is more than the save holds (2 values)"));
}

TEST_F(GameDataSaveTest, ScalarsAndVectorsRoundTripWithTheirDefaults) {
  EXPECT_EQ(GameDataSave::GetInt("n", 7), 7);
  EXPECT_EQ(GameDataSave::GetFloat("n"), 0.0f);
  EXPECT_EQ(GameDataSave::GetString("n"), "");
  // A rotation that was never saved has all components 0, so a caller that needs a valid rotation
  // must handle this case.
  const Quaternion never = GameDataSave::GetQuaternion("rot");
  EXPECT_EQ(never.x, 0.0f);
  EXPECT_EQ(never.w, 0.0f);  // not the identity
  EXPECT_TRUE(GameDataSave::GetVector3("pos").Equals(Vector3::zero()));

  GameDataSave::SetInt("n", -4);
  GameDataSave::SetFloat("f", 2.75f);
  GameDataSave::SetString("s", "text");
  GameDataSave::SetVector2("v2", {-1.0f, 0.5f});
  GameDataSave::SetVector3("v3", {1.0f, 2.0f, 3.0f});
  GameDataSave::SetQuaternion("q", {0.0f, 0.7071f, 0.0f, 0.7071f});
  // The caller's default of 7 is passed again to show that a stored value wins over it.
  EXPECT_EQ(GameDataSave::GetInt("n", 7), -4);
  EXPECT_EQ(GameDataSave::GetFloat("f"), 2.75f);
  EXPECT_EQ(GameDataSave::GetString("s"), "text");
  EXPECT_TRUE(GameDataSave::GetVector2("v2").Equals({-1.0f, 0.5f}));
  EXPECT_TRUE(GameDataSave::GetVector3("v3").Equals({1.0f, 2.0f, 3.0f}));
  const Quaternion q = GameDataSave::GetQuaternion("q");
  EXPECT_EQ(q.y, 0.7071f);
  EXPECT_EQ(q.w, 0.7071f);
}

}  // namespace
}  // namespace fg
