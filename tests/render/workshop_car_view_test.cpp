// The workshop with a car on the lift as the player sees it in the window: the garage view
// framing the car, each named camera view with its part clear of the lift, and the show-details
// view with broken parts in red and intact engine and suspension parts see-through. Screenshots
// are written next to the test for a person to look at.
#include <stb/stb_image_write.h>

#include <algorithm>

#include "core/game_manager.h"
#include "driving/cam_control.h"
#include "driving/sight_line_fade.h"
#include "engine/audio/audio_source.h"
#include "engine/render/render_queue.h"
#include "tests/render/render_fixture.h"
#include "workshop/car_constructor_core.h"
#include "workshop/orientation_badge.h"

namespace wrenchly::testing {
namespace {

class WorkshopCarDrawn : public GameRenderTest {
 protected:
  void SetUp() override {
    GameRenderTest::SetUp();
    if (IsSkipped()) return;
    Frames(2);
    Key("n");  // the next car model onto the lift
    Frames(150);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Key(const char* name) {
    world.input().FeedKey(name, true);
    Frame();
    world.input().FeedKey(name, false);
    Frame();
  }
  CarConstructorCore& core() { return *GameManager::Instance(world)->ConstructorCore(); }
  CarPart* Part(const std::string& name) {
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(true))
      if (p->name() == name) return p;
    return nullptr;
  }
  std::optional<engine::Vector2> ScreenOf(engine::Vector3 p) {
    return engine::Camera::Main(world)->WorldToScreenPoint(p, 1280, 720);
  }
  engine::Vector2 CentreOf(CarPart& part) {
    auto* filter = part.GetComponent<engine::MeshFilter>();
    engine::Matrix4x4 m = part.transform().localToWorldMatrix();
    const auto& mesh = filter->GetMesh().positions;
    engine::Bounds b{m.MultiplyPoint(mesh[0]), {}};
    for (auto p : mesh) b.Encapsulate(m.MultiplyPoint(p));
    return ScreenOf(b.center).value_or(engine::Vector2{-1, -1});
  }
  void Save(const std::string& file) {
    // Another picture test may have left the writer flipping rows; the frame comes top row first.
    stbi_flip_vertically_on_write(0);
    auto rgba = runtime->window().ReadFrame();
    int w = runtime->window().frame().width, h = runtime->window().frame().height;
    stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4);
  }
  CamControl& cam() { return *core().CameraController; }
  // The lift as the room has it (posts, beam, arms); hidden to see what it covers.
  engine::SceneObject& Lift() {
    engine::SceneObject* lift = world.Find("WorkshopRoom/Lift", true);
    EXPECT_NE(lift, nullptr) << "the room has its lift";
    return lift ? *lift : Make("NoLift");
  }
  static int Difference(Pixel a, Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
  // How much the lift changes the picture around a screen point (a part's size around it):
  // drawn, then hidden. The lift is painted magenta meanwhile, so a dark post over a dark tyre
  // shows as plainly as any.
  int LiftOver(engine::Vector2 at) {
    std::vector<engine::Vector2> around;
    for (float dx = -30; dx <= 30; dx += 15)
      for (float dy = -30; dy <= 30; dy += 15) around.push_back({at.x + dx, at.y + dy});
    std::vector<std::pair<engine::MeshRenderer*, std::vector<engine::Material>>> own;
    for (auto* r : Lift().GetComponentsInChildren<engine::MeshRenderer>(true)) {
      own.emplace_back(r, r->materials);
      for (auto& m : r->materials) m.SetMainColor({1, 0, 1, m.color().a});
    }
    Frame();
    std::vector<Pixel> with;
    for (auto p : around) with.push_back(At(p));
    Lift().SetActive(false);
    Frame();
    int most = 0;
    for (size_t i = 0; i < with.size(); ++i) most = std::max(most, Difference(with[i], At(around[i])));
    for (auto& [r, materials] : own) r->materials = materials;
    Lift().SetActive(true);
    Frame();
    return most;
  }
  // The reddest pixel within `radius` of a screen point.
  Pixel ReddestNear(engine::Vector2 c, float radius) {
    Pixel red{0, 0, 0};
    for (float dx = -radius; dx <= radius; dx += 6)
      for (float dy = -radius; dy <= radius; dy += 6) {
        Pixel q = At(c.x + dx, c.y + dy);
        if (q.r - std::max(q.g, q.b) > red.r - std::max(red.g, red.b)) red = q;
      }
    return red;
  }
  // The screens and the orientation badge, which have bright colours of their own.
  void HideWidgets(bool hidden) {
    for (engine::Canvas* c : world.FindAllOf<engine::Canvas>(true)) c->SetEnabled(!hidden);
    for (OrientationBadge* b : world.FindAllOf<OrientationBadge>(true)) b->SetEnabled(!hidden);
  }
};

// A faded post still tints what lies behind it a little; a post drawn solid over the part
// changes it by far more.
constexpr int kFadedPostTint = 70;

TEST_F(WorkshopCarDrawn, TheGarageViewFramesTheCarOnTheLift) {
  ASSERT_NE(core().Car.Get(), nullptr);
  Save("workshop_garage.png");
  // The screen rectangle the car's parts cover.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (engine::MeshRenderer* r : core().Car->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    auto* filter = r->GetComponent<engine::MeshFilter>();
    if (!filter) continue;
    engine::Matrix4x4 m = r->transform().localToWorldMatrix();
    for (auto p : filter->GetMesh().positions)
      if (auto s = ScreenOf(m.MultiplyPoint(p))) {
        minX = std::min(minX, s->x), maxX = std::max(maxX, s->x);
        minY = std::min(minY, s->y), maxY = std::max(maxY, s->y);
      }
  }
  float width = std::min(maxX, 1280.0f) - std::max(minX, 0.0f), height = std::min(maxY, 720.0f) - std::max(minY, 0.0f);
  EXPECT_GT(width * height, 0.2f * 1280 * 720) << "the car fills a fair part of the frame";
  EXPECT_LT(std::abs((minX + maxX) / 2 - 640), 320) << "and stands near the middle";
  EXPECT_GE(minX, 0);
  EXPECT_GE(minY, 0);
  EXPECT_LE(maxX, 1280);
  EXPECT_LE(maxY, 720) << "the whole car is inside the frame";
  auto centre = ScreenOf(cam().OrbitCentre());
  ASSERT_TRUE(centre.has_value());
  EXPECT_LT(LiftOver(*centre), kFadedPostTint) << "no lift post stands in front of the car";
  // The body is drawn in its paint, lit.
  CarPart* shell = Part("CarBody");
  ASSERT_NE(shell, nullptr);
  engine::Color paint = shell->GetComponent<engine::MeshRenderer>()->materials[0].color();
  Pixel p = At(CentreOf(*shell));
  int brightest = std::max({p.r, p.g, p.b});
  EXPECT_GT(brightest, 40) << "lit, not black";
  float want[3] = {paint.r, paint.g, paint.b};
  int got[3] = {p.r, p.g, p.b};
  int strongest = static_cast<int>(std::max_element(want, want + 3) - want);
  EXPECT_EQ(got[strongest], brightest) << "the paint's own colour dominates";
}

TEST_F(WorkshopCarDrawn, ShowDetailsPaintsBrokenPartsRedAndIntactOnesSeeThrough) {
  CarPart* broken = Part("Wheel_FrontRight");
  CarPart* intact = Part("CylinderHeadCover");
  ASSERT_TRUE(broken && intact);
  broken->SetIsBroken(true);
  Key("2");  // unmount mode: the body is put aside
  Frames(30);
  Pixel solid = At(CentreOf(*intact));
  Key("4");  // show details
  Frames(30);
  Save("workshop_show_details.png");
  // The reddest pixel around the wheel's centre (the hub there is in shade).
  engine::Vector2 c = CentreOf(*broken);
  Pixel red{0, 0, 0};
  for (float dx = -30; dx <= 30; dx += 10)
    for (float dy = -30; dy <= 30; dy += 10) {
      Pixel q = At(c.x + dx, c.y + dy);
      if (q.r - std::max(q.g, q.b) > red.r - std::max(red.g, red.b)) red = q;
    }
  EXPECT_GT(red.r, red.g + 80) << "broken parts are red";
  EXPECT_GT(red.r, red.b + 80);
  Pixel faint = At(CentreOf(*intact));
  intact->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  Frame();
  Pixel behind = At(CentreOf(*intact));
  intact->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  for (auto [a, b] : {std::pair{faint.r, behind.r}, {faint.g, behind.g}, {faint.b, behind.b}})
    EXPECT_LE(std::abs(a - b), 45) << "an intact part lets what is behind it show through";
  EXPECT_GT(std::abs(solid.r - behind.r) + std::abs(solid.g - behind.g) + std::abs(solid.b - behind.b),
            std::abs(faint.r - behind.r) + std::abs(faint.g - behind.g) + std::abs(faint.b - behind.b))
      << "it was solid before the show-details view";
}

TEST_F(WorkshopCarDrawn, EachNamedViewShowsItsPartClearOfTheLift) {
  const struct {
    CamType view;
    const char* part;
    const char* file;
  } round[] = {{CamType::WheelFLCam, "Wheel_FrontLeft", "workshop_view_wheel_fl.png"},
               {CamType::WheelFRCam, "Wheel_FrontRight", "workshop_view_wheel_fr.png"},
               {CamType::WheelRLCam, "Wheel_RearLeft", "workshop_view_wheel_rl.png"},
               {CamType::WheelRRCam, "Wheel_RearRight", "workshop_view_wheel_rr.png"},
               {CamType::EngineCam, "EngineBlock", "workshop_view_engine.png"}};
  // In the garage view, where the room and its lift stand around the car (taking the car
  // apart puts the room aside).
  for (const auto& view : round) {
    SCOPED_TRACE(view.part);
    core().NextCamera();
    Frames(150);
    ASSERT_EQ(cam().camtype, view.view);
    Save(view.file);
    CarPart* part = Part(view.part);
    ASSERT_NE(part, nullptr);
    engine::Vector2 at = CentreOf(*part);
    EXPECT_NEAR(at.x, 640, 220) << "the part is in the middle of the view";
    EXPECT_NEAR(at.y, 360, 180);
    EXPECT_LT(LiftOver(at), kFadedPostTint) << "and no lift post is drawn over it";
  }
}

TEST_F(WorkshopCarDrawn, APostTheCameraLooksPastFades) {
  CarPart* wheel = Part("Wheel_FrontLeft");
  ASSERT_NE(wheel, nullptr);
  // From behind the left post, at the wheel: the post stands on the line of sight.
  cam().Focus(&wheel->gameObject(), 3);
  cam().LookFrom(37, 12);
  Frames(150);
  Save("workshop_view_behind_post.png");
  EXPECT_LT(LiftOver(CentreOf(*wheel)), kFadedPostTint);
  // The same view without the fading: the post hides the wheel, which is what the check sees.
  for (SightLineFade* fade : world.FindAllOf<SightLineFade>(true)) fade->SetEnabled(false);
  Frames(2);
  EXPECT_GT(LiftOver(CentreOf(*wheel)), kFadedPostTint + 40);
}

TEST_F(WorkshopCarDrawn, TheFaultViewShowsTheBrokenPartFromEveryAngleAndNeverGlares) {
  CarPart* broken = Part("BrakeDisk_FrontLeft");
  ASSERT_NE(broken, nullptr);
  broken->SetIsBroken(true);
  Key("2");
  Key("4");
  engine::Bounds car = engine::WorldBoundsUnder(*core().Car).value();
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    SCOPED_TRACE(yaw);
    cam().Focus(core().GaragePoint.Get(), 4.5f, car.center - core().GaragePoint->transform().position());
    cam().LookFrom(yaw, 35);
    Frames(150);
    Save("workshop_faults_" + std::to_string(static_cast<int>(yaw)) + ".png");
    Pixel red = ReddestNear(CentreOf(*broken), 24);
    EXPECT_GT(red.r, red.g + 80) << "the broken part is red, over every ghost in front of it";
    EXPECT_GT(red.r, red.b + 80);

    // The ghosts alone: without the broken parts and the widgets, nothing the car draws is
    // brighter than the cap, however many ghosts overlap.
    HideWidgets(true);
    // On the preview layer, which the main camera does not draw (the workshop enables the
    // renderers of a shown group again every frame).
    std::vector<std::pair<engine::SceneObject*, int>> highlights;
    for (auto* r : core().Car->GetComponentsInChildren<engine::MeshRenderer>(false))
      if (engine::IsHighlight(r->materials[0])) highlights.emplace_back(&r->gameObject(), r->gameObject().layer());
    EXPECT_FALSE(highlights.empty());
    for (auto [o, layer] : highlights) o->SetLayer(CarConstructorCore::kPreviewLayer);
    Frame();
    std::vector<unsigned char> rgba = runtime->window().ReadFrame();
    int brightest = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) brightest = std::max({brightest, int{rgba[i]}, int{rgba[i + 1]}, int{rgba[i + 2]}});
    EXPECT_LE(brightest, 200) << "the ghosts never add up to a glare";
    for (auto [o, layer] : highlights) o->SetLayer(layer);
    HideWidgets(false);
  }
}

}  // namespace
}  // namespace wrenchly::testing
