/*
 * Takes one template through loading, cloning and dumping. Values from the content must reach the
 * components, a hidden part must keep its way back in a clone, and the dump must parse into a tree
 * that dumps to the same text.
 */
#include "fg_build_paths.h"
#include <gtest/gtest.h>

#include "fairground.h"
#include "runtime/resources/resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(ResourceTest, SampleTemplateLoadsClonesAndDumps) {
  Resources::set_contentRoot(FG_CONTENT_DIR);
  GameObject* showcase = ResourceHelper::LoadRes("Sample/Showcase");
  ASSERT_NE(showcase, nullptr);
  EXPECT_EQ(showcase->name(), "Showcase");
  // Find reaches the bulb even though its own active flag is off.
  GameObject* bulb = showcase->transform()->Find("Lamp/Bulb")->gameObject();
  EXPECT_FALSE(bulb->activeFlag());
  EXPECT_EQ(bulb->GetComponent<ObjMapData>()->key, "bulb");
  Transform* sign = showcase->transform()->Find("Sign");
  EXPECT_EQ(sign->GetComponent<TextMesh>()->text(), "Welcome to the fair");
  EXPECT_EQ(sign->GetComponent<TemplatePathData>()->templatePath, "Sample/Showcase");
  EXPECT_EQ(showcase->GetComponent<GameEffect>()->autoDestroyTime2, 1.5f);

  // Hidden before cloning, so the copy starts at FarAwayPos and has to carry the remembered (0, 3,
  // 0) itself.
  ObjectHide::SetVisible(showcase->transform()->Find("Lamp")->gameObject(), false);
  GameObject* copy = Instantiate(*showcase);
  GameObject* lamp = copy->transform()->Find("Lamp")->gameObject();
  EXPECT_EQ(lamp->transform()->localPosition(), ObjectHide::FarAwayPos);
  lamp->GetComponent<ObjectHide>()->SetVisible(true);  // the copy remembers where it was
  EXPECT_EQ(lamp->transform()->localPosition(), Vector3(0, 3, 0));

  const std::string dump = Dump(*showcase);
  EXPECT_NE(dump.find(R"("text": "Welcome to the fair")"), std::string::npos) << dump;
  auto reread = Template::Parse(dump, "dump.json");
  ASSERT_TRUE(reread) << reread.error().ToString();
  GameObject* again = reread.value()->Instantiate();
  // The last comparison covers the whole text, so the root names are made equal first.
  again->set_name(showcase->name());
  EXPECT_EQ(Dump(*again), dump);
}

}  // namespace
}  // namespace fg::testing
