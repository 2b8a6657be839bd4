#pragma once
// The physics world (Bullet): moves rigid bodies on the fixed steps and answers ray casts.
// Colliders (convex hulls of meshes, boxes) under a Rigidbody make up that body; colliders with
// no body above them are static and follow their object wherever game code puts it, so a ray
// cast always sees parts where they are drawn.
#include <limits>
#include <memory>
#include <optional>

#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace engine {

struct RaycastHit {
  SceneObject* object = nullptr;  // the collider's object
  Component* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

class PhysicsWorld : public Component {
  WRENCHLY_COMPONENT(PhysicsWorld)
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  Vector3 gravity{0, -9.81f, 0};
  void Fields(FieldList& f) override { f("gravity", gravity); }

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world's physics, made on first use (one per world); it steps on every fixed step.
  static PhysicsWorld& Install(World& world);
  static PhysicsWorld* Current(const World& world);

  // The nearest collider on the ray within `maxDistance` on a layer of `layerMask`.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    int32_t layerMask = kDefaultRaycastLayers);
  // The ray from a camera through a screen point (pixels, origin bottom left) on the screen
  // size the input reports. Layer 2 ("ignore ray casts") is never hit, whatever the mask says.
  std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, Vector2 screenPoint,
                                              int32_t layerMask = kDefaultRaycastLayers,
                                              float maxDistance = std::numeric_limits<float>::infinity());

  // One step of `seconds`: picks up scene changes, applies forces, moves the bodies.
  void Simulate(float seconds);
  size_t BodyCount() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  EventToken stepToken_;
};

}  // namespace engine
