// What the renderer draws, read back from the frame: lit solids, the see-through additive
// look, switched-off renderers and hidden layers, the camera's projection, offscreen pictures,
// widgets and screenshots.
#include <stb/stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/screen_locator.h"

#include "tests/render/render_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Color;
using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

class RendererTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the scene
    // would still be built for a skipped test.
    if (IsSkipped()) return;
    camera = &MakeCamera({0, 0, -6});
    // Straight from behind the camera, so faces towards it are fully lit.
    MakeLight(engine::LightType::Directional, {0, 0, 0}, 1.2f);
  }
  // A point without a projection fails the test but does not stop it: the caller goes on with (0,
  // 0).
  Vector2 Screen(Vector3 world) {
    auto p = camera->WorldToScreenPoint(world, world_w(), world_h());
    EXPECT_TRUE(p.has_value());
    return p.value_or(Vector2{});
  }
  // Pixels of the screen, not world units, as the projection calls expect.
  int world_w() { return world.input().ScreenWidth(); }
  int world_h() { return world.input().ScreenHeight(); }

  // The screenshot the game saves of the frame last shown, read back from its file with
  // `channels` bytes a pixel, top row first; no pixels when it could not be saved or read.
  struct SavedShot {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
  };
  SavedShot SaveScreenshot(int channels) {
    TempFolder folder;
    auto file = (folder.path() / "shot.png").string();
    std::string why;
    SavedShot shot;
    EXPECT_TRUE(engine::ScreenLocator::screenshot(file, why)) << why;
    int n = 0;
    if (unsigned char* png = stbi_load(file.c_str(), &shot.width, &shot.height, &n, channels)) {
      shot.pixels.assign(png, png + static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * static_cast<size_t>(channels));
      stbi_image_free(png);
    }
    return shot;
  }

  engine::Camera* camera = nullptr;
};

TEST_F(RendererTest, DrawsLitSolidsWithTheirColourAndTheTorusHole) {
  MakeShape("Box", ShapeKind::Box, {1.5f, 1.5f, 1.5f}, {-1.6f, 0, 0}, Color::Red());
  auto& ring = MakeShape("Ring", ShapeKind::Torus, {2, 0.5f, 2}, {1.6f, 0, 0}, Color::Green());
  ring.transform().SetEulerAngles({90, 0, 0});  // its hole faces the camera
  Frame();

  // The line of sight to the box's centre meets its front face (z = -0.75) at x = -1.4, inside the
  // face's -2.35 to -0.85.
  Pixel box = At(Screen({-1.6f, 0, 0}));
  EXPECT_GT(box.r, 170) << "the face towards the light is lit (normals point out)";
  EXPECT_GT(box.r, box.g + 100);
  // The ring is 2 across with a tube 0.5 thick, so the middle of the tube lies 1 - 0.25 = 0.75
  // from the centre.
  Pixel rim = At(Screen({1.6f + 0.75f, 0, 0}));
  EXPECT_GT(rim.g, 100);
  EXPECT_GT(rim.g, rim.r + 50);
  Pixel hole = At(Screen({1.6f, 0, 0}));
  EXPECT_LT(hole.r + hole.g + hole.b, 30) << "the hole of the ring shows the background";
}

TEST_F(RendererTest, CopiesOfOneShapeGoInOneDrawYetEachStandsWhereItIsInItsOwnColour) {
  // Five boxes of one shape: two red alike, a green, a red turned inside out by a mirroring
  // scale, a blue. The alike ones share a draw; each still shows at its place, lit, in its colour.
  struct Copy {
    float x;
    Color colour;
    bool mirrored;
  };
  const Copy copies[] = {{-3.2f, Color::Red(), false}, {-1.6f, Color::Red(), false}, {0, Color::Green(), false},
                         {1.6f, Color::Red(), true}, {3.2f, Color::Blue(), false}};
  for (const Copy& c : copies) {
    auto& box = MakeShape("Copy", ShapeKind::Box, {1, 1, 1}, {c.x, 0, 0}, c.colour);
    if (c.mirrored) box.transform().SetLocalScale({-1, 1, 1});
  }
  Frame();

  EXPECT_EQ(runtime->window().renderer().stats().drawCalls, 4) << "the two plain red boxes in one draw";
  for (const Copy& c : copies) {
    Pixel p = At(Screen({c.x, 0, 0}));
    int want[3] = {static_cast<int>(c.colour.r * 255), static_cast<int>(c.colour.g * 255), static_cast<int>(c.colour.b * 255)};
    int got[3] = {p.r, p.g, p.b};
    for (int k = 0; k < 3; ++k) {
      if (want[k]) EXPECT_GT(got[k], 150) << "box at x " << c.x << " is lit, channel " << k;
      else EXPECT_LT(got[k], 60) << "box at x " << c.x << " keeps its own colour, channel " << k;
    }
  }
  // Between the boxes the background shows: no copy is drawn anywhere but at its own place.
  Pixel gap = At(Screen({-2.4f, 0, 0}));
  EXPECT_LT(gap.r + gap.g + gap.b, 30);
}

TEST_F(RendererTest, ALampLightsTheCopyItReachesEvenWhenItsTwinFarAwayIsDrawnWithIt) {
  world.FindFirst<engine::Light>()->SetEnabled(false);  // only the sky's dim fill and the lamp
  MakeShape("Near", ShapeKind::Box, {1, 1, 1}, {-1.6f, 0, 0}, Color::White());
  MakeShape("Far", ShapeKind::Box, {1, 1, 1}, {1.6f, 0, 0}, Color::White());
  engine::Light& lamp = MakeLight(engine::LightType::Point, {}, 3);
  lamp.transform().SetPosition({-1.6f, 0, -1.2f});
  lamp.color = Color::Green();
  lamp.range = 2;
  Frame();

  EXPECT_EQ(runtime->window().renderer().stats().drawCalls, 1) << "the twins go in one draw";
  Pixel near = At(Screen({-1.6f, 0, 0})), far = At(Screen({1.6f, 0, 0}));
  EXPECT_GT(near.g, near.r + 60) << "the lamp's green reaches the near box";
  EXPECT_NEAR(far.g, far.r, 12) << "and not the far one, out of its range";
  EXPECT_GT(far.r, 20) << "which the sky still lights a little";
}

TEST_F(RendererTest, TheSunASecondDirectionalLightAndALampEachAddTheirColour) {
  world.FindFirst<engine::Light>()->SetEnabled(false);
  MakeShape("Lit", ShapeKind::Box, {1, 1, 1}, {-1.6f, 0, 0}, Color::White());
  MakeShape("Beyond", ShapeKind::Box, {1, 1, 1}, {1.6f, 0, 0}, Color::White());
  MakeLight(engine::LightType::Directional, {}, 0.8f).color = Color::Blue();
  MakeLight(engine::LightType::Directional, {}, 0.8f).color = Color::Red();
  engine::Light& lamp = MakeLight(engine::LightType::Point, {}, 3);
  lamp.transform().SetPosition({-1.6f, 0, -1.2f});
  lamp.color = Color::Green();
  lamp.range = 2;
  Frame();

  Pixel lit = At(Screen({-1.6f, 0, 0})), beyond = At(Screen({1.6f, 0, 0}));
  EXPECT_GT(lit.b, 120) << "the sun";
  EXPECT_GT(lit.r, 120) << "the second directional light";
  EXPECT_GT(lit.g, 120) << "the lamp";
  EXPECT_GT(beyond.r, 120) << "directional light reaches everywhere";
  EXPECT_GT(beyond.b, 120);
  EXPECT_LT(beyond.g, beyond.r - 60) << "the lamp only what is in its range";
}

TEST_F(RendererTest, AdditiveShaderAddsItsTintOverWhatIsBehind) {
  MakeShape("Box", ShapeKind::Box, {2, 2, 0.5f}, {0, 0, 1}, Color::Red());
  // A thin blue glow in front of the left half of the box and of the background.
  MakeShape("Glow", ShapeKind::Box, {2, 1, 0.1f}, {-1, 0, 0}, {0, 0, 0.5f, 0.5f}, "Particles/Additive");
  Frame();

  // The glow spans x from -2 to 0 and the box from -1 to 1, so -0.5 sees both, 0.5 the box alone
  // and -1.7 the glow alone.
  Pixel overBox = At(Screen({-0.5f, 0, 0}));
  Pixel boxOnly = At(Screen({0.5f, 0, 0}));
  Pixel overBackground = At(Screen({-1.7f, 0, 0}));
  EXPECT_GT(overBox.b, boxOnly.b + 80) << "the glow adds blue";
  // Ordinary blending at alpha 0.5 would roughly halve the red instead.
  EXPECT_NEAR(overBox.r, boxOnly.r, 8) << "and keeps the red behind it";
  EXPECT_GT(overBackground.b, 100);
  EXPECT_LT(overBackground.r, 20);
}

TEST_F(RendererTest, SwitchedOffRenderersAndHiddenLayersAreNotDrawn) {
  auto& off = MakeShape("Off", ShapeKind::Box, {1, 1, 1}, {-1.5f, 0, 0}, Color::White());
  auto& layered = MakeShape("Layered", ShapeKind::Box, {1, 1, 1}, {1.5f, 0, 0}, Color::White());
  off.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
  layered.SetLayer(5);
  // Clears bit 5 alone, so every other layer stays visible.
  camera->cullingMask = ~(1 << 5);
  Frame();
  Pixel a = At(Screen({-1.5f, 0, 0})), b = At(Screen({1.5f, 0, 0}));
  EXPECT_LT(a.r + a.g + a.b, 20);
  EXPECT_LT(b.r + b.g + b.b, 20);

  // Both boxes must come back in the same places, which shows that the dark pixels above came from
  // the switches and not from a wrong position.
  off.GetComponent<engine::MeshRenderer>()->SetEnabled(true);
  camera->cullingMask = -1;
  Frame();
  EXPECT_GT(At(Screen({-1.5f, 0, 0})).r, 150);
  EXPECT_GT(At(Screen({1.5f, 0, 0})).r, 150);
}

TEST_F(RendererTest, APointProjectedByTheCameraIsDrawnOnThatPixel) {
  // A turned camera and a small marker away from the centre: projection and drawing agree.
  camera->transform().SetPositionAndRotation({1, 2, -5}, engine::Quaternion::Euler(15, -10, 0));
  camera->fieldOfView = 45;
  Vector3 spot{-0.9f, 1.4f, 1.5f};
  MakeShape("Marker", ShapeKind::Sphere, {0.12f, 0.12f, 0.12f}, spot, Color::White(), "Unlit");
  Frame();
  Vector2 p = Screen(spot);
  EXPECT_GT(At(p).r, 200);
  // The marker is 0.12 wide and about 6.8 from the camera, so 25 pixels is well outside it.
  EXPECT_LT(At(p.x + 25, p.y).r, 10);
  EXPECT_LT(At(p.x, p.y - 25).r, 10);

  // And the ray back through that pixel passes through the point.
  auto [origin, dir] = camera->ScreenPointToRay(p, world_w(), world_h());
  // The dot product is the distance along the ray to its nearest point, which needs dir to have
  // unit length.
  Vector3 toSpot = spot - origin;
  Vector3 closest = origin + dir * Vector3::Dot(toSpot, dir);
  EXPECT_LT(Vector3::Distance(closest, spot), 0.01f);
}

TEST_F(RendererTest, OffscreenCameraDrawsIntoItsPicture) {
  MakeShape("Box", ShapeKind::Box, {1, 1, 1}, {0, 0, 0}, Color::Blue(), "Unlit");
  auto& preview = MakeCamera({0, 0, -3});
  preview.gameObject().SetTag("Untagged");
  preview.targetTexture = "PartPreview";
  preview.targetSize = {64, 48};
  preview.background = Color::White();
  Frame();
  auto rgba = runtime->window().renderer().textures().ReadTarget("PartPreview");
  // Stops here on a wrong size, because the indices below read straight into the buffer.
  ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
  // Row 24, column 32 at four bytes a pixel gives byte 6272; adding 2 selects blue.
  size_t centre = (24 * 64 + 32) * 4, corner = 0;
  EXPECT_GT(rgba[centre + 2], 200);
  EXPECT_LT(rgba[centre + 0], 30);
  EXPECT_GT(rgba[corner + 0], 200) << "the picture's own background";
  EXPECT_LT(At(5, 5).r, 20) << "the main view keeps its black background";
}

TEST_F(RendererTest, AKeptPictureDrawnAgainStillHidesWhatIsBehind) {
  // A picture gives its depth back once drawn; a second drawing into it gets a fresh one, so the
  // near box still covers the far one, which is drawn after it.
  MakeShape("Near", ShapeKind::Box, {1, 1, 1}, {0, 0, 0}, Color::Blue(), "Unlit");
  MakeShape("Far", ShapeKind::Box, {2, 2, 0.2f}, {0, 0, 2}, Color::Red(), "Unlit");
  auto& shot = MakeCamera({0, 0, -3});
  shot.gameObject().SetTag("Untagged");
  shot.SetEnabled(false);
  auto& renderer = runtime->window().renderer();
  for (int drawing = 0; drawing < 2; ++drawing) {
    renderer.RenderPicture(world, shot, "Card", 64, 48);
    auto rgba = renderer.textures().ReadTarget("Card");
    ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
    size_t centre = (24 * 64 + 32) * 4;
    EXPECT_GT(rgba[centre + 2], 200) << "drawing " << drawing;
    EXPECT_LT(rgba[centre + 0], 30) << "drawing " << drawing;
  }
}

TEST_F(RendererTest, PicturesAskedForEveryFrameStayAndTheOthersAreGivenBack) {
  auto& textures = runtime->window().renderer().textures();
  textures.idleFramesKept = 2;
  engine::SceneObject& canvasObject = Make("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  engine::SceneObject& icon = Make("Icon", &canvasObject);
  icon.AddComponent<engine::RectTransform>().sizeDelta = {64, 64};
  icon.AddComponent<engine::Image>().sprite = "icons/Settings.png";
  auto& preview = MakeCamera({0, 0, -3});
  preview.gameObject().SetTag("Untagged");
  preview.targetTexture = "PartPreview";
  preview.targetSize = {64, 48};
  Frame();
  const GLuint shown = textures.Find("icons/Settings.png").id, unshown = textures.Find("icons/Engine.png").id;
  ASSERT_NE(shown, 0u);
  ASSERT_NE(unshown, 0u);
  runtime->window().renderer().RenderPicture(world, *camera, "Card", 64, 48);

  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FALSE(glIsTexture(unshown)) << "a content picture no widget showed";
  EXPECT_EQ(textures.FindTarget("Card"), nullptr) << "a kept picture no widget showed";
  EXPECT_TRUE(glIsTexture(shown)) << "the widget's picture";
  EXPECT_EQ(textures.Find("icons/Settings.png").id, shown);
  EXPECT_NE(textures.FindTarget("PartPreview"), nullptr) << "the target of a camera that draws";
  EXPECT_NE(textures.Find("icons/Engine.png").id, 0u) << "read again when asked for";
}

TEST_F(RendererTest, DrawsWidgetsAndWritesScreenshots) {
  engine::SceneObject& canvasObject = Make("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  engine::SceneObject& panel = Make("Panel", &canvasObject);
  auto& rt = panel.AddComponent<engine::RectTransform>();
  rt.anchoredPosition = {0, 0};
  rt.sizeDelta = {400, 200};
  auto& img = panel.AddComponent<engine::Image>();
  img.color = Color::FromHex("#FF8A1F");
  img.cornerRadius = 14;
  engine::SceneObject& label = Make("Label", &panel);
  label.AddComponent<engine::RectTransform>().Stretch();
  auto& text = label.AddComponent<engine::Text>();
  text.text = "Ремонт";
  text.fontSize = 48;
  text.alignment = engine::TextAnchor::MiddleCenter;
  text.color = Color::Black();
  Frame();

  Pixel fill = At(640 - 180, 360 + 80);
  EXPECT_NEAR(fill.r, 255, 3);
  EXPECT_NEAR(fill.g, 138, 3);
  EXPECT_NEAR(fill.b, 31, 3);
  Pixel corner = At(640 - 199, 360 + 99);
  EXPECT_LT(corner.r, 60) << "the corner is rounded off";
  int dark = 0;
  for (int x = 560; x < 720; x += 2)
    if (At(static_cast<float>(x), 360).r < 60) ++dark;
  EXPECT_GT(dark, 5) << "the Cyrillic label is drawn in the middle of the panel";

  SavedShot shot = SaveScreenshot(3);
  ASSERT_FALSE(shot.pixels.empty());
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  // Top-left origin in the file: the panel's fill at the same spot.
  size_t i = (static_cast<size_t>(720 - 1 - (360 + 80)) * 1280 + (640 - 180)) * 3;
  EXPECT_NEAR(shot.pixels[i], 255, 3);
}

TEST_F(RendererTest, AFrameReadAfterItWasShownHasTheWidgetsOverTheSceneAndFollowsTheNextFrame) {
  // The window is drawn straight into and swapped, so a read draws the frame again: the box
  // behind, the panel over its middle, and after the box turns green, the green frame.
  auto& box = MakeShape("Box", ShapeKind::Box, {2, 2, 2}, {0, 0, 0}, Color::Red(), "Unlit");
  engine::SceneObject& canvasObject = Make("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::RectTransform>();
  engine::SceneObject& panel = Make("Panel", &canvasObject);
  panel.AddComponent<engine::RectTransform>().sizeDelta = {40, 40};
  panel.AddComponent<engine::Image>().color = Color::Blue();
  Frame();
  Vector2 middle = Screen({0, 0, 0}), besidePanel = middle + Vector2{60, 0};
  EXPECT_GT(At(middle).b, 200) << "the panel over the box";
  EXPECT_LT(At(middle).r, 30);
  EXPECT_GT(At(besidePanel).r, 200) << "the box around the panel";

  box.GetComponent<engine::MeshRenderer>()->materials[0].SetMainColor(Color::Green());
  Frame();
  EXPECT_GT(At(besidePanel).g, 200) << "the frame after the change, not the one read before it";
  EXPECT_LT(At(besidePanel).r, 30);

  SavedShot shot = SaveScreenshot(4);
  ASSERT_FALSE(shot.pixels.empty());
  const std::vector<unsigned char>& frame = runtime->window().ReadFrame();
  ASSERT_EQ(frame.size(), static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height) * 4);
  EXPECT_TRUE(frame == shot.pixels) << "the screenshot is the frame read";
}

}  // namespace
}  // namespace wrenchly::testing
