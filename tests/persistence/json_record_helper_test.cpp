/*
 * Checks that a JsonRecordHelper in a scene is gone with its object after one frame, and that
 * saves made before and after that leave no record file.
 */
#include "persistence/json_record_helper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"

namespace fg {
namespace {

TEST(JsonRecordHelper, SwitchesItselfOffAndRecordsNothing) {
  Runtime runtime;
  GameObject* go = GameObject::Create("Recorder");
  Ref<GameObject> handle = go;
  go->AddComponent<JsonRecordHelper>();
  JsonRecordHelper::Save(1001, R"({"a":1})");
  runtime.Step(1.0f / 60.0f);
  EXPECT_FALSE(handle);
  JsonRecordHelper::Save(1002, R"({"b":2})");
  // 200 frames are over three seconds of game time, enough for a late write to show.
  for (int i = 0; i < 200; ++i) runtime.Step(1.0f / 60.0f);
  EXPECT_FALSE(std::filesystem::exists("Assets/JsonRecord/JsonRecord.txt"));
}

}  // namespace
}  // namespace fg
