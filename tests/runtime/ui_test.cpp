/*
 * These tests drive the engine's cameras, pointer input, buttons, fill images and field loading
 * through the runtime fixture and compare the results with hand-worked values. Pixel expectations
 * are for a screen of 1080 by 1920 with its origin at the bottom left, y pointing up and z holding
 * depth. Pointer tests queue presses, moves and releases on the shared current pointer, and
 * scripts and buttons react once StepFrames runs, so the number of frames between two calls is
 * part of what is tested. Small builders set up the scene, and a recording field visitor stands in
 * for template data.
 */
#include <cmath>

#include "runtime_fixture.h"
#include "support/expect_near.h"

namespace fg::testing {
namespace {

// Conversions through screen pixels keep less precision than plain transforms.
constexpr float kEps = 1e-3f;

// Each call makes a separate object with the main tag, so calling it twice gives two rival main
// cameras, which the lookup test relies on.
Camera* MakeMainCamera(Vector3 pos, Vector3 euler) {
  GameObject* go = GameObject::Create("Main Camera");
  go->set_tag(Camera::kMainCameraTag);
  go->transform()->set_position(pos);
  go->transform()->set_eulerAngles(euler);
  return go->AddComponent<Camera>();
}

TEST_F(RuntimeTest, CameraProjectsTheViewCentreAndEdgesOfTheFieldOfView) {
  Camera* cam = MakeMainCamera({0, 0, 0}, {0, 0, 0});
  // A point straight ahead lands on half of 1080 and half of 1920, and its z comes back as the
  // distance along the view, here 10.
  ExpectNear(cam->WorldToScreen({0, 0, 10}), {540, 960, 10}, kEps);
  // Half the 60° vertical view: tan 30° at depth 1 is the top edge.
  const float top = std::tan(30.0f * math::kDegToRad);
  // tan 30° is about 0.577, so at depth 10 a height of 5.77 reaches the top row, 1920.
  ExpectNear(cam->WorldToScreen({0, top * 10, 10}), {540, 1920, 10}, kEps);
  // The horizontal half extent is the vertical one times the aspect ratio: 5.77 * 0.5625 is about
  // 3.25, and going that far left lands on pixel column 0.
  ExpectNear(cam->WorldToScreen({-top * 10 * 1080.0f / 1920.0f, 0, 10}), {0, 960, 10}, kEps);
  EXPECT_LT(cam->WorldToScreen({0, 0, -5}).z, 0.0f);  // behind the camera
}

TEST_F(RuntimeTest, CameraScreenConversionsRoundTripFromATiltedCamera) {
  // A follow camera above and behind the park, looking down at 50°.
  Camera* cam = MakeMainCamera({20, 60, -40}, {50, 15, 0});
  for (Vector3 world : {Vector3(0, 0, 0), Vector3(35, 2, 10), Vector3(-12, 0, 48)}) {
    const Vector3 screen = cam->WorldToScreen(world);
    ExpectNear(cam->ScreenToWorld(screen), world, kEps);
    const Ray ray = cam->ScreenRay(screen);
    ExpectNear(ray.origin, cam->transform()->position(), kEps);
    // GetPoint gets the straight-line distance, not the screen depth, so this also requires a ray
    // direction of unit length.
    ExpectNear(ray.GetPoint((world - ray.origin).magnitude()), world, kEps);
  }
  cam->orthographic = true;
  const Vector3 world(5, 1, 3);
  const Vector3 screen = cam->WorldToScreen(world);
  ExpectNear(cam->ScreenToWorld(screen), world, kEps);
  const Ray ray = cam->ScreenRay(screen);
  // Orthographic rays run parallel to the view direction whichever pixel they start from, unlike
  // the perspective rays above, which fan out from the camera position.
  ExpectNear(ray.direction, cam->transform()->forward(), kEps);
  // The orthographic ray starts on the near plane, while screen.z counts from the camera, so the
  // near distance has to be subtracted to arrive at the point.
  ExpectNear(ray.GetPoint(screen.z - cam->nearClipPlane), world, kEps);
}

TEST_F(RuntimeTest, MainCameraIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject::Create("untagged")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeMainCamera({}, {});
  Camera* second = MakeMainCamera({}, {});
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  Destroy(second->gameObject());
  // The lookup is repeated after a frame has been stepped; with the second camera destroyed and
  // the first still disabled, nothing is left to find.
  StepFrames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RuntimeTest, PointerFlagsLastOneFrameAndATapIsPressAndReleaseTogether) {
  struct Reader : Component {
    std::vector<std::string> seen;
    void Update() override {
      // Each frame appends three characters: held, pressed this frame, released this frame. The
      // whole history can then be compared at once.
      seen.push_back(std::string(Input::PointerHeld() ? "H" : "-") +
                     (Input::PointerPressed() ? "D" : "-") +
                     (Input::PointerReleased() ? "U" : "-"));
    }
  };
  Reader* r = GameObject::Create("reader")->AddComponent<Reader>();
  Pointer& p = Pointer::current();
  p.Press({100, 200});
  StepFrames(1);
  p.MoveTo({150, 260});
  StepFrames(1);
  EXPECT_EQ(Input::PointerPosition(), Vector3(150, 260, 0));
  p.Release({160, 270});
  // Two frames are stepped so that the first shows the release and the second shows that the flag
  // has lapsed.
  StepFrames(2);
  p.Press({10, 10});
  // Both events arrive before one frame, so that frame reads "-DU": the pointer is no longer held,
  // yet neither edge is lost.
  p.Release({10, 10});
  StepFrames(1);
  EXPECT_EQ(r->seen, (std::vector<std::string>{"HD-", "H--", "--U", "---", "-DU"}));
  EXPECT_EQ(p.pressPosition(), Vector2(10, 10));
}

struct UiScene {
  GameObject* canvas;
  Button* button;
  int clicks = 0;
};

UiScene MakeButton() {
  UiScene s;
  s.canvas = GameObject::Create("Canvas");
  s.canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("next", s.canvas->transform());
  go->transform()->set_position({540, 400, 0});
  s.button = go->AddComponent<Button>();
  // The position is the button's centre, so it covers x from 440 to 640 and y from 350 to 450; the
  // click cases below are chosen against these edges.
  s.button->size = {200, 100};
  return s;
}

TEST_F(RuntimeTest, PointerClicksAButtonWhenPressAndReleaseLandOnIt) {
  UiScene s = MakeButton();
  int clicks = 0;
  s.button->onClick.AddListener([&] { ++clicks; });
  Pointer& p = Pointer::current();
  struct Case {
    Vector2 down, up;
    int clicks;
  };
  // Inside (edges count), pressed outside, dragged off.
  for (Case c : {Case{{540, 400}, {540, 400}, 1}, Case{{640, 450}, {440, 350}, 1},
                 Case{{700, 400}, {540, 400}, 0}, Case{{540, 400}, {540, 600}, 0}}) {
    // The listener stays attached for the whole test, so the count is reset to keep one case from
    // leaking into the next. The second case uses two opposite corners, the third presses 60
    // pixels right of the edge, and the last releases 150 above the top.
    clicks = 0;
    p.Press(c.down);
    StepFrames(1);
    p.Release(c.up);
    StepFrames(1);
    EXPECT_EQ(clicks, c.clicks) << c.down.ToString() << " -> " << c.up.ToString();
  }
  // Scaled with its object; no clicks while not interactable or hidden.
  s.button->transform()->set_localScale({2, 2, 1});
  clicks = 0;
  // At double scale the half width is 200, so the button reaches x = 740 and 720 is inside;
  // unscaled it would end at 640.
  p.Press({720, 400});
  p.Release({720, 400});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
  s.button->set_interactable(false);
  s.button->Click();
  // Made interactable again first, so that the next tap can only be turned away because the object
  // is inactive.
  s.button->set_interactable(true);
  s.button->gameObject()->SetActive(false);
  p.Press({540, 400});
  p.Release({540, 400});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RuntimeTest, PointerReachesObjectsOfTheWorldThroughTheMainCamera) {
  MakeMainCamera({0, 0, -10}, {0, 0, 0});
  UiScene s = MakeButton();
  s.button->transform()->SetParent(nullptr);  // a button of the 3D world at the view centre
  s.button->transform()->set_position({0, 0, 0});
  int clicks = 0;
  s.button->onClick.AddListener([&] { ++clicks; });
  Pointer& p = Pointer::current();
  // The camera sits at z = -10 looking along +z, so the ray through the screen centre meets the
  // button at the origin.
  p.Press({540, 960});
  p.Release({540, 960});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
  p.Press({540, 400});  // where the overlay button used to be
  p.Release({540, 400});
  StepFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RuntimeTest, ImageFillAmountStaysWithinZeroAndOne) {
  Image* img = GameObject::Create("ring")->AddComponent<Image>();
  EXPECT_EQ(img->fillAmount(), 1.0f);
  // NaN needs its own row because comparisons with it are false, so a plain min/max clamp can let
  // it through; it has to read back as 0. The first pair spells out its type so that the braces
  // after it can be deduced.
  for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}}) {
    img->set_fillAmount(in);
    EXPECT_EQ(img->fillAmount(), out) << in;
  }
}

// Sets the named fields it meets and records every name.
class FieldWriter : public FieldVisitor {
 public:
  std::vector<std::string> names;
  std::string text_value;
  float float_value = 0.0f;

  void Field(std::string_view n, bool&) override { names.emplace_back(n); }
  void Field(std::string_view n, int32_t&) override { names.emplace_back(n); }
  void Field(std::string_view n, int64_t&) override { names.emplace_back(n); }
  // The value does not depend on the field name, so one visit gives the same number to each float
  // field; the string overload works the same way.
  void Field(std::string_view n, float& v) override {
    names.emplace_back(n);
    v = float_value;
  }
  void Field(std::string_view n, double&) override { names.emplace_back(n); }
  void Field(std::string_view n, std::string& v) override {
    names.emplace_back(n);
    v = text_value;
  }
  void Field(std::string_view n, Vector2&) override { names.emplace_back(n); }
  void Field(std::string_view n, Vector3&) override { names.emplace_back(n); }
  void Field(std::string_view n, Quaternion&) override { names.emplace_back(n); }
  void Field(std::string_view n, Color&) override { names.emplace_back(n); }
  void Field(std::string_view n, RefField&) override { names.emplace_back(n); }
  void List(std::string_view n, ListField&) override { names.emplace_back(n); }
  bool BeginRecord(std::string_view n) override {
    names.emplace_back(n);
    return true;
  }
  void EndRecord() override {}
};

TEST_F(RuntimeTest, UiComponentsLoadTheirFieldsFromTemplates) {
  GameObject* go = GameObject::Create("ui");
  // The cast is unchecked and relies on the registry entry "Image" creating an Image.
  auto* img = static_cast<Image*>(go->AddComponent(ComponentRegistry::Find("Image")->create()));
  FieldWriter w;
  w.text_value = "Game/ui/ui_kafei";
  // Chosen above 1 so that loading has to clamp it; a value within range would prove nothing.
  w.float_value = 3.0f;
  img->VisitFields(w);
  EXPECT_EQ(w.names, (std::vector<std::string>{"color", "sprite", "fillAmount"}));
  ASSERT_TRUE(img->sprite());
  EXPECT_EQ(img->sprite()->name, "Game/ui/ui_kafei");
  EXPECT_EQ(img->fillAmount(), 1.0f);  // clamped on load too

  auto* label =
      static_cast<TextLabel*>(go->AddComponent(ComponentRegistry::Find("TextMesh")->create()));
  // The writer is reused, so the old names must go before the next list is compared. The float
  // value stays at 3 and is what fontSize receives.
  w.names.clear();
  w.text_value = "3/10";
  label->VisitFields(w);
  EXPECT_EQ(w.names, (std::vector<std::string>{"color", "text", "fontSize"}));
  EXPECT_EQ(label->text(), "3/10");
  for (const char* type : {"Text", "Button", "Canvas", "Camera"})
    EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;
}

}  // namespace
}  // namespace fg::testing
