/*
 * Runs the content check over two content roots: the shipped one, which must load without an
 * error, and one the test writes itself with known damage. The second pins the counts, the order
 * of the errors and how each one names its file, object, component and field.
 */
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

std::string Describe(const ContentReport& report) {
  std::string text;
  for (const LoadError& e : report.errors) text += "  " + e.ToString() + "\n";
  return text;
}

TEST(ContentCheck, EveryTemplateAndSceneUnderContentLoads) {
  Resources::set_contentRoot(FG_CONTENT_DIR);
  const ContentReport report = CheckContent();
  EXPECT_TRUE(report.errors.empty()) << Describe(report);
  EXPECT_GE(report.templates, 2u);  // at least the sample templates were found
  EXPECT_GE(report.scenes, 1u);
  EXPECT_GE(report.sounds, 7u);
}

TEST_F(ResourceTest, ContentCheckNamesEachDamagedFileAndField) {
  WriteContent("Good/Box.json", R"({"objects": [{"name": "Box"}]})");
  WriteContent("Bad/Typo.json",
               R"({"objects": [{"name": "T", "components": [{"type": "ResMarker",
                   "fields": {"ownr": null}}]}]})");
  // The object has no name here, so its error below calls it GameObject.
  WriteContent("Bad/Unknown.json", R"({"objects": [{"components": [{"type": "Nope"}]}]})");
  WriteContent("Scenes/Yard.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
  // Cut off inside the array, so parsing itself fails.
  WriteContent("Scenes/Cut.json", R"({"objects": [)");
  WriteContent("Data/table.json.txt", "not a template");
  WriteContent("sound/hiss.wav", "RIFF....WAVEnot a sound");
  const ContentReport report = CheckContent();
  // Damaged files count too: Box, Typo and Unknown make three templates, Yard and Cut two scenes.
  // The .json.txt file adds to neither count nor to the errors.
  EXPECT_EQ(report.templates, 3u);
  EXPECT_EQ(report.scenes, 2u);
  EXPECT_EQ(report.sounds, 1u);
  // Fatal, because the lines below index up to errors[3].
  ASSERT_EQ(report.errors.size(), 4u) << Describe(report);
  EXPECT_EQ(report.errors[0].ToString(), "Bad/Typo.json: T:ResMarker.ownr: unknown field 'ownr'");
  EXPECT_EQ(report.errors[1].ToString(),
            "Bad/Unknown.json: GameObject:Nope: unknown component type 'Nope'");
  EXPECT_EQ(report.errors[2].file, "Scenes/Cut.json");
  EXPECT_NE(report.errors[2].message.find("malformed JSON"), std::string::npos);
  EXPECT_EQ(report.errors[3].file, "sound/hiss.wav");
  EXPECT_NE(report.errors[3].message.find("not a readable sound file"), std::string::npos);
}

}  // namespace
}  // namespace fg::testing
