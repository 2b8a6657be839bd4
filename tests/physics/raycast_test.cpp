// Ray casts as touch selection uses them: from the camera through a screen point, onto convex
// colliders made from meshes, with layer 2 never hit and parts found where game code put them.
#include "tests/physics/physics_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::ShapeKind;
using engine::Vector2;
using engine::Vector3;

// Sets one camera at height 1.5, six units back along z and tilted 10 degrees about x, so a test
// can name a world point and cast through the pixel it projects to.
class RaycastTest : public PhysicsTest {
 protected:
  RaycastTest() {
    engine::SceneObject& o = Make("Camera");
    o.transform().SetPositionAndRotation({0, 1.5f, -6}, engine::Quaternion::Euler(10, 0, 0));
    camera = &o.AddComponent<engine::Camera>();
  }
  // The result is dereferenced directly, so p must be a point the camera can project. The casts
  // pass no screen size of their own, so they have to agree with the 1280 by 720 used here.
  Vector2 ScreenOf(Vector3 p) { return *camera->WorldToScreenPoint(p, 1280, 720); }
  engine::Camera* camera;
};

TEST_F(RaycastTest, HitsTheConvexMeshUnderAScreenPoint) {
  auto& wheel = MeshPart("Wheel", ShapeKind::Cylinder, {0.6f, 0.2f, 0.6f}, {1, 0.3f, 0});
  // A cylinder's axis is its own y; the quarter turn about z lays it along x, so the round tread
  // faces the camera.
  wheel.transform().SetEulerAngles({0, 0, 90});
  MeshPart("Block", ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {-1, 0.5f, 0});
  auto hit = physics.RaycastFromCamera(*camera, ScreenOf({1, 0.3f, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &wheel);
  // The ray aims at the axle and drops 1.2 over 6 units of z, so it meets the 0.3 radius near z =
  // -0.294, inside the tolerance.
  EXPECT_NEAR(hit->point.z, -0.3f, 0.03f) << "on the tread towards the camera";
  EXPECT_EQ(dynamic_cast<engine::MeshCollider*>(hit->collider), wheel.GetComponent<engine::MeshCollider>());
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, ScreenOf({0, 0.3f, 0})).has_value()) << "between the parts";
}

TEST_F(RaycastTest, LayerTwoIsNeverHitAndTheMaskChoosesLayers) {
  // The shield stands one unit nearer the camera. On its way to (0, 0.5, 0) the ray crosses z = -1
  // at about y = 0.67, within the shield's -0.5 to 1.5, so the shield is the nearest hit until its
  // layer changes.
  auto& shield = MeshPart("Shield", ShapeKind::Box, {2, 2, 0.1f}, {0, 0.5f, -1});
  auto& part = MeshPart("Part", ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {0, 0.5f, 0});
  part.SetLayer(10);
  Vector2 p = ScreenOf({0, 0.5f, 0});
  EXPECT_EQ(physics.RaycastFromCamera(*camera, p)->object, &shield);
  shield.SetLayer(engine::PhysicsWorld::kIgnoreRaycastLayer);
  EXPECT_EQ(physics.RaycastFromCamera(*camera, p)->object, &part) << "the same frame: layers are read each cast";
  EXPECT_EQ(physics.RaycastFromCamera(*camera, p, -1)->object, &part) << "even an all-layers mask skips layer 2";
  // This mask removes only layer 10, the part's. The shield's bit for layer 2 is still set, yet it
  // stays skipped, so nothing is left to hit.
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, p, ~(1 << 10)).has_value());
  EXPECT_EQ(physics.RaycastFromCamera(*camera, p, 1 << 10)->object, &part);
}

TEST_F(RaycastTest, FindsPartsWhereGameCodeMovedThem) {
  auto& hood = MeshPart("Hood", ShapeKind::Box, {1, 0.05f, 1}, {0, 1, 0});
  // The step lets the world take in the hood lying flat, so the later cast has to notice a move
  // and not just a new collider.
  Step();
  Vector2 opened = ScreenOf({0, 1.6f, 0.3f});
  // The ray climbs from 1.5 to 1.6 and passes over the flat hood, whose top is at 1.025.
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, opened).has_value());
  // Opened by an animation in the same frame as the touch.
  hood.transform().SetPositionAndRotation({0, 1.6f, 0.3f}, engine::Quaternion::Euler(-70, 0, 0));
  auto hit = physics.RaycastFromCamera(*camera, opened);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &hood);
  hood.SetActive(false);
  Step();
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, opened).has_value()) << "hidden parts are not hit";
}

TEST_F(RaycastTest, CollidersUnderABodyReportTheirOwnObject) {
  engine::SceneObject& car = Make("Car");
  // The car has no collider of its own. A hit must name the child that was touched as its object
  // and the parent's body as its rigidbody.
  car.AddComponent<engine::Rigidbody>().isKinematic = true;
  auto& door = MeshPart("Door", ShapeKind::Box, {0.1f, 1, 1}, {1, 0.5f, 0}, &car);
  MeshPart("Roof", ShapeKind::Box, {1.5f, 0.1f, 1.5f}, {0, 1.4f, 0}, &car);
  auto hit = physics.RaycastFromCamera(*camera, ScreenOf({1, 0.5f, 0}));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &door);
  EXPECT_EQ(hit->rigidbody, car.GetComponent<engine::Rigidbody>());
}

// The physics world looks through the scene only when something comes or goes; every other
// change made between steps still has to reach the collider a touch finds.
TEST_F(RaycastTest, ChangesMadeBetweenStepsReachTheColliders) {
  struct Case {
    const char* change;
    void (*apply)(engine::SceneObject& part, engine::SceneObject& holder);
    bool hit;  // at (0, 1.5, 0) afterwards
  };
  const Case cases[] = {
      {"a box grown", [](engine::SceneObject& p, engine::SceneObject&) { p.GetComponent<engine::BoxCollider>()->size = {0.4f, 3.0f, 0.4f}; }, true},
      {"its holder moved", [](engine::SceneObject&, engine::SceneObject& h) { h.transform().SetPosition({0, 1.3f, 0}); }, true},
      {"its holder scaled", [](engine::SceneObject&, engine::SceneObject& h) { h.transform().SetLocalScale({1, 6, 1}); }, true},
      {"moved under another holder",
       [](engine::SceneObject& p, engine::SceneObject& h) {
         engine::SceneObject& other = h.world().CreateObject("Other");
         other.transform().SetPosition({0, 1.3f, 0});
         p.transform().SetParent(&other.transform(), false);
       },
       true},
      {"the collider disabled", [](engine::SceneObject& p, engine::SceneObject&) { p.GetComponent<engine::BoxCollider>()->SetEnabled(false); }, false},
      {"set on layer 2", [](engine::SceneObject& p, engine::SceneObject&) { p.SetLayer(engine::PhysicsWorld::kIgnoreRaycastLayer); }, false},
  };
  for (const Case& c : cases) {
    engine::SceneObject& holder = Make(std::string("Holder ") + c.change);
    engine::SceneObject& part = Box("Part", {0, 0.2f, 0}, {0.4f, 0.4f, 0.4f});
    part.transform().SetParent(&holder.transform());
    Step();
    Vector2 above = ScreenOf({0, 1.5f, 0});
    EXPECT_FALSE(physics.RaycastFromCamera(*camera, above).has_value()) << c.change;
    c.apply(part, holder);
    // A touch in the same frame sees the change as far as it goes, and must not swallow it.
    (void)physics.RaycastFromCamera(*camera, above);
    Step();
    auto hit = physics.RaycastFromCamera(*camera, above);
    EXPECT_EQ(hit.has_value() && hit->object == &part, c.hit) << c.change;
    // The part may have moved to another holder; its handle is taken while it surely lives.
    const engine::Handle partHandle = part.GetHandle();
    world.DestroyImmediate(holder);
    if (engine::Object::Alive(partHandle)) world.DestroyImmediate(part);
    Step();
  }
}

// Several casts in one frame (the touch, the widgets, a wheel's ray) each see the scene as it is
// at that moment: a part made, hidden or destroyed since the last cast included.
TEST_F(RaycastTest, CastsInOneFrameSeePartsMadeHiddenOrDestroyedSinceTheLast) {
  Step();
  Vector2 at = ScreenOf({0, 0.5f, 0});
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, at).has_value());
  auto& part = MeshPart("Part", ShapeKind::Box, {0.5f, 0.5f, 0.5f}, {0, 0.5f, 0});
  auto hit = physics.RaycastFromCamera(*camera, at);
  EXPECT_TRUE(hit.has_value() && hit->object == &part) << "made this frame";
  part.SetActive(false);
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, at).has_value()) << "hidden";
  part.SetActive(true);
  auto& cover = MeshPart("Cover", ShapeKind::Box, {1, 1, 0.1f}, {0, 0.5f, -1});
  hit = physics.RaycastFromCamera(*camera, at);
  EXPECT_TRUE(hit.has_value() && hit->object == &cover) << "in front";
  world.DestroyImmediate(cover);
  hit = physics.RaycastFromCamera(*camera, at);
  EXPECT_TRUE(hit.has_value() && hit->object == &part) << "the cover destroyed at once";
  world.DestroyImmediate(part);
  EXPECT_FALSE(physics.RaycastFromCamera(*camera, at).has_value());
  Step();
  EXPECT_EQ(physics.BodyCount(), 0u);
}

}  // namespace
}  // namespace wrenchly::testing
