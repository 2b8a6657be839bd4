// The workshop with a car on the lift as the player sees it in the window: the garage view
// framing the car, and the show-details view with broken parts in red and intact engine and
// suspension parts see-through. Screenshots are written next to the test for a person to look at.
#include <stb/stb_image_write.h>

#include <algorithm>

#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "tests/render/render_fixture.h"
#include "workshop/car_constructor_core.h"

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
    auto rgba = runtime->window().ReadFrame();
    int w = runtime->window().frame().width, h = runtime->window().frame().height;
    stbi_write_png(file.c_str(), w, h, 4, rgba.data(), w * 4);
  }
};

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

}  // namespace
}  // namespace wrenchly::testing
