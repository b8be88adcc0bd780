// A save deleted or replaced while the park is played: the game's next write fails and names
// why, instead of going on into a file that no longer is the save.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fairground.h"
#include "support/saved_park_scene.h"
#include "support/temp_dir.h"

namespace fg::testing {
namespace {

struct PlayedPark : SavedParkScene {
  explicit PlayedPark(const std::string& path) : SavedParkScene(path) {}
  void Step() {
    pilot.BeforeFrame();
    runtime.Step(1.0f / 60.0f);
  }
  Autopilot pilot{runtime};
};

TEST(SaveLostDuringPlay, TheNextWriteFailsNamingADeletedOrReplacedSave) {
  struct Case {
    const char* name;
    bool replace;
    const char* expect;
  };
  const Case cases[] = {
      {"deleted", false, "the file was deleted since the save was opened"},
      {"replaced", true, "the file was replaced by another since the save was opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string save = dir.File("save.db"), other = dir.File("other.db");
    RandomHelper::SetSeed(3);
    PlayedPark park(save);
    for (int i = 0; i < 60; ++i) park.Step();
    ASSERT_EQ(park.store->writeError(), "");
    if (c.replace) {
      WriteBytes(other, "another file");
      std::filesystem::rename(other, save);
    } else {
      std::remove(save.c_str());
    }
    // The autopilot's play writes within a few frames (15 under this seed); a minute is room.
    for (int frame = 0; frame < 60 * 60 && park.store->writeError().empty(); ++frame) park.Step();
    EXPECT_NE(park.store->writeError().find("save file '" + save + "': cannot write '"),
              std::string::npos)
        << park.store->writeError();
    EXPECT_NE(park.store->writeError().find(c.expect), std::string::npos)
        << park.store->writeError();
    if (c.replace) {
      EXPECT_EQ(ReadBytes(save), "another file");
    }
  }
}

}  // namespace
}  // namespace fg::testing
