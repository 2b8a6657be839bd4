// The workshop camera as the player drives it: the view of the whole car, the Camera button's
// round of named views, zooming in and out within limits, staying on a part's place once it
// comes off, and the fault view giving every material back exactly.
#include <algorithm>

#include "engine/render/camera.h"
#include "driving/sight_line_fade.h"
#include "engine/render/mesh_filter.h"
#include "engine/ui/gui.h"
#include "tests/workshop/touch_fixture.h"

namespace wrenchly::testing {
namespace {

class CameraTest : public TouchTest {
 protected:
  CamControl& cam() { return *core().CameraController; }
  // The pointer parked on empty floor, away from widgets and parts, while the camera settles.
  void Settle(float seconds = 2.5f) {
    world().input().FeedPointerMove({700, 700});
    StepSeconds(seconds);
  }
  // The screen rectangle the car's meshes cover as the main camera sees them.
  engine::Rect CarOnScreen() {
    engine::Camera* main = engine::Camera::Main(world());
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    engine::Bounds box = engine::WorldBoundsUnder(*core().Car).value();
    for (int corner = 0; corner < 8; ++corner) {
      engine::Vector3 p{corner & 1 ? box.max().x : box.min().x, corner & 2 ? box.max().y : box.min().y,
                        corner & 4 ? box.max().z : box.min().z};
      auto s = main->WorldToScreenPoint(p, 1280, 720);
      if (!s) return {-1, -1, 0, 0};
      lo[0] = std::min(lo[0], s->x), lo[1] = std::min(lo[1], s->y);
      hi[0] = std::max(hi[0], s->x), hi[1] = std::max(hi[1], s->y);
    }
    return {lo[0], lo[1], hi[0] - lo[0], hi[1] - lo[1]};
  }
};

TEST_F(CameraTest, TheGarageViewFramesEveryCarModelWhole) {
  // "n" brings each model in turn onto the lift.
  for (ParametersKeeper* model : core().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true)) {
    (void)model;
    Settle();
    SCOPED_TRACE(core().ParamsKeeper()->CarName);
    engine::Rect r = CarOnScreen();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, 1280);
    EXPECT_LE(r.y + r.height, 720) << "the box around the whole car is inside the frame";
    EXPECT_GT(r.width * r.height, 0.2f * 1280 * 720) << "and fills a fair part of it";
    EXPECT_GT(cam().transform().position().y, 1.5f) << "the camera looks over the lift's arms";
    Script("key n down\nkey n up\nwait 1.5");
  }
}

TEST_F(CameraTest, TheCameraButtonGoesRoundTheNamedViews) {
  struct View {
    CamType type;
    std::string part;  // what the view orbits
    float side;        // which side of the car the camera stands on (0: either)
  };
  const View round[] = {{CamType::WheelFLCam, "Wheel_FrontLeft", -1}, {CamType::WheelFRCam, "Wheel_FrontRight", 1},
                        {CamType::WheelRLCam, "Wheel_RearLeft", -1},  {CamType::WheelRRCam, "Wheel_RearRight", 1},
                        {CamType::EngineCam, "EngineBlock", 0},        {CamType::BodyCam, "", 0}};
  Settle();
  engine::Vector3 home = cam().OrbitCentre();
  for (const View& view : round) {
    SCOPED_TRACE(static_cast<int>(view.type));
    Click("LeftPanel/CamerButton");
    // The pointer stays on the button: the camera must go there all the same.
    StepSeconds(2.5f);
    EXPECT_EQ(cam().camtype, view.type);
    engine::Vector3 centre = cam().OrbitCentre(), eye = cam().transform().position();
    if (view.part.empty()) {
      EXPECT_LT((centre - home).Magnitude(), 0.05f) << "back to the whole car";
      continue;
    }
    CarPart* part = OnCar(view.part);
    ASSERT_NE(part, nullptr);
    engine::Bounds box = engine::WorldBounds(part->gameObject()).value();
    EXPECT_LT((centre - box.center).Magnitude(), 0.6f) << "the view orbits its part";
    EXPECT_LT((eye - centre).Magnitude(), 2.5f) << "from close by";
    if (view.side != 0) {
      EXPECT_GT(eye.x * view.side, std::fabs(centre.x)) << "from outside, on the part's side";
    }
    auto seen = engine::Camera::Main(world())->WorldToScreenPoint(box.center, 1280, 720);
    ASSERT_TRUE(seen.has_value());
    EXPECT_NEAR(seen->x, 640, 200);
    EXPECT_NEAR(seen->y, 360, 160);
  }
}

TEST_F(CameraTest, TheWheelZoomsBetweenAPartAndTheWholeCar) {
  auto& in = world().input();
  Settle();
  for (int i = 0; i < 60; ++i) {
    in.FeedScroll(1);
    Step();
  }
  Settle();
  EXPECT_FLOAT_EQ(cam().DistanceCam, cam().BodyMinDistance) << "in as far as the near limit";
  EXPECT_LT((cam().transform().position() - cam().OrbitCentre()).Magnitude(), cam().BodyMinDistance + 0.1f);
  for (int i = 0; i < 200; ++i) {
    in.FeedScroll(-1);
    Step();
  }
  Settle();
  EXPECT_FLOAT_EQ(cam().DistanceCam, cam().BodyMaxDistance) << "out as far as the far limit";
  in.FeedPointerMove(engine::ScreenLocator::widgetCentre(*world().Find("LeftPanel/CamerButton")).value());
  in.FeedScroll(1);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(cam().DistanceCam, cam().BodyMaxDistance) << "not while the pointer is on a widget";
}

TEST_F(CameraTest, TheCameraStaysOnAPartsPlaceWhenItComesOffAndGoesOn) {
  SwitchMode(GameMode::Unmount);
  Script("touch-part Wheel_FrontLeft");
  Release();
  Settle();
  engine::Vector3 place = OnCar("Wheel_FrontLeft")->transform().position();
  float distance = (cam().transform().position() - place).Magnitude();
  Script("hold-part Wheel_FrontLeft 1.0");
  ASSERT_EQ(OnCar("Wheel_FrontLeft"), nullptr);
  Settle();
  EXPECT_LT((cam().OrbitCentre() - place).Magnitude(), 0.01f) << "still looking where the wheel was";
  EXPECT_NEAR((cam().transform().position() - place).Magnitude(), distance, 0.1f) << "from as close";

  SwitchMode(GameMode::Mount);
  Step();
  Script("touch-part Wheel_FrontLeft_FAKE");
  Release();
  ASSERT_TRUE(Mount("Wheel_FrontLeft"));
  Settle();
  EXPECT_LT((cam().OrbitCentre() - place).Magnitude(), 0.05f) << "and when it goes back on";
}

TEST_F(CameraTest, TheBadgeNamesFrontLeftAndRightAsTheCameraSeesThem) {
  Settle();
  auto label = [](const char* text) -> std::optional<engine::Vector2> {
    for (const engine::GuiCommand& c : engine::Gui::Commands())
      if (c.kind == engine::GuiCommand::Label && c.text == text) return engine::Vector2{c.rect.center().x, c.rect.center().y};
    return std::nullopt;
  };
  auto front = label("Front"), left = label("Left"), right = label("Right");
  ASSERT_TRUE(front && left && right);
  // From the car's front right corner: its front is towards the camera (lower on the screen,
  // whose y grows downwards here) and its right side is the one in view, on the left.
  EXPECT_GT(front->y, (left->y + right->y) / 2);
  EXPECT_LT(right->x, left->x);
  Click("LeftPanel/CamerButton");  // the front left wheel, from outside on the left
  StepSeconds(2.5f);
  front = label("Front"), left = label("Left"), right = label("Right");
  ASSERT_TRUE(front && left && right);
  EXPECT_GT(left->y, right->y) << "the left side is the near one";
  world().time().timeScale = 0;  // as a popup pauses the game
  Step();
  EXPECT_FALSE(label("Front").has_value()) << "no badge over a popup";
  world().time().timeScale = 1;
}

TEST_F(CameraTest, LeavingTheFaultViewGivesEveryMaterialBack) {
  OnCar("BrakeDisk_FrontLeft")->SetIsBroken(true);
  SwitchMode(GameMode::Unmount);
  Script("touch-part Wheel_FrontRight");  // a selected part keeps its green through the view
  Release();
  auto materials = [&] {
    engine::Json all = engine::Json::object();
    for (auto* r : core().Car->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      engine::Json list = engine::Json::array();
      for (engine::Material& m : r->materials) list.push_back(engine::FieldTraits<engine::Material>::ToJson(m));
      all[r->gameObject().name()] = list;
    }
    return all;
  };
  engine::Json before = materials();
  SwitchMode(GameMode::ShowDetails);
  Step();
  auto* disk = OnCar("BrakeDisk_FrontLeft")->GetComponent<engine::MeshRenderer>();
  auto* arm = OnCar("Arm_FrontLeft")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(disk->materials[0].shader, "Highlight");
  EXPECT_EQ(disk->materials[0].color(), engine::Color::Red());
  EXPECT_EQ(arm->materials[0].shader, "Ghost") << "intact parts are ghosts";
  EXPECT_LT(arm->materials[0].color().a, 0.3f);
  SwitchMode(GameMode::Mount);
  Step();
  EXPECT_EQ(materials(), before);
  SwitchMode(GameMode::ShowDetails);
  Step();
  SwitchMode(GameMode::Unmount);
  Step();
  EXPECT_EQ(materials(), before) << "a second time round too";
}

}  // namespace
}  // namespace wrenchly::testing

namespace wrenchly::testing {
namespace {

// A post between the camera and what it orbits fades, and comes back exactly as it was once
// the camera has moved round it.
class SightLineTest : public WorldTest {
 protected:
  void SetUp() override {
    engine::SceneObject& lift = Make("Lift");
    post = &Make("Post", &lift);
    post->transform().SetPosition({0, 1, 2});
    engine::MeshShape s;
    s.size = {0.4f, 2, 0.4f};
    post->AddComponent<engine::MeshFilter>().SetShapes({s});
    auto& r = post->AddComponent<engine::MeshRenderer>();
    r.materials[0].SetMainColor(engine::Color::FromHex("#C0561C"));
    r.materials[0].smoothness = 0.45f;
    own = r.materials;
    engine::SceneObject& centre = Make("Wheel");
    camera = &Make("Camera");
    auto& cam = camera->AddComponent<CamControl>();
    cam.target = &centre;
    camera->AddComponent<SightLineFade>().Fading = {"Lift"};
    Step();
  }
  void StandAt(engine::Vector3 p) {
    camera->transform().SetPosition(p);
    Step();
  }
  engine::MeshRenderer& renderer() { return *post->GetComponent<engine::MeshRenderer>(); }
  bool Faded() { return camera->GetComponent<SightLineFade>()->IsFaded(renderer()); }
  engine::SceneObject* post = nullptr;
  engine::SceneObject* camera = nullptr;
  std::vector<engine::Material> own;
};

TEST_F(SightLineTest, APostInTheWayFadesAndComesBackWhole) {
  const struct {
    engine::Vector3 eye;
    bool faded;
  } cases[] = {
      {{0, 1, 5}, true},       // right behind the post
      {{0.5f, 1, 5}, true},    // the line passes within the clearance
      {{3, 1, 3}, false},      // well clear of it
      {{0.2f, 1, 2.7f}, true}, // the camera all but inside it
      {{0, 1, -4}, false},     // the other side of the wheel
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eye.x * 100 + c.eye.z);
    StandAt(c.eye);
    EXPECT_EQ(Faded(), c.faded);
    if (c.faded) {
      EXPECT_EQ(renderer().materials[0].shader, "Transparent");
      EXPECT_LT(renderer().materials[0].color().a, 0.5f);
    } else {
      engine::Json was = engine::FieldTraits<engine::Material>::ToJson(own[0]);
      EXPECT_EQ(engine::FieldTraits<engine::Material>::ToJson(renderer().materials[0]), was);
    }
  }
}

}  // namespace
}  // namespace wrenchly::testing
