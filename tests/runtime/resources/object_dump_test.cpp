/*
 * Checks the text form of an object tree: a dump parses as a template whose instance dumps to the
 * same text, unless a reference leads out of the tree.
 */
#include <gtest/gtest.h>

#include "resource_fixture.h"

namespace fg::testing {
namespace {

TEST_F(RigTest, DumpReadsBackAsTheSameObjects) {
  GameObject* rig = MakeRig();
  // 0.7f is not exact in binary, so the dump must print the short form 0.7.
  rig->GetComponent<ResWalker>()->speed = 0.7f;
  const std::string dump = Dump(*rig);
  EXPECT_NE(dump.find(R"("speed": 0.7,)"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("partner": "Rig(Clone)/Body")"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("enabled": false)"), std::string::npos) << dump;

  auto reread = Template::Parse(dump, "dump.json");
  ASSERT_TRUE(reread) << reread.error().ToString();
  GameObject* again = reread.value()->Instantiate();
  // Instantiating changes the name, which would make the dumps differ.
  again->set_name(rig->name());
  EXPECT_EQ(Dump(*again), dump);
}

TEST_F(RigTest, DumpMarksReferencesOutsideTheTree) {
  GameObject* rig = MakeRig();
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* shed = GameObject::Create("Shed", keeper->transform());
  rig->GetComponent<ResWalker>()->target = shed;
  GameObject* gone = GameObject::Create("gone");
  Child(rig, "Body")->GetComponent<ResWalker>()->target = gone;
  // Destroyed after being referenced, so its reference must dump as null rather than as an outside
  // path.
  DestroyNow(gone);
  const std::string dump = Dump(*rig);
  EXPECT_NE(dump.find(R"("outside": "Keeper/Shed")"), std::string::npos) << dump;
  EXPECT_NE(dump.find(R"("target": null)"), std::string::npos) << dump;
  auto reread = Template::Parse(dump, "dump.json");
  // An outside reference cannot be rebuilt from the dump, so parsing fails and names the field.
  ASSERT_FALSE(reread);
  EXPECT_EQ(reread.error().field, "Rig(Clone):ResWalker.target");
}

}  // namespace
}  // namespace fg::testing
