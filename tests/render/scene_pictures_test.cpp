// Car pictures and part icons the cards ask for by name, rendered once from the game's 3D
// content in the window: the car's own paint on a neutral plate, kept for later asks, and no
// picture for a name no model has. The car picture is written next to the test for a person
// to look at.
#include <stb/stb_image_write.h>

#include <cmath>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "engine/input/screen_locator.h"
#include "screens/order_screens.h"
#include "tests/render/render_fixture.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly::testing {
namespace {

class ScenePictures : public GameRenderTest {
 protected:
  void SetUp() override {
    GameRenderTest::SetUp();
    if (IsSkipped()) return;
    Frame();
  }
  engine::TextureLibrary& textures() { return runtime->window().renderer().textures(); }
  ParametersKeeper& FirstCar() {
    return *GameManager::Instance(world)->ConstructorCore()->CarsContainer->GetComponentInChildren<ParametersKeeper>(true);
  }
};

// The paint of the car's hood, the body colour the picture must show.
engine::Color HoodColour(const ParametersKeeper& car) {
  for (CarPart* p : car.gameObject().GetComponentsInChildren<CarPart>(true))
    if (p->bodyparttype == CarPart::BodyPartType::Hood)
      return p->GetComponent<engine::MeshRenderer>()->materials[0].colors[0].value;
  ADD_FAILURE() << "the car has no hood";
  return {};
}

// Lit shading scales the paint; its hue (the colour divided by its brightness) stays.
bool SameHue(const unsigned char* px, engine::Color c) {
  float r = px[0], g = px[1], b = px[2], n = r + g + b, m = c.r + c.g + c.b;
  if (n < 40 || m <= 0) return false;
  return std::fabs(r / n - c.r / m) + std::fabs(g / n - c.g / m) + std::fabs(b / n - c.b / m) < 0.08f;
}

TEST_F(ScenePictures, TheCarPictureShowsTheCarsPaintAndIsMadeOnce) {
  ParametersKeeper& car = FirstCar();
  std::string name = "cars/" + car.CarName + ".png";
  engine::GlTexture first = textures().Find(name);
  ASSERT_NE(first.id, 0u) << name;
  EXPECT_EQ(textures().Find(name).id, first.id) << "asked again, the kept picture";

  auto rgba = textures().ReadTarget(name);
  stbi_flip_vertically_on_write(1);  // the rows come bottom first
  stbi_write_png("car_picture.png", first.width, first.height, 4, rgba.data(), first.width * 4);
  engine::Color paint = HoodColour(car);
  size_t painted = 0, pixels = rgba.size() / 4;
  for (size_t i = 0; i < pixels; ++i) painted += SameHue(&rgba[i * 4], paint);
  EXPECT_GT(painted, pixels / 20) << "a twentieth of the picture at least is the car's paint";
  const unsigned char* corner = &rgba[0];
  EXPECT_FALSE(SameHue(corner, paint)) << "the corner shows the plate, not the car";
}

TEST_F(ScenePictures, ACarPictureGivenBackIsDrawnAgainAsItWasWhenNextAskedFor) {
  textures().idleFramesKept = 2;
  std::string name = "cars/" + FirstCar().CarName + ".png";
  ASSERT_NE(textures().Find(name).id, 0u) << name;
  auto before = textures().ReadTarget(name);
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(textures().FindTarget(name), nullptr) << "no frame showed it";
  ASSERT_NE(textures().Find(name).id, 0u);
  EXPECT_TRUE(textures().ReadTarget(name) == before);
}

TEST_F(ScenePictures, PartIconsComeFromTheShopAndUnknownNamesGiveNone) {
  EXPECT_NE(textures().Find("parts/Wheel.png").id, 0u);
  EXPECT_NE(textures().Find("parts/EngineBlock.png").id, 0u);
  EXPECT_EQ(textures().Find("cars/NoSuchCar.png").id, 0u);
  EXPECT_EQ(textures().Find("parts/NoSuchPart.png").id, 0u);
}

TEST_F(ScenePictures, TheOrdersBoardShowsItsCarsAndTheNodeGlyphs) {
  auto* board = world.FindFirst<OrdersScreen>(true);
  ASSERT_NE(board, nullptr);
  board->gameObject().SetActive(true);
  for (int i = 0; i < 3; ++i) Frame();
  std::string why;
  ASSERT_TRUE(engine::ScreenLocator::screenshot("orders_board.png", why)) << why;

  auto cards = board->gameObject().GetComponentsInChildren<OrderItem>(false);
  ASSERT_FALSE(cards.empty());
  for (OrderItem* card : cards) {
    const auto& inBadge = card->NodeIcons()[0]->transform().children();
    ASSERT_EQ(inBadge.size(), 1u);
    auto* glyph = inBadge[0]->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(glyph, nullptr) << "the badge holds a glyph picture";
    EXPECT_EQ(textures().Find(glyph->sprite).height, 64) << glyph->sprite;
  }
  size_t carPictures = 0;
  for (engine::Image* image : board->gameObject().GetComponentsInChildren<engine::Image>(false))
    carPictures += image->ShownSprite().starts_with("cars/") && textures().FindTarget(image->ShownSprite());
  EXPECT_GE(carPictures, cards.size()) << "every card's car is drawn";
}

}  // namespace
}  // namespace wrenchly::testing
