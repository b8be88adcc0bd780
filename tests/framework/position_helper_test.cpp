/*
 * Checks the geometry helpers: area and screen-edge tests, distances and headings on the floor
 * plane, and conversions between screen pixels, world units and the camera's view. The pure
 * arithmetic runs as plain tests, while those that need objects or a camera use the runtime
 * fixture. The pixel scale depends on a process-wide screen height, which one test changes and
 * must put back.
 */
#include "runtime/runtime_fixture.h"

namespace fg::testing {
namespace {

TEST(PositionHelper, AreaTestsIncludeTheirEdges) {
  struct Case {
    Vector2 p, mid, size;
    bool inside;
  };
  // The size is the full width and height, so half of it lies on each side of the middle. With
  // middle (5, 5) and size (0, 2) the area is the line x = 5 from y = 4 to 6: (5, 6) is on its end
  // and counts, (5.1, 5) does not.
  for (Case c : {Case{{1, 1}, {0, 0}, {2, 2}, true}, Case{{-1, -1}, {0, 0}, {2, 2}, true},
                 Case{{1.01f, 0}, {0, 0}, {2, 2}, false}, Case{{5, 6}, {5, 5}, {0, 2}, true},
                 Case{{5.1f, 5}, {5, 5}, {0, 2}, false}}) {
    EXPECT_EQ(PositionHelper::IsAreaContainPos(c.p, c.mid, c.size), c.inside)
        << c.p.ToString() << " in " << c.mid.ToString() << " size " << c.size.ToString();
  }
  EXPECT_TRUE(PositionHelper::IsMinAndMaxAreaContainPos({2, 3}, {2, 0}, {4, 3}));
  EXPECT_FALSE(PositionHelper::IsMinAndMaxAreaContainPos({2, 3.5f}, {2, 0}, {4, 3}));
}

TEST(PositionHelper, FloorPlaneGeometryIgnoresHeight) {
  const Vector3 a(1, 0, 1), b(1, -5, 1.9f);  // 0.9 across, 5 below
  // On the floor the gap is 0.9, within the limit of 1, but with height it is sqrt(0.81 + 25),
  // about 5.1, so only the full test asks for a move.
  EXPECT_FALSE(PositionHelper::IsNeedMoveXZ(a, b, 1.0f));
  EXPECT_TRUE(PositionHelper::IsNeedMove(a, b, 1.0f));
  EXPECT_TRUE(PositionHelper::IsNeedMoveXZ(a, b, 0.5f));
  // The step is (3, 4) on x and z, so the length is 5 and the direction (3/5, 4/5); the height of
  // 9 plays no part.
  EXPECT_NEAR(PositionHelper::GetXZDistance(a, {4, 9, 5}), 5.0f, 1e-6f);
  EXPECT_EQ(PositionHelper::GetXZDir(a, {4, 9, 5}), Vector2(0.6f, 0.8f));
  EXPECT_EQ(PositionHelper::AddXZDir({1, 2, 3}, {10, 20}), Vector3(11, 2, 23));
  // This is the larger of the two axis gaps, max(3, 2) = 3, not the straight-line distance.
  EXPECT_EQ(PositionHelper::GetXYAbsDistanceByPos({0, 0}, {-3, 2}), 3.0f);
  EXPECT_EQ(PositionHelper::GetMaxPos({1, 5}, {3, 2}), Vector2(3, 5));
  EXPECT_EQ(PositionHelper::GetMinPos({1, 5}, {3, 2}), Vector2(1, 2));

  struct Heading {
    Vector3 to;
    float degrees;
  };
  // Headings start at +z and grow towards +x, staying positive: -x gives 270, not -90. A target
  // straight above has no floor direction and gives 0.
  for (Heading h : {Heading{{0, 0, 5}, 0}, Heading{{5, 3, 0}, 90}, Heading{{0, 0, -5}, 180},
                    Heading{{-5, 0, 0}, 270}, Heading{{0, 7, 0}, 0}})
    EXPECT_NEAR(PositionHelper::FactToRatationY({0, 0, 0}, h.to), h.degrees, 1e-3f)
        << h.to.ToString();
}

TEST(PositionHelper, ScreenEdgesOfTheOverlay) {
  // The allowed range is not centred on zero: x runs from -740 to 840 and y from -1160 to 1260,
  // with the limits themselves still on screen.
  for (auto [p, out] : {std::pair{Vector2(840, 1260), false},
                        {Vector2(-740, -1160), false},
                        {Vector2(840.5f, 0), true},
                        {Vector2(0, -1161), true},
                        {Vector2(-741, 0), true},
                        {Vector2(0, 1261), true}})
    EXPECT_EQ(PositionHelper::IsPosOutOfScreen(p), out) << p.ToString();
}

TEST_F(RuntimeTest, ScreenAndWorldScalesUseOneHundredFiftyPixelsAUnit) {
  EXPECT_FLOAT_EQ(PositionHelper::WorldToScreenRate(), 150.0f);
  EXPECT_FLOAT_EQ(PositionHelper::ScreenToWorldRate(), 1.0f / 150.0f);
  EXPECT_EQ(PositionHelper::GetPos(2.0f, -1.0f), Vector2(300, -150));
  EXPECT_EQ(PositionHelper::GetWorldPos({300, 150}), Vector3(2, 1, 0));
  EXPECT_EQ(PositionHelper::GetGameMapPos({2, 1, 7}), Vector3(300, 150, 0));

  Transform* t = GameObject::Create("icon")->transform();
  t->set_position({0, 0, 4});
  // The arguments are pixels: 300 / 150 = 2 and 450 / 150 = 3. The z of 4 set above is reset to 0.
  PositionHelper::SetPosValue(t, 300, 450);
  EXPECT_EQ(t->position(), Vector3(2, 3, 0));
  PositionHelper::SetPosX(t, 150);
  PositionHelper::SetPosY(t, -150);
  EXPECT_EQ(t->position(), Vector3(1, -1, 0));
  EXPECT_EQ(PositionHelper::GetPos(t), Vector2(150, -150));
  Transform* u = GameObject::Create("other")->transform();
  u->set_position({1, 3, 0});
  // The objects are 4 units apart on y alone, so both measures give 4 * 150 = 600 pixels.
  EXPECT_NEAR(PositionHelper::GetDistance(t, u), 600.0f, 1e-3f);
  EXPECT_NEAR(PositionHelper::GetXYAbsDistance(t, u), 600.0f, 1e-3f);
  // The cast selects the Transform overload, since a bare nullptr does not name one.
  EXPECT_EQ(PositionHelper::GetPos(static_cast<Transform*>(nullptr)), Vector2::zero());

  // A taller real screen: more pixels a unit, read at once.
  const int32_t saved = AppConfig::SCREEN_HEIGHT;
  // The height is shared by the whole process, so it is restored below; the checks in between are
  // EXPECT, which do not leave the test early.
  AppConfig::SCREEN_HEIGHT = 2560;
  EXPECT_FLOAT_EQ(PositionHelper::WorldToScreenRate(), 200.0f);
  AppConfig::SCREEN_HEIGHT = saved;
}

TEST_F(RuntimeTest, UIToWorldPosGoesThirtyFiveUnitsAlongTheCameraRay) {
  GameObject* ui = GameObject::Create("moneyImage");
  ui->transform()->set_position({540, 960, 0});
  EXPECT_EQ(PositionHelper::UIToWorldPos(ui), PositionHelper::FarAwayPos);  // no camera

  GameObject* cam_go = GameObject::Create("cam");
  cam_go->set_tag(Camera::kMainCameraTag);
  cam_go->transform()->set_position({0, 40, -30});
  cam_go->transform()->set_eulerAngles({45, 0, 0});
  Camera* cam = cam_go->AddComponent<Camera>();
  const Vector3 centre = PositionHelper::UIToWorldPos(ui);
  EXPECT_NEAR(Vector3::Distance(centre, cam_go->transform()->position()), 35.0f, 1e-3f);
  // The image sits at the screen centre, so its ray is the camera's forward direction.
  EXPECT_EQ(centre, cam_go->transform()->position() + cam_go->transform()->forward() * 35.0f);

  ui->transform()->set_position({100, 1800, 0});
  const Vector3 corner = PositionHelper::UIToWorldPos(ui);
  // Projecting the point back must give the pixel it came from, which shows it lies on the right
  // ray. Its distance is still 35 off-centre, so the 35 is measured along the ray and not as
  // depth.
  const Vector3 back = cam->WorldToScreen(corner);
  EXPECT_NEAR(back.x, 100.0f, 1e-2f);
  EXPECT_NEAR(back.y, 1800.0f, 1e-2f);
  EXPECT_NEAR(Vector3::Distance(corner, cam_go->transform()->position()), 35.0f, 1e-3f);

  const Vector3 deep = PositionHelper::ConvertToWorldPosVec3(540, 960);
  // Here the fixed amount is depth: the projected z is 10.
  EXPECT_NEAR(cam->WorldToScreen(deep).z, 10.0f, 1e-4f);
}

TEST_F(RuntimeTest, FaceDirAndNearTestFollowTheObject) {
  Transform* t = GameObject::Create("arrow")->transform();
  t->set_localEulerAngles({0, 0, 90});
  const Vector2 face = PositionHelper::GetFaceDir(t);  // (0, 1) turned counter-clockwise
  EXPECT_NEAR(face.x, -1.0f, 1e-5f);
  EXPECT_NEAR(face.y, 0.0f, 1e-5f);
  t->set_position({0, 10, 0});
  // The limit is compared with the squared floor distance, 3 * 3 + 4 * 4 = 25, and a tie counts as
  // near. The object's height of 10 is ignored.
  EXPECT_TRUE(PositionHelper::IsNearXZPos(t, {3, 0, 4}, 25.0f));
  EXPECT_FALSE(PositionHelper::IsNearXZPos(t, {3, 0, 4}, 24.9f));
  EXPECT_FALSE(PositionHelper::IsNearXZPos(nullptr, {}, 1e9f));
  PositionHelper::SetLocalScale(t, 0.5f);
  EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace fg::testing
