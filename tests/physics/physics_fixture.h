/*
 * Gives physics tests a world with physics already installed and helpers that place colliders in
 * it. The helpers add no Rigidbody, so a test adds one itself where it wants a body that moves or
 * carries child colliders.
 */
#pragma once
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_filter.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {

class PhysicsTest : public WorldTest {
 protected:
  // The world comes from the base fixture, which is built before this initialiser runs.
  PhysicsTest() : physics(engine::PhysicsWorld::Install(world)) {}
  engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size) {
    engine::SceneObject& o = Make(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
  }
  // A part-like object: a mesh and a convex collider made from it.
  engine::SceneObject& MeshPart(const std::string& name, engine::ShapeKind kind, engine::Vector3 size,
                                engine::Vector3 position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = Make(name, parent);
    o.transform().SetPosition(position);
    engine::MeshShape s;
    s.kind = kind;
    s.size = size;
    o.AddComponent<engine::MeshFilter>().SetShapes({s});
    o.AddComponent<engine::MeshCollider>();
    return o;
  }
  engine::PhysicsWorld& physics;
};

}  // namespace wrenchly::testing
