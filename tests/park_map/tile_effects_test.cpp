// The reveal of opened tiles and the decorations' layer.
#include <gtest/gtest.h>

#include "park_map/park_fixture.h"

namespace fg::testing {
namespace {

using TileEffectsTest = ParkTest;

TEST_F(TileEffectsTest, RevealShowsTheMeshesWithAShakeAfterItsDelay) {
  GameObject* tile = GameObject::Create("Tile");
  std::vector<MeshRenderer*> meshes;
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("part", tile->transform());
    meshes.push_back(part->AddComponent<MeshRenderer>());
    // Switched off by hand, so that a mesh found enabled later was shown by the reveal.
    meshes.back()->set_enabled(false);
  }
  auto* reveal = tile->AddComponent<DelayShowGrid>();
  // Set before the first frame, so the wait is counted with this value and not the default.
  reveal->delayTime = 0.1f;
  StepFrames(5);  // 0.083 s
  for (MeshRenderer* m : meshes) EXPECT_FALSE(m->enabled());
  // Seven frames make about 0.117 s, just past the delay of 0.1 s.
  StepFrames(2);
  // At least 30 are chosen, so all three show, each shaking in place.
  for (MeshRenderer* m : meshes) {
    EXPECT_TRUE(m->enabled());
    EXPECT_TRUE(Tweens::current().IsTweening(m->transform()));
  }
  // The reveal is a one-time effect: its component removes itself from the tile when done.
  EXPECT_EQ(tile->GetComponent<DelayShowGrid>(), nullptr);
}

TEST_F(TileEffectsTest, RevealShowsBetweenThirtyAndSeventyOfManyMeshes) {
  GameObject* tile = GameObject::Create("Tile");
  std::vector<MeshRenderer*> meshes;
  for (int i = 0; i < 100; ++i) {
    meshes.push_back(GameObject::Create("part", tile->transform())->AddComponent<MeshRenderer>());
    meshes.back()->set_enabled(false);
  }
  // Called directly, with no frame stepped, so the delay plays no part and the result can be
  // counted at once.
  tile->AddComponent<DelayShowGrid>()->SetMeshVisible(true);
  int shown = 0;
  // A hundred meshes make both limits count, whereas the three of the test above lie below the
  // minimum. The number varies, hence a range.
  for (MeshRenderer* m : meshes) shown += m->enabled();
  EXPECT_GE(shown, 30);
  EXPECT_LE(shown, 70);
}

TEST_F(TileEffectsTest, DecorationCollidersGoOnTheTreeLayer) {
  GameObject* deco = GameObject::Create("deco");
  deco->AddComponent<GridDefaultObject>();
  GameObject* tree = GameObject::Create("tree", deco->transform());
  tree->AddComponent<MeshCollider>();
  GameObject* sign = GameObject::Create("sign", deco->transform());
  sign->AddComponent<BoxCollider>();
  // The layers are set by the component once a frame runs, not when it is added, so the children
  // may be created after it.
  StepFrames(1);
  EXPECT_EQ(tree->layer(), LayerMask::NameToLayer("tree"));
  // The sign's box collider leaves it on layer 0, so not every child of a decoration is moved.
  EXPECT_EQ(sign->layer(), 0);
}

}  // namespace
}  // namespace fg::testing
