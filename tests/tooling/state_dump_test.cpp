// The state dump: each object's own digest by its path, written and read back, and the first
// object where two runs' states part named; a damaged dump refused by line and field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/scene/game_object.h"
#include "runtime/scene/runtime.h"
#include "support/scoped_store.h"
#include "tooling/state_dump.h"
#include "game_floor/lock_pos.h"

namespace fg::testing {
namespace {

// Takes dumps of a small fixed park and checks how they are written, read back and compared. Every
// test that needs a park builds its own, so two of them start from the same state and differ only
// by what a case changes. Objects are created without naming a runtime, so a Park has to be alive
// before they are made and its runtime must be the one dumped.
struct Park {
  // Declared before the runtime, so it is made first and destroyed last, after the objects are
  // gone.
  ScopedPreferenceStore store;
  Runtime runtime;
  GameObject* root;
  GameObject* stand;
  GameObject* twin;
  LockPos* follow;
  Park() {
    root = GameObject::Create("park");
    stand = GameObject::Create("stand", root->transform());
    // Shares its name with its sibling, so its path must be told apart by a #1.
    twin = GameObject::Create("stand", root->transform());
    // The line break in the name would split a line of the dump if it were written as it is.
    GameObject::Create("sign\nboard", twin->transform());
    follow = twin->AddComponent<LockPos>();
    follow->target = stand;
    // A second root, created last: the case with an object fewer destroys the last root and
    // expects this one.
    GameObject::Create("sky");
    store->SetInt("Gold", 120);
    store->SetString("Name", "x");
  }
};

TEST(StateDump, PathsAndDepthsInTreeOrderReadBackExactly) {
  Park p;
  const StateDump dump = StateDump::Take(p.runtime, 600);
  std::vector<std::string> paths;
  for (const ObjectDigest& o : dump.objects) paths.push_back(o.path + ":" + std::to_string(o.depth));
  // An object's children come before its next sibling, and the #1 of a parent stays in the paths
  // below it.
  EXPECT_EQ(paths, (std::vector<std::string>{"park:0", "park/stand:1", "park/stand#1:1",
                                             "park/stand#1/sign\nboard:2", "sky:0"}));
  ASSERT_EQ(dump.saved.size(), 2u);
  EXPECT_EQ(dump.saved[0].path, "Gold");

  // The extra text holds a line that would be a damaged object; reading succeeds only if it is
  // ignored.
  const std::string text = dump.Write("readable text, not read back\nobject junk\n");
  EXPECT_NE(text.find("object " + HashText(dump.objects[3].digest) + " 2 park/stand#1/sign\\nboard\n"),
            std::string::npos) << text;
  auto back = StateDump::Parse(text, "d.dump");
  ASSERT_TRUE(back) << back.error().ToString();
  EXPECT_EQ(back->frame, 600);
  EXPECT_EQ(StateDump::FirstDifference(dump, back.value()), std::nullopt);
  for (size_t i = 0; i < dump.objects.size(); ++i) {
    EXPECT_EQ(back->objects[i].path, dump.objects[i].path);
    EXPECT_EQ(back->objects[i].digest, dump.objects[i].digest);
  }
}

// A change to one object changes its own digest only: not its parent's, not its children's.
TEST(StateDump, TheFirstDifferenceNamesTheObjectThatChanged) {
  struct Case {
    const char* what;
    std::function<void(Park&)> apply;
    const char* named;  // the start of the sentence
  };
  // Only the start is given, because digests follow it. Renaming the stand shows up as a different
  // path at place 2, counting park as 1, and not as a changed digest. Moving the sign must name
  // the sign itself: its parent comes earlier in order and would be named first if its digest
  // covered its children.
  const Case cases[] = {
      {"a field of a child", [](Park& p) { p.follow->offset = {0, 1, 0}; },
       "object park/stand#1 (recorded "},
      {"a handle's target renamed", [](Park& p) { p.stand->set_name("kiosk"); },
       "object 2 in order is park/stand in the recorded run but park/kiosk in the replay"},
      {"a position of a leaf",
       [](Park& p) { p.twin->transform()->GetChild(0)->set_localPosition({0, 0, 1}); },
       "object park/stand#1/sign\nboard (recorded "},
      {"an object more", [](Park&) { GameObject::Create("moon"); },
       "object moon is only in the replay"},
      {"an object fewer", [](Park& p) { DestroyNow(p.runtime.RootObjects().back()); },
       "object sky is only in the recorded run"},
      {"a saved value", [](Park& p) { p.store->SetInt("Gold", 121); },
       "saved value Gold (recorded "},
  };
  for (const Case& c : cases) {
    // The dumps outlive their parks, each of which is gone before the next is built. Digests must
    // therefore not depend on addresses or on which park came first, or an unchanged object would
    // be named.
    StateDump before, after;
    {
      Park p;
      before = StateDump::Take(p.runtime, 1);
    }
    {
      Park p;
      c.apply(p);
      after = StateDump::Take(p.runtime, 1);
    }
    const auto difference = StateDump::FirstDifference(before, after);
    ASSERT_TRUE(difference) << c.what;
    EXPECT_EQ(difference->rfind(c.named, 0), 0u) << c.what << ": " << *difference;
  }
}

TEST(StateDump, DamagedDumpsAreRefusedWithLineAndField) {
  const std::string head = "fairground-dump 1\nframe 5\n";
  const std::string object = "object 0123456789abcdef 0 park\n";
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: format: empty"},
      {"fairground-recording 4\n", "line 1: format"},
      {"fairground-dump 2\n", "line 1: version"},
      {"fairground-dump 1\nend\n", "line 2: frame: missing"},
      {"fairground-dump 1\nframe -3\n", "line 2: frame"},
      {head + "frame 5\n", "line 3: frame: given twice"},
      {"fairground-dump 1\n" + object, "line 2: object: the frame must come first"},
      {head + "object 0123 0 park\n", "line 3: object.digest"},
      {head + "object 0123456789abcdef x park\n", "line 3: object.depth"},
      {head + "object 0123456789abcdef 1 park\n", "line 3: object.depth: deeper than one below"},
      {head + object + "object 0123456789abcdef 2 park/a/b\n", "line 4: object.depth: deeper"},
      {head + "object 0123456789abcdef 0 \n", "line 3: object.path: empty"},
      {head + "object 0123456789abcdef 0 a\\tb\n", "line 3: object.path: a backslash"},
      {head + "save 0123456789abcdef\n", "line 3: save.key: empty"},
      {head + "wiggle\n", "line 3: wiggle: unknown field"},
      {head + object, "line 4: end: missing: the dump is cut short"},
  };
  for (const auto& [text, where] : cases) {
    auto parsed = StateDump::Parse(text, "d.dump");
    ASSERT_FALSE(parsed) << text;
    const std::string message = parsed.error().ToString();
    EXPECT_EQ(message.rfind("d.dump: ", 0), 0u) << message;
    EXPECT_NE(message.find(where), std::string::npos) << text << "\n-> " << message;
  }
}

}  // namespace
}  // namespace fg::testing
