// Rigid bodies on the fixed steps: gravity and resting contact, kinematic bodies, frozen axes,
// forces and impulses, game code moving a body.
#include "tests/physics/physics_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Vector3;

TEST_F(PhysicsTest, ABodyFallsAndComesToRestOnTheFloor) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  engine::SceneObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  auto& rb = crate.AddComponent<engine::Rigidbody>();
  rb.mass = 10;
  StepSeconds(0.3f);
  EXPECT_LT(crate.transform().position().y, 3 - 0.3f) << "it falls";
  EXPECT_LT(rb.velocity.y, -1);
  StepSeconds(3);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "and rests on the floor's top";
  EXPECT_LT(rb.velocity.Magnitude(), 0.05f);
}

TEST_F(PhysicsTest, KinematicAndFrozenBodiesStayWhereTheyAre) {
  auto& held = Box("Held", {0, 2, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  held.isKinematic = true;
  auto& frozen = Box("Frozen", {3, 2, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  frozen.constraints = engine::FreezePositionY | engine::FreezeRotation;
  frozen.velocity = {1, 0, 0};
  StepSeconds(1);
  EXPECT_NEAR(held.transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(frozen.transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(frozen.transform().position().x, 4, 0.05f) << "free axes still move";

  // Game code moving a kinematic body is followed, and so is a teleported dynamic one.
  held.transform().SetPosition({0, 5, 0});
  frozen.transform().SetPosition({-3, 2, 0});
  Step();
  EXPECT_NEAR(held.transform().position().y, 5, 1e-4f);
  EXPECT_NEAR(frozen.transform().position().x, -3, 0.05f);
}

// A body at rest has no transform changing between steps: what game code sets as plain fields
// (velocity, gravity, kinematic, the floor's box) must reach it all the same.
TEST_F(PhysicsTest, FieldsChangedOnABodyAtRestTakeEffect) {
  auto& floor = *Box("Floor", {0, -0.5f, 0}, {20, 1, 20}).GetComponent<engine::BoxCollider>();
  engine::SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  auto& rb = crate.AddComponent<engine::Rigidbody>();
  StepSeconds(1);
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "at rest on the floor";

  rb.useGravity = false;
  rb.velocity = {0, 1, 0};
  StepSeconds(0.5f);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.1f) << "without gravity it keeps rising";
  rb.useGravity = true;
  rb.velocity = {};
  StepSeconds(2);
  ASSERT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "back on the floor";
  floor.size = {20, 3, 20};
  StepSeconds(1);
  EXPECT_GT(crate.transform().position().y, 1.2f) << "a taller floor box pushes it up";
  rb.isKinematic = true;
  floor.size = {20, 1, 20};
  StepSeconds(1);
  EXPECT_GT(crate.transform().position().y, 1.2f) << "a kinematic body stays where it was";
}

// A body at rest long enough is put to sleep and costs the steps nothing (its transform is left
// alone), yet wakes for whatever moves it: game code, or the floor it lies on going away.
TEST_F(PhysicsTest, ASleepingBodyWakesForWhatMovesIt) {
  struct Case {
    const char* change;
    void (*apply)(engine::Rigidbody& crate, engine::SceneObject& floor);
    bool (*moved)(Vector3 position);
  };
  const Case cases[] = {
      {"an impulse up", [](engine::Rigidbody& rb, engine::SceneObject&) { rb.AddForce({0, 40, 0}, engine::ForceMode::Impulse); },
       [](Vector3 p) { return p.y > 0.8f; }},
      {"a push sideways", [](engine::Rigidbody& rb, engine::SceneObject&) { rb.velocity = {2, 0, 0}; },
       [](Vector3 p) { return p.x > 0.3f; }},
      {"lifted and let go", [](engine::Rigidbody& rb, engine::SceneObject&) { rb.transform().SetPosition({0, 3, 0}); },
       [](Vector3 p) { return p.y > 1.5f && p.y < 2.9f; }},
      {"its floor taken away", [](engine::Rigidbody&, engine::SceneObject& floor) { floor.SetActive(false); },
       [](Vector3 p) { return p.y < 0.2f; }},
  };
  for (const Case& c : cases) {
    engine::SceneObject& floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    engine::SceneObject& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto& rb = crate.AddComponent<engine::Rigidbody>();
    rb.mass = 10;
    StepSeconds(4);
    const uint64_t restingSince = crate.transform().LastChangeInChain();
    StepSeconds(0.5f);
    EXPECT_EQ(crate.transform().LastChangeInChain(), restingSince) << c.change << ": asleep, it is left where it lies";
    c.apply(rb, floor);
    StepSeconds(0.3f);
    EXPECT_TRUE(c.moved(crate.transform().position())) << c.change << ": " << crate.transform().position().y;
    world.DestroyImmediate(crate);
    world.DestroyImmediate(floor);
    Step();
  }
}

TEST_F(PhysicsTest, ForcesImpulsesAndTorquesChangeTheMotion) {
  physics.gravity = {};
  auto& a = Box("A", {0, 0, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  a.mass = 2;
  a.angularDrag = 0;
  a.AddForce({4, 0, 0}, engine::ForceMode::Impulse);
  auto& b = Box("B", {5, 0, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  b.mass = 2;
  b.AddForce({0, 0, 3}, engine::ForceMode::VelocityChange);
  auto& c = Box("C", {10, 0, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  c.transform().SetEulerAngles({0, 90, 0});
  c.AddRelativeForce({0, 0, 1}, engine::ForceMode::VelocityChange);  // the body's forward is world +X
  auto& d = Box("D", {15, 0, 0}, {1, 1, 1}).AddComponent<engine::Rigidbody>();
  d.AddForceAtPosition({0, 0, 10}, {15.5f, 0, 0}, engine::ForceMode::Impulse);
  StepSeconds(0.02f);  // one fixed step
  EXPECT_NEAR(a.velocity.x, 2, 0.01f) << "impulse / mass";
  EXPECT_NEAR(b.velocity.z, 3, 0.01f);
  EXPECT_NEAR(c.velocity.x, 1, 0.01f);
  EXPECT_NEAR(c.velocity.z, 0, 0.01f);
  EXPECT_NEAR(d.velocity.z, 10, 0.05f);
  EXPECT_GT(std::fabs(d.angularVelocity.y), 1) << "off the centre it also turns the body";
  EXPECT_TRUE(a.PendingForces().empty());

  // Velocity set by game code takes effect.
  a.velocity = {0, 7, 0};
  StepSeconds(0.02f);
  EXPECT_NEAR(a.velocity.y, 7, 0.01f);
}

TEST_F(PhysicsTest, RemovedCollidersAndDestroyedBodiesLeaveTheWorld) {
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
  auto& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  crate.AddComponent<engine::Rigidbody>();
  Step(2);
  EXPECT_EQ(physics.BodyCount(), 2u);
  world.Destroy(crate);
  Step(2);
  EXPECT_EQ(physics.BodyCount(), 1u);
  world.Find("Floor")->SetActive(false);
  Step(2);
  EXPECT_EQ(physics.BodyCount(), 0u);
}

}  // namespace
}  // namespace wrenchly::testing
