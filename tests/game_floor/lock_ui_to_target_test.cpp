/*
 * Checks that LockUIToTarget places an overlay element at the screen position of a 3D anchor plus
 * an offset, each frame or just once. The fixture builds the camera, canvas, element and anchor;
 * the tests move the anchor, step a frame and compare the element with the camera's own
 * projection.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

// A camera at the origin looking along +z, an overlay canvas, an element and a 3D anchor.
class OverlayTest : public RuntimeTest {
 protected:
  OverlayTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag(Camera::kMainCameraTag);
    camera = cam->AddComponent<Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    element = GameObject::Create("ring", canvas->transform());
    // A start away from the expected places, so a match later means the element was really moved.
    element->transform()->set_position({7, 7, 0});
    anchor = GameObject::Create("anchor");
    anchor->transform()->set_position({0, 0, 20});
  }
  Vector3 ScreenOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreen(world);
    // Depth is dropped because the element stays at z = 0 on the canvas.
    return {s.x, s.y, 0};
  }
  Camera* camera;
  GameObject* element;
  GameObject* anchor;
};

TEST_F(OverlayTest, ElementStaysOverItsAnchorPlusTheOffset) {
  auto* lock = element->AddComponent<LockUIToTarget>();
  lock->targetObject = anchor;
  lock->offset = {0, 30, 0};
  StepFrames(1);
  // The anchor lies on the camera's axis and projects to the screen centre (540, 960); the offset
  // adds 30 to y.
  EXPECT_EQ(element->transform()->position(), Vector3(540, 990, 0));
  anchor->transform()->set_position({3, -2, 25});
  StepFrames(1);
  EXPECT_EQ(element->transform()->position(), ScreenOf({3, -2, 25}) + Vector3(0, 30, 0));
  EXPECT_EQ(lock->LastPos, Vector3(3, -2, 25));
  EXPECT_NE(element->transform()->position(), Vector3(540, 990, 0));
}

TEST_F(OverlayTest, PlacingOnceLeavesNoComponentAndAMissingAnchorMovesNothing) {
  auto* lock = element->AddComponent<LockUIToTarget>();
  lock->targetObject = anchor;
  lock->IsOnce = true;
  StepFrames(1);
  EXPECT_EQ(element->transform()->position(), Vector3(540, 960, 0));
  // The component removes itself after placing, which is why the anchor's next move leaves the
  // element behind.
  EXPECT_EQ(element->GetComponent<LockUIToTarget>(), nullptr);
  anchor->transform()->set_position({3, -2, 25});
  StepFrames(1);
  EXPECT_EQ(element->transform()->position(), Vector3(540, 960, 0));

  LockUIToTarget::LockToObjctPos(element, nullptr, {});
  EXPECT_EQ(element->transform()->position(), Vector3(540, 960, 0));
  LockUIToTarget::LockToObjctPos(element, anchor, {1, 2, 0});
  EXPECT_EQ(element->transform()->position(), ScreenOf({3, -2, 25}) + Vector3(1, 2, 0));
}

}  // namespace
}  // namespace fg::testing
