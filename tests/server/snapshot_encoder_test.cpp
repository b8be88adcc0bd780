// Snapshots for one page: the first whole, then only what changed, and transforms that a page
// reconstructs exactly.
#include "server/snapshot_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "server/transforms_reader.h"

namespace fg {
namespace {

// state holds JSON members without the surrounding braces; they show up beside id and kind in the
// encoded object.
ViewNode Node(uint32_t id, uint32_t parent, std::string_view kind, Vector3 at,
              std::string state = {}) {
  ViewNode n;
  n.id = id;
  n.parent = parent;
  n.kind = kind;
  n.position = at;
  n.state = std::move(state);
  return n;
}

// The order of the nodes matters: the tests reach them by index, so nodes[0], nodes[1] and
// nodes[2] are ids 1, 2 and 3. Node 2 is a child of node 1 and its position is relative to that
// parent.
ParkView Park() {
  ParkView view;
  view.level = 1;
  view.nodes.push_back(Node(1, 0, "building", {100.0f, 0.0f, 50.0f}, R"("building":"coffee","stock":2)"));
  view.nodes.push_back(Node(2, 1, "mesh", {0.0f, 3.0f, 0.0f}));
  view.nodes.back().mesh = "coffee_stand";
  view.nodes.push_back(Node(3, 0, "worker", {10.0f, 0.0f, 20.0f}));
  view.cells.push_back({"0_0", 0, 0, "start", true});
  view.cells.push_back({"1_0", 1, 0, "coffee", false});
  view.hud = {{"money", 10}, {"levelLabel", "LEVEL1"}};
  return view;
}

struct Decoded {
  nlohmann::json json;
  std::string binary;
};

// Each call moves the encoder on, as the next snapshot is a delta against this one, so call it
// exactly once per snapshot. Malformed JSON makes the parse throw, which fails the test.
Decoded Encode(SnapshotEncoder& encoder, const ParkView& view) {
  Snapshot s = encoder.Encode(view);
  return {nlohmann::json::parse(s.json), s.binary};
}

TEST(SnapshotEncoder, FirstWholeThenOnlyWhatChanged) {
  SnapshotEncoder encoder;
  testing::TransformsReader page;
  ParkView view = Park();
  Decoded first = Encode(encoder, view);
  EXPECT_EQ(first.json["type"], "snapshot");
  EXPECT_EQ(first.json["v"], 1);
  EXPECT_TRUE(first.json["full"]);
  ASSERT_EQ(first.json["added"].size(), 3u);
  EXPECT_EQ(first.json["added"][0]["stock"], 2);
  EXPECT_EQ(first.json["added"][1]["parent"], 1);
  EXPECT_EQ(first.json["added"][1]["mesh"], "coffee_stand");
  EXPECT_EQ(first.json["cells"].size(), 2u);
  EXPECT_EQ(first.json["hud"]["levelLabel"], "LEVEL1");
  ASSERT_TRUE(testing::Applies(page, first.binary));
  EXPECT_EQ(page.entries, 3);
  EXPECT_FLOAT_EQ(page.objects[1].x(), 100.0f);
  EXPECT_FLOAT_EQ(page.objects[2].y(), 3.0f);

  // Nothing changed: an empty delta, no transforms.
  Decoded same = Encode(encoder, view);
  EXPECT_FALSE(same.json["full"]);
  // Sections without changes must be absent, not sent as empty lists.
  for (const char* key : {"added", "changed", "removed", "cells", "hud"})
    EXPECT_FALSE(same.json.contains(key)) << key;
  EXPECT_EQ(same.binary.size(), 8u);

  // The worker walks, the stand sells, a cell opens, the money rises, a piece flies in.
  view.nodes[2].position = {10.5f, 0.0f, 21.0f};
  view.nodes[0].state = R"("building":"coffee","stock":1)";
  view.cells[1].open = true;
  view.hud["money"] = 15;
  view.nodes.push_back(Node(7, 0, "moneyFlight", {-3000.25f, 5.0f, 7.0f}));
  Decoded next = Encode(encoder, view);
  EXPECT_FALSE(next.json["full"]);
  // Only the stand is listed. The worker also moved, but a move travels in the binary part alone
  // and does not count as a change here.
  ASSERT_EQ(next.json["changed"].size(), 1u);
  EXPECT_EQ(next.json["changed"][0]["id"], 1);
  EXPECT_EQ(next.json["changed"][0]["stock"], 1);
  ASSERT_EQ(next.json["added"].size(), 1u);
  EXPECT_EQ(next.json["added"][0]["kind"], "moneyFlight");
  ASSERT_EQ(next.json["cells"].size(), 1u);
  EXPECT_EQ(next.json["cells"][0]["key"], "1_0");
  // The label did not change, so the HUD is sent field by field and not as a whole.
  EXPECT_EQ(next.json["hud"], nlohmann::json({{"money", 15}}));
  const int64_t before = page.entries;
  ASSERT_TRUE(testing::Applies(page, next.binary));
  EXPECT_EQ(page.entries - before, 2);  // the worker and the new piece
  // The coordinates in this test are multiples of a quarter, which lets them be compared as floats
  // without a wider tolerance.
  EXPECT_FLOAT_EQ(page.objects[3].x(), 10.5f);
  EXPECT_FLOAT_EQ(page.objects[3].z(), 21.0f);
  EXPECT_FLOAT_EQ(page.objects[7].x(), -3000.25f);

  // The piece lands: it is removed.
  view.nodes.pop_back();
  Decoded gone = Encode(encoder, view);
  EXPECT_EQ(gone.json["removed"], nlohmann::json::array({7}));
}

TEST(SnapshotEncoder, ManySmallStepsAddUpWithoutDrift) {
  SnapshotEncoder encoder;
  testing::TransformsReader page;
  ParkView view = Park();
  for (int i = 0; i < 500; ++i) {
    // Computed afresh from i and not summed up, so the source carries no accumulated error; by the
    // last step x is about 96.3 and z about -135.2.
    view.nodes[2].position = {10.0f + 0.173f * i, 0.0f, 20.0f - 0.311f * i};
    // The page builds on the positions it already holds, so each binary must be applied, in order,
    // with none skipped.
    ASSERT_TRUE(testing::Applies(page, encoder.Encode(view).binary));
  }
  // A jump too big for a delta goes absolute.
  view.nodes[2].position = {500.0f, 0.0f, -400.0f};
  ASSERT_TRUE(testing::Applies(page, encoder.Encode(view).binary));
  EXPECT_NEAR(page.objects[3].x(), 500.0f, 1.0f / 128.0f);
  // A small step of 0.519 right after the jump shows that deltas carry on from the absolute
  // position.
  view.nodes[2].position = {500.0f + 0.173f * 3, 0.0f, -400.0f};
  ASSERT_TRUE(testing::Applies(page, encoder.Encode(view).binary));
  EXPECT_NEAR(page.objects[3].x(), 500.0f + 0.173f * 3, 1.0f / 128.0f);
  EXPECT_NEAR(page.objects[3].z(), -400.0f, 1.0f / 128.0f);
}

TEST(SnapshotEncoder, RotationsAsTurnsOrQuaternionsAndReparenting) {
  SnapshotEncoder encoder;
  testing::TransformsReader page;
  ParkView view = Park();
  // A turn about the vertical axis can be sent as a single angle, whereas the tilt about z below
  // needs a full quaternion.
  view.nodes[2].rotation = Quaternion::Euler(0.0f, 90.0f, 0.0f);
  view.nodes[1].rotation = Quaternion::Euler(0.0f, 0.0f, 30.0f);
  ASSERT_TRUE(testing::Applies(page, encoder.Encode(view).binary));
  EXPECT_TRUE(page.objects[3].yawOnly);
  EXPECT_NEAR(page.objects[3].yawDegrees, 90.0f, 0.01f);
  EXPECT_FALSE(page.objects[2].yawOnly);
  const Quaternion q = view.nodes[1].rotation;
  // The components are stored as x, y, z, w. For 30° about z, z is sin 15°, about 0.259, and w is
  // cos 15°, about 0.966.
  EXPECT_NEAR(page.objects[2].quaternion[2], q.z, 1e-4f);
  EXPECT_NEAR(page.objects[2].quaternion[3], q.w, 1e-4f);

  // The worker picks the mesh up: it changes parent and its whole transform follows.
  view.nodes[1].parent = 3;
  // The position is now measured from the worker instead of the stand, so the old value on the
  // page has no meaning under the new parent.
  view.nodes[1].position = {0.0f, 2.0f, 0.0f};
  Decoded moved = Encode(encoder, view);
  ASSERT_EQ(moved.json["changed"].size(), 1u);
  EXPECT_EQ(moved.json["changed"][0]["parent"], 3);
  ASSERT_TRUE(testing::Applies(page, moved.binary));
  EXPECT_FLOAT_EQ(page.objects[2].y(), 2.0f);
}

TEST(SnapshotEncoder, ANewLevelOrARestartIsSentWhole) {
  SnapshotEncoder encoder;
  ParkView view = Park();
  Encode(encoder, view);
  // The view is unchanged, so without this call the next snapshot would be an empty delta.
  encoder.Restart();
  Decoded again = Encode(encoder, view);
  EXPECT_TRUE(again.json["full"]);
  EXPECT_EQ(again.json["added"].size(), 3u);
  // The level number alone has to trigger a whole snapshot this time, as Restart is not called
  // again. Only the building is left, hence one added object.
  view.level = 2;
  view.nodes.resize(1);
  Decoded level = Encode(encoder, view);
  EXPECT_TRUE(level.json["full"]);
  EXPECT_EQ(level.json["added"].size(), 1u);
  // The third Encode of this encoder: neither the restart nor the new level sets the sequence
  // back.
  EXPECT_EQ(level.json["seq"], 3);
}

}  // namespace
}  // namespace fg
