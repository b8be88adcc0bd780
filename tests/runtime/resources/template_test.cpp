/*
 * Turns JSON text into live game objects and checks the stages on the way: parsing into a
 * template, the error a bad text gives, instantiation, and the cache in front of the files. The
 * rig tests make copies through MakeRig and look at their fields, references and time of waking.
 * The parse tests hand text straight to Template::Parse, so they need no files, and no Runtime
 * until something is instantiated. The resource tests write files with WriteContent first and read
 * them back through Resources, which keeps a parse until ClearCache is called.
 */
#include <gtest/gtest.h>

#include "resource_fixture.h"
#include "runtime/resources/json_text.h"

namespace fg::testing {
namespace {

TEST_F(RigTest, InstanceCarriesTheSavedObjectsAndEveryKindOfField) {
  GameObject* rig = MakeRig();
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->name(), "Rig(Clone)");
  EXPECT_EQ(rig->tag(), "Player");
  EXPECT_EQ(rig->layer(), 3);
  EXPECT_EQ(rig->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(rig->transform()->localRotation(), Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(rig->transform()->localScale(), Vector3(2, 2, 2));
  ASSERT_EQ(rig->transform()->childCount(), 2);
  GameObject* body = rig->transform()->GetChild(0)->gameObject();
  GameObject* hand = Child(rig, "Body/Hand");
  EXPECT_EQ(body->name(), "Body");
  EXPECT_EQ(rig->transform()->GetChild(1)->gameObject()->name(), "Tail");
  ASSERT_NE(hand, nullptr);
  EXPECT_FALSE(hand->activeFlag());
  EXPECT_TRUE(body->activeFlag());

  auto* lead = rig->GetComponent<ResWalker>();
  ASSERT_NE(lead, nullptr);
  EXPECT_FALSE(lead->loop);
  EXPECT_EQ(lead->laps, -2);
  EXPECT_EQ(lead->ticks, 9000000000);
  EXPECT_EQ(lead->speed, 4.5f);
  EXPECT_EQ(lead->total, 0.125);
  EXPECT_EQ(lead->label, "lead");
  EXPECT_EQ(lead->size, Vector2(3, 4));
  EXPECT_EQ(lead->tint, Color(1, 0, 0, 1));
  EXPECT_EQ(lead->mood, Mood::Grumpy);
  EXPECT_EQ(lead->cool.mMax, 3.0f);
  EXPECT_EQ(lead->cool.mLeft, 0.0f);
  ASSERT_EQ(lead->route.size(), 2u);
  EXPECT_EQ(lead->route[0].at, Vector3(1, 0, 0));
  EXPECT_EQ(lead->route[0].wait, 0.5f);  // default of an element field left out
  EXPECT_EQ(lead->route[1].wait, 2.0f);
  EXPECT_EQ(lead->steps, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(lead->flags, (std::vector<bool>{true, false}));

  // References name objects of this instance.
  auto* second = body->GetComponent<ResWalker>();
  EXPECT_EQ(lead->target.get(), hand);
  EXPECT_EQ(lead->partner.get(), second);
  EXPECT_EQ(lead->anchor.get(), hand->transform());
  EXPECT_EQ(second->partner.get(), lead);
  EXPECT_EQ(second->speed, 7.0f);
  EXPECT_EQ(second->label, "walker");  // untouched fields keep their defaults
  EXPECT_TRUE(second->route.empty());
  auto* marker = body->GetComponent<ResMarker>();
  EXPECT_FALSE(marker->enabled());
  EXPECT_EQ(marker->owner.get(), lead);
  EXPECT_EQ(hand->GetComponent<ResMarker>()->owner.get(), second);
}

TEST_F(RigTest, EachInstanceGetsItsOwnObjectsFromOneCachedParse) {
  auto first = Resources::Load("Test/Rig");
  auto again = Resources::Load("Test/Rig");
  ASSERT_TRUE(first && again);
  // Equal addresses mean that the second Load handed back the same parse; the two instances made
  // below must still be separate.
  EXPECT_EQ(first.value().get(), again.value().get());
  GameObject* a = MakeRig();
  GameObject* b = MakeRig();
  ASSERT_NE(a, b);
  EXPECT_EQ(a->GetComponent<ResWalker>()->target.get(), Child(a, "Body/Hand"));
  EXPECT_EQ(b->GetComponent<ResWalker>()->target.get(), Child(b, "Body/Hand"));
  // Goes from the walker to its partner on the body and back. A reference that led into `a` would
  // not end at b's own walker.
  EXPECT_EQ(b->GetComponent<ResWalker>()->partner->partner.get(), b->GetComponent<ResWalker>());
}

TEST_F(RigTest, ComponentsWakeOnlyAfterTheWholeTreeHasItsFields) {
  GameObject* rig = MakeRig();
  auto* lead = rig->GetComponent<ResWalker>();
  // The partner lives on a child, made and filled after this component was added.
  EXPECT_EQ(lead->awakeSpeed, 4.5f);
  EXPECT_EQ(lead->awakePartnerSpeed, 7.0f);
  EXPECT_EQ(Child(rig, "Body")->GetComponent<ResMarker>()->awakeCount, 1);  // disabled, awake
  GameObject* hand = Child(rig, "Body/Hand");
  auto* asleep = hand->GetComponent<ResMarker>();
  EXPECT_EQ(asleep->awakeCount, 0);  // its object is inactive
  // Waking is put off, not skipped: activating the object runs it inside this call, with no frame
  // stepped in between.
  hand->SetActive(true);
  EXPECT_EQ(asleep->awakeCount, 1);
}

TEST_F(RigTest, PlacementUnderAParentIsLocalOrKeptInWorld) {
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->set_position({10, 0, 0});
  // Without keeping the world place, the saved position (1, 2, 3) stays the local one, and the
  // holder at x = 10 carries the rig to x = 11.
  GameObject* local = MakeRig(holder->transform(), false);
  EXPECT_EQ(local->transform()->parent(), holder->transform());
  EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 3));
  // Here the saved position is taken as the world one, and the local one is worked out from it: 1
  // - 10 = -9 on x.
  GameObject* world = MakeRig(holder->transform(), true);
  EXPECT_EQ(world->transform()->parent(), holder->transform());
  EXPECT_EQ(world->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(world->transform()->localPosition(), Vector3(-9, 2, 3));
}

// A one-root file whose root is named "Root" and has the given extra members.
std::string Root(const std::string& members) {
  // The comma is added only when there are members, since JSON allows none before a closing brace:
  // an empty string gives {"name": "Root"}, and "layer": 40 gives {"name": "Root", "layer": 40}.
  return R"({"objects": [{"name": "Root")" + (members.empty() ? "" : ", " + members) + "}]}";
}
// `fields` goes inside the one ResWalker component, while `extra` follows the components array and
// so becomes further members of the root object, such as its children.
std::string Walker(const std::string& fields, const std::string& extra = "") {
  return Root(R"("components": [{"type": "ResWalker", "fields": {)" + fields + "}}]" +
              (extra.empty() ? "" : ", " + extra));
}

// Each row must fail with exactly the given field path and with the given fragment somewhere in
// the message. While the JSON is being read, or when an object has no usable name, paths count
// positions, as in objects[0].name. After that objects go by name, as in Root.layer, and a
// component adds a colon and its type, as in Root:ResWalker.speed.
TEST(TemplateParse, ErrorsNameTheFieldAndWhatIsWrong) {
  struct Case {
    std::string text;
    std::string field;
    std::string message;
  };
  const std::string child = R"("children": [{"name": "Child"}])";
  // Numbers fail at two stages. 1e400 is beyond a double, so reading the JSON already fails and
  // the path is positional; 1e39 fits a double but not a float, whose largest value is about
  // 3.4e38, so the field's own check reports it by name. In the same way 3000000000 is a valid
  // JSON number but above 2147483647, the largest 32-bit integer.
  const Case cases[] = {
      {R"({"objects": [{"name": )", "objects[0].name", "malformed JSON"},
      {R"({"objects": []} x)", "", "malformed JSON"},
      {Walker(R"("speed": 1e400)"), "objects[0].components[0].fields.speed",
       "malformed JSON: number overflow parsing '1e400'"},
      {R"({"things": []})", "", "unknown member 'things'"},
      {R"({"objects": {}})", "objects", "expected an array"},
      {R"({"objects": [{"name": "A"}, {"name": "B"}]})", "objects", "exactly one root object"},
      {R"({"objects": [{"name": 5}]})", "objects[0].name", "expected a string"},
      {Root(R"("children": [3])"), "Root.children[0]", "expected an object"},
      {Root(R"("nmae": "x")"), "Root", "unknown member 'nmae'"},
      {Root(R"("layer": 40)"), "Root.layer", "layer number"},
      {Root(R"("transform": {"position": [1, 2]})"), "Root.transform.position",
       "array of 3 numbers"},
      {Root(R"("components": [{"type": "NoSuchThing"}])"), "Root:NoSuchThing",
       "unknown component type 'NoSuchThing'"},
      {Walker(R"("sped": 1)"), "Root:ResWalker.sped", "unknown field 'sped'"},
      {Walker(R"("cool": {"mMin": 1})"), "Root:ResWalker.cool.mMin", "unknown field"},
      {Walker(R"("route": [{}, {"wiat": 1}])"), "Root:ResWalker.route[1].wiat", "unknown field"},
      {Walker(R"("speed": "fast")"), "Root:ResWalker.speed", "expected a number"},
      {Walker(R"("speed": 1e39)"), "Root:ResWalker.speed", "32-bit float"},
      {Walker(R"("laps": 3000000000)"), "Root:ResWalker.laps", "32-bit integer"},
      {Walker(R"("laps": 1.5)"), "Root:ResWalker.laps", "32-bit integer"},
      {Walker(R"("size": [1, 2, 3])"), "Root:ResWalker.size", "array of 2 numbers"},
      {Walker(R"("steps": [1, "two"])"), "Root:ResWalker.steps[1]", "32-bit integer"},
      {Walker(R"("facing": [1, 1, 1, 1])"), "Root:ResWalker.facing", "length 1"},
      {Walker(R"("cool": 3)"), "Root:ResWalker.cool", "expected an object"},
      {Walker(R"("target": "Root/Nope")", child), "Root:ResWalker.target", "names no object"},
      {Walker(R"("target": "")"), "Root:ResWalker.target", "empty reference path"},
      {Walker(R"("target": 5)"), "Root:ResWalker.target", "reference path or null"},
      {Walker(R"("partner": "Root/Child")", child), "Root:ResWalker.partner",
       "has no component of type ResWalker"},
      {Walker(R"("target": "Root/Twin")", R"("children": [{"name": "Twin"}, {"name": "Twin"}])"),
       "Root:ResWalker.target", "ambiguous"},
  };
  for (const Case& c : cases) {
    auto parsed = Template::Parse(c.text, "Test/Bad.json");
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.error().file, "Test/Bad.json");
    EXPECT_EQ(parsed.error().field, c.field) << c.text;
    EXPECT_NE(parsed.error().message.find(c.message), std::string::npos)
        << c.text << "\n  gave: " << parsed.error().message;
  }
}

TEST(TemplateParse, NestingIsBoundedWhileTheFileIsRead) {
  // The file's object and `levels` - 1 arrays around a number, as an unknown member.
  auto nested = [](size_t levels) {
    // The outer object is the first level, so levels = 3 gives {"objects": [], "deep": [[1]]}.
    return R"({"objects": [], "deep": )" + std::string(levels - 1, '[') + "1" +
           std::string(levels - 1, ']') + "}";
  };
  // At exactly the limit the depth check lets the text pass, and the refusal comes from the check
  // of member names instead.
  auto at_limit = Template::Parse(nested(kMaxJsonDepth), "Test/Deep.json", Template::Roots::Any);
  ASSERT_FALSE(at_limit);
  EXPECT_NE(at_limit.error().message.find("unknown member 'deep'"), std::string::npos);
  auto beyond = Template::Parse(nested(kMaxJsonDepth + 1), "Test/Deep.json", Template::Roots::Any);
  ASSERT_FALSE(beyond);
  EXPECT_NE(beyond.error().message.find("nested more than 100 levels deep"), std::string::npos)
      << beyond.error().message;
  // The path names the first array over the limit. With 100 levels allowed, the object and 99
  // arrays fit; the 100th array sits at deep followed by 99 times [0], which is what the loop
  // builds.
  std::string where = "deep";
  for (size_t i = 1; i < kMaxJsonDepth; ++i) where += "[0]";
  EXPECT_EQ(beyond.error().field, where);

  // Objects nested thousands deep as children, in a template and in a scene: refused, where
  // the whole tree would overflow the stack of a parser that walks it.
  std::string text = R"({"objects": [)";
  // Each round opens two levels, an object and its children array, so the limit is passed after
  // about fifty of the 20000 rounds.
  for (int i = 0; i < 20000; ++i) text += R"({"name": "A", "children": [)";
  for (int i = 0; i < 20000; ++i) text += "]}";
  text += "]}";
  for (const auto roots : {Template::Roots::One, Template::Roots::Any}) {
    auto parsed = Template::Parse(text, "Test/Tree.json", roots);
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error().file, "Test/Tree.json");
    EXPECT_NE(parsed.error().message.find("nested more than 100 levels deep"), std::string::npos);
    // rfind with start 0 can match only at the front, so this asks whether the path begins with
    // the prefix and leaves its full length open.
    EXPECT_EQ(parsed.error().field.rfind("objects[0].children[0].children[0]", 0), 0u)
        << parsed.error().field;
  }
}

TEST(TemplateParse, ReferencesReachAcrossTheWholeFile) {
  // A reference may name an object that comes later in the file, and a scene's other roots.
  auto scene = Template::Parse(R"({"objects": [
      {"name": "A", "components": [{"type": "ResWalker", "fields": {"partner": "B/C"}}]},
      {"name": "B", "children": [{"name": "C", "components": [{"type": "ResWalker"}]}]}]})",
                               "Scenes/Two.json", Template::Roots::Any);
  ASSERT_TRUE(scene) << scene.error().ToString();
  EXPECT_EQ(scene.value()->rootCount(), 2u);
  Runtime runtime;
  std::vector<GameObject*> roots = scene.value()->InstantiateAll();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "A");  // scene objects keep their names
  EXPECT_EQ(roots[0]->GetComponent<ResWalker>()->partner.get(),
            roots[1]->transform()->Find("C")->gameObject()->GetComponent<ResWalker>());
}

TEST_F(ResourceTest, ResourcePathsNameFilesUnderTheContentRoot) {
  auto missing = Resources::Load("Prefab/Nothing");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().file, "Prefab/Nothing.json");
  EXPECT_NE(missing.error().ToString().find("'Prefab/Nothing'"), std::string::npos);

  // Paths are judged by their form: a/../b would stay under the root and is refused all the same,
  // as are an empty segment, a leading slash and a backslash.
  for (const char* bad : {"", "../outside", "/etc/passwd", "a//b", "a/./b", "a/../b", "a\\b"}) {
    auto result = Resources::Load(bad);
    ASSERT_FALSE(result) << bad;
    EXPECT_NE(result.error().message.find("invalid resource path"), std::string::npos) << bad;
  }

  WriteContent("Data/cfg.txt", "a=1\n");
  auto text = Resources::LoadText("Data/cfg");
  ASSERT_TRUE(text) << text.error().ToString();
  EXPECT_EQ(text.value(), "a=1\n");
  EXPECT_FALSE(Resources::LoadText("Data/none"));
}

// A text beside the content root, named through "..", stays unread.
TEST_F(ResourceTest, TextPathsCannotLeaveTheContentRoot) {
  WriteContent("inner/secret.txt", "kept in");
  // Moves the root one level below the secret's folder, so ../secret names a file that does exist,
  // and the refusal has to come from the path check. WriteContent goes on writing relative to
  // temp_root, which is why the next file is given with its full inner/content path.
  Resources::set_contentRoot(temp_root / "inner" / "content");
  std::filesystem::create_directories(Resources::contentRoot());
  WriteContent("inner/content/open.txt", "fine");
  EXPECT_TRUE(Resources::LoadText("open"));
  for (const char* bad : {"../secret", "x/../../secret", "./open", ".."}) {
    auto text = Resources::LoadText(bad);
    ASSERT_FALSE(text) << bad;
    EXPECT_NE(text.error().message.find("invalid resource path"), std::string::npos) << bad;
  }
}

TEST_F(ResourceTest, FilesAreParsedOnceUntilTheCacheIsCleared) {
  WriteContent("Box.json", Root(""));
  auto first = Resources::Load("Box");
  ASSERT_TRUE(first);
  // The damage stays unnoticed while the parse is cached; the malformed JSON error after
  // ClearCache then proves that the file was read again.
  WriteContent("Box.json", "damaged");
  auto cached = Resources::Load("Box");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached.value().get(), first.value().get());
  Resources::ClearCache();
  auto reread = Resources::Load("Box");
  ASSERT_FALSE(reread);
  EXPECT_NE(reread.error().message.find("malformed JSON"), std::string::npos);
}

TEST_F(ResourceTest, RuntimeLoadsScenesByName) {
  WriteContent("Scenes/Yard.json", R"({"objects": [
      {"name": "Gate", "components": [{"type": "ResMarker", "fields": {"owner": "Keeper"}}]},
      {"name": "Keeper", "components": [{"type": "ResWalker"}]}]})");
  WriteContent("Scenes/Broken.json", Walker(R"("speed": true)"));
  Resources::InstallSceneLoader(runtime);
  // Must be gone after the load: the count of 2 below covers just Gate and Keeper.
  GameObject::Create("left over from the scene before");
  runtime.LoadScene("Yard");
  StepFrames(1);
  EXPECT_EQ(runtime.activeSceneName(), "Yard");
  EXPECT_EQ(runtime.objectCount(), 2u);
  GameObject* gate = GameObject::Find("Gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->GetComponent<ResMarker>()->owner.get(),
            GameObject::Find("Keeper")->GetComponent<ResWalker>());
  EXPECT_EQ(gate->GetComponent<ResMarker>()->awakeCount, 1);

  LogCapture log;
  EXPECT_FALSE(runtime.LoadSceneNow("Broken"));
  EXPECT_TRUE(log.Contains("Scenes/Broken.json: Root:ResWalker.speed: expected a number"));
  EXPECT_FALSE(runtime.LoadSceneNow("Missing"));
  EXPECT_TRUE(log.Contains("Scenes/Missing.json"));
}

}  // namespace
}  // namespace fg::testing
