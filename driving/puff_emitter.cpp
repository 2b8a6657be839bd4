/*
 * Makes, moves and retires small scene objects that stand for smoke puffs or oil drops. Update
 * first runs the countdown to the emitter's own removal, then emits what the rate owes, then ages
 * what is there. Puffs leave at the end of their lifetime, while drops stay until Clear, which
 * OnDestroy also calls because the objects are not tied to the emitter's own.
 */
#include "driving/puff_emitter.h"

#include <algorithm>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace wrenchly {

void PuffEmitter::Fields(engine::FieldList& f) {
  f("color", color);
  f("rate", rate);
  f("lifetime", lifetime);
  f("startSize", startSize);
  f("endSize", endSize);
  f("drift", drift);
  f("drops", drops);
  f("maxPuffs", maxPuffs);
}

void PuffEmitter::Emit() {
  // At the limit a drop emitter makes no more, so old stains stay; a smoke emitter gives up its
  // oldest puff, which is at the front because new ones go to the back.
  if (static_cast<int>(puffs_.size()) >= maxPuffs) {
    if (drops) return;
    if (auto* o = puffs_.front().object.Get()) world().Destroy(*o);
    puffs_.erase(puffs_.begin());
  }
  engine::SceneObject& o = world().CreateObject(drops ? "OilDrop" : "Puff");
  o.SetLayer(2);
  engine::MeshShape shape;
  shape.kind = drops ? engine::ShapeKind::Cylinder : engine::ShapeKind::Sphere;
  shape.segments = 8;
  if (drops) shape.size = {1, 0.02f, 1};
  o.AddComponent<engine::MeshFilter>().SetShapes({shape});
  auto& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.castShadows = false;
  renderer.materials[0].name = "Puff";
  renderer.materials[0].shader = drops ? "Standard" : "Transparent";
  renderer.materials[0].SetMainColor(color);
  o.transform().SetPositionAndRotation(transform().position(), engine::Quaternion::Identity());
  o.transform().SetLocalScale(engine::Vector3::One() * startSize);
  puffs_.push_back({&o, 0, drift});
}

void PuffEmitter::Update() {
  const float dt = world().time().deltaTime;
  // A negative value means no countdown is running.
  if (dieIn_ >= 0 && (dieIn_ -= dt) <= 0) {
    world().Destroy(gameObject());
    return;
  }
  if (playing_ && rate > 0) {
    // Fractions of a puff carry over between frames: at rate 8 and 0.05 s a frame adds 0.4, so the
    // third frame reaches 1.2, emits one and keeps 0.2.
    owed_ += rate * dt;
    for (; owed_ >= 1; owed_ -= 1) Emit();
  }
  for (Puff& p : puffs_) {
    p.age += dt;
    engine::SceneObject* o = p.object.Get();
    if (!o) continue;
    if (drops) {
      // A drop falls to the ground and spreads into a small stain.
      engine::Vector3 at = o->transform().position();
      if (at.y > 0.012f) o->transform().SetPosition({at.x, std::max(0.012f, at.y - 3 * dt), at.z});
      o->transform().SetLocalScale({endSize, 1, endSize});
      continue;
    }
    // Runs from 0 at birth to 1 at the end of life, driving both growth and fading; the floor
    // avoids dividing by a zero lifetime.
    float t = std::min(1.0f, p.age / std::max(0.01f, lifetime));
    o->transform().SetPosition(o->transform().position() + p.velocity * dt);
    o->transform().SetLocalScale(engine::Vector3::One() * (startSize + (endSize - startSize) * t));
    if (auto* r = o->GetComponent<engine::MeshRenderer>()) {
      engine::Color c = color;
      c.a = color.a * (1 - t);
      r->materials[0].SetMainColor(c);
    }
  }
  if (drops) return;
  auto gone = std::remove_if(puffs_.begin(), puffs_.end(), [&](const Puff& p) {
    if (p.age < lifetime) return false;
    if (auto* o = p.object.Get()) world().Destroy(*o);
    return true;
  });
  puffs_.erase(gone, puffs_.end());
}

void PuffEmitter::Clear() {
  for (Puff& p : puffs_)
    if (auto* o = p.object.Get()) world().Destroy(*o);
  puffs_.clear();
  owed_ = 0;
}

void PuffEmitter::OnDestroy() { Clear(); }

}  // namespace wrenchly
