// The workshop room as the game loads it: built without a content error, lit, with the lift
// and the tools on the wall, and drawn as a lit room rather than a black frame.
#include "app/session.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/render/render_fixture.h"

namespace wrenchly::testing {
namespace {

TEST(WorkshopRoom, LoadsFromContentWithoutErrors) {
  engine::LogCapture log;
  engine::World world;
  engine::RegisterRenderTypes();
  LoadWorkshopRoom(world);
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  for (const char* path : {"WorkshopRoom/Lift/PostLeft", "WorkshopRoom/Lift/PostRight", "WorkshopRoom/Pegboard",
                           "WorkshopRoom/Tools/Hammer", "WorkshopRoom/Building/Floor"})
    EXPECT_NE(world.Find(path), nullptr) << path;
  EXPECT_GE(world.FindAllOf<engine::Light>().size(), 4u);
  EXPECT_EQ(engine::Camera::Main(world), nullptr) << "the room is scenery: the workshop brings the game's camera";
  EXPECT_GT(world.FindAllOf<engine::MeshRenderer>().size(), 25u);
}

class WorkshopRoomDrawn : public RenderTest {};

TEST_F(WorkshopRoomDrawn, ShowsALitRoom) {
  LoadWorkshopRoom(world);
  // Where the player stands: in front of the lift, looking at it.
  MakeCamera({0, 2.3f, -5.6f}, {14, 0, 0}).fieldOfView = 52;
  Frame();
  // Mean brightness: a lit room, neither black nor blown out.
  auto rgba = runtime->window().ReadFrame();
  double sum = 0;
  for (size_t i = 0; i < rgba.size(); i += 4) sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
  double mean = sum / static_cast<double>(rgba.size() / 4);
  EXPECT_GT(mean, 45);
  EXPECT_LT(mean, 200);
  // The lift's posts stand left and right of the middle, in their paint.
  auto* cam = engine::Camera::Main(world);
  auto post = cam->WorldToScreenPoint({-1.98f, 1.6f, -0.18f}, 1280, 720);
  ASSERT_TRUE(post.has_value());
  Pixel p = At(*post);
  EXPECT_GT(p.r, p.b + 40) << "orange lift paint";
}

}  // namespace
}  // namespace wrenchly::testing
