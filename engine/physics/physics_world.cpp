#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <unordered_map>

#include "engine/render/mesh_filter.h"

namespace engine {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) {
  return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()), static_cast<float>(q.w())};
}
btTransform Pose(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// The physics types are looked up among every component of every object each step: by their
// exact type, which costs a pointer comparison where a dynamic_cast compares type names.
template <class T>
T* As(Component* c) {
  return &c->Type() == &ComponentType::Of<T>() ? static_cast<T*>(c) : nullptr;
}

template <class T>
T* Find(const SceneObject& o) {
  for (auto& c : o.Components())
    if (T* t = As<T>(c.get()); t && !t->destroyQueued()) return t;
  return nullptr;
}

bool LayerInMask(int layer, int32_t mask) {
  return layer != PhysicsWorld::kIgnoreRaycastLayer && ((static_cast<uint32_t>(mask) >> layer) & 1u);
}

// A collider's world size: the object's scale applies to the collider's own measures.
Vector3 AbsScale(const Transform& t) {
  Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

// One collision object: a rigid body with every collider under it, or one static collider.
// It points at its components directly: entries are gathered again whenever the world's
// structure changes (anything made, destroyed, shown, hidden or moved to another parent), and
// every use of an entry comes after a sync, so what it points at is alive.
struct PhysicsEntry {
  Rigidbody* body = nullptr;
  std::vector<Component*> colliders;  // by child index of the compound shape
  std::vector<int> layers;                // the collider objects' layers, same order
  std::vector<size_t> shapeKeys;          // the colliders' shape keys, same order
  std::vector<char> boxes;                // whether each collider is a box, whose measures are plain fields
  bool anyBox = false;
  std::unique_ptr<btCompoundShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  std::unique_ptr<btCollisionObject> object;
  size_t signature = 0;
  uint64_t poseStamp = 0;  // the latest change of the body's or a collider's transform, when synced
  bool seen = false;
  bool awake = false;  // Bullet moved the body on the last step: what it did is still to be read back
  Vector3 lastPosition, lastVelocity, lastAngular;
  Quaternion lastRotation;
  bool kinematic = false;
  float mass = 0;
  int32_t constraints = 0;
  // The body's settings as last given to Bullet: each sync passes on only what changed.
  struct Settings {
    int32_t constraints;
    float drag, angularDrag;
    bool useGravity;
    Vector3 gravity;
    bool operator==(const Settings& o) const {
      return constraints == o.constraints && drag == o.drag && angularDrag == o.angularDrag && useGravity == o.useGravity &&
             gravity == o.gravity;
    }
  };
  std::optional<Settings> applied;
  bool isBody = false;  // the object was made as a rigid body (its Rigidbody may have gone since)
  // Known without looking the Rigidbody up: every step asks it for every entry.
  btRigidBody* rigid() const { return isBody ? static_cast<btRigidBody*>(object.get()) : nullptr; }
};

// Bullet's default pools hold 4096 contact manifolds and collision algorithms, megabytes
// cleared at start that a workshop never fills; past the pool Bullet allocates as needed.
static btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  std::unordered_map<Handle, std::unique_ptr<PhysicsEntry>, HandleHash> entries;
  // The same entries split for the per-step walks: bodies have fields and forces to bring over
  // every step; a static collider only when a transform changed, or a box's measures.
  std::vector<PhysicsEntry*> bodies;
  struct StaticWatch {
    const Transform* transform;
    PhysicsEntry* entry;
  };
  std::vector<StaticWatch> statics;
  std::vector<PhysicsEntry*> staticBoxes;
  long syncedFrame = -1;
  uint64_t gatheredStructure = ~0ull;  // the world's structure count when the scene was last looked through
  uint64_t syncedChanges = 0;  // the scene's change count when the poses were last brought over
  uint64_t staticsSynced = ~0ull;  // the scene's change count when the static colliders were last checked

  Impl() {
    // Static colliders have their bounds refreshed when game code moves them (SyncPose); the
    // step only refreshes the moving bodies'.
    dynamics.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    for (auto& [key, e] : entries) Remove(*e, false);
  }

  void Remove(PhysicsEntry& e, bool wakeNeighbours = true) {
    if (auto* rb = e.rigid()) {
      dynamics.removeRigidBody(rb);
    } else if (e.object) {
      if (wakeNeighbours) WakeBodiesTouching(*e.object);
      RemoveStatic(*e.object);
    }
  }

  // Static colliders live in the broadphase alone, not in Bullet's list of collision objects:
  // every step walks that list several times over (bounds, islands, kinematic state) and a
  // static collider has nothing to do in any of those walks. Contacts and ray casts find it
  // through the broadphase all the same, so a room full of loose parts costs the step nothing.
  void AddStatic(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    o.setBroadphaseHandle(broadphase.createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o, btBroadphaseProxy::StaticFilter,
                                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter, &dispatcher));
  }

  void RemoveStatic(btCollisionObject& o) {
    btBroadphaseProxy* proxy = o.getBroadphaseHandle();
    if (!proxy) return;
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    broadphase.destroyProxy(proxy, &dispatcher);
    o.setBroadphaseHandle(nullptr);
  }

  // Bullet leaves a sleeping body where it lies when the static collider under it moves or goes
  // (a part set on the floor the game then takes away would hang in the air): the bodies whose
  // bounds touch the collider's are woken before and after it changes.
  void WakeBodiesTouching(const btCollisionObject& o) {
    if (dynamics.getNonStaticRigidBodies().size() == 0 || !o.getBroadphaseHandle()) return;
    struct Waker : btBroadphaseAabbCallback {
      bool process(const btBroadphaseProxy* proxy) override {
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (other && !other->isStaticOrKinematicObject() && !other->isActive()) other->activate(true);
        return true;
      }
    } waker;
    btVector3 lo, hi;
    broadphase.getAabb(const_cast<btBroadphaseProxy*>(o.getBroadphaseHandle()), lo, hi);
    const btVector3 touch(0.02f, 0.02f, 0.02f);
    broadphase.aabbTest(lo - touch, hi + touch, waker);
  }

  struct Gathered {
    Rigidbody* body = nullptr;
    std::vector<Component*> colliders;
  };

  // Every shown collider, grouped by the body it belongs to (or alone when static).
  std::unordered_map<Handle, Gathered, HandleHash> Gather(const World& world) {
    std::unordered_map<Handle, Gathered, HandleHash> groups;
    groups.reserve(entries.size() + 16);
    world.VisitAll(false, [&](const SceneObject& o) {
      Rigidbody* rb = Find<Rigidbody>(o);
      if (rb) groups[rb->GetHandle()].body = rb;
      Rigidbody* owner = rb;
      bool ownerLooked = rb != nullptr;
      for (auto& c : o.Components()) {
        Component* col = c.get();
        bool isCollider = As<MeshCollider>(col) || As<BoxCollider>(col);
        if (!isCollider || !col->enabled()) continue;
        if (!ownerLooked) {
          for (const Transform* t = o.transform().parent(); t && !owner; t = t->parent()) owner = Find<Rigidbody>(t->gameObject());
          ownerLooked = true;
        }
        auto& g = groups[owner ? owner->GetHandle() : col->GetHandle()];
        g.body = owner;
        g.colliders.push_back(col);
      }
      return true;
    });
    return groups;
  }

  // What a collider's own shape depends on besides its scale: a box's measures, a mesh's version.
  static size_t BoxKey(const BoxCollider& box) {
    return std::hash<float>{}(box.size.x + box.size.y * 3 + box.size.z * 7 + box.center.x * 11 + box.center.y * 13 + box.center.z * 17);
  }
  static size_t ShapeKey(Component* c) {
    if (auto* box = As<BoxCollider>(c)) return BoxKey(*box);
    if (auto* filter = Find<MeshFilter>(c->gameObject())) return std::hash<uint64_t>{}(filter->GetMesh().version);
    return 0;
  }

  static size_t Signature(const Gathered& g) {
    size_t h = g.body ? 1 : 0;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (Component* c : g.colliders) {
      mix(std::hash<uint64_t>{}(c->GetHandle().Packed()));
      Vector3 s = AbsScale(c->transform());
      mix(std::hash<float>{}(s.x) ^ std::hash<float>{}(s.y * 3) ^ std::hash<float>{}(s.z * 7));
      mix(ShapeKey(c));
    }
    return h;
  }

  static uint64_t PoseStamp(const PhysicsEntry& e) {
    uint64_t latest = e.body ? e.body->transform().LastChangeInChain() : 0;
    for (const Component* c : e.colliders) latest = std::max(latest, c->transform().LastChangeInChain());
    return latest;
  }

  std::unique_ptr<btCollisionShape> MakeShape(Component& c) {
    Vector3 s = AbsScale(c.transform());
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
      Vector3 half = Vector3::Scale(box->size, s) * 0.5f;
      return std::make_unique<btBoxShape>(btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    }
    auto hull = std::make_unique<btConvexHullShape>();
    if (auto* filter = c.GetComponent<MeshFilter>()) {
      const Mesh& mesh = filter->GetMesh();
      for (Vector3 p : mesh.positions) hull->addPoint(ToBt(Vector3::Scale(p, s)), false);
      hull->recalcLocalAabb();
      hull->optimizeConvexHull();
    }
    hull->setMargin(0.005f);
    return hull;
  }

  void Build(PhysicsEntry& e, const Gathered& g, Vector3 gravity) {
    Remove(e);
    e.object.reset();
    e.parts.clear();
    e.colliders.clear();
    e.layers.clear();
    e.shapeKeys.clear();
    e.boxes.clear();
    e.anyBox = false;
    e.awake = false;
    e.applied.reset();
    e.isBody = false;
    e.shape = std::make_unique<btCompoundShape>();
    e.body = g.body;
    const Transform& owner = g.body ? g.body->transform() : g.colliders.front()->transform();
    Quaternion ownerInv = owner.rotation().Inverse();
    for (Component* c : g.colliders) {
      auto part = MakeShape(*c);
      Vector3 centre = c->transform().position();
      if (auto* box = dynamic_cast<BoxCollider*>(c)) centre = c->transform().TransformPoint(box->center);
      btTransform local(ToBt(ownerInv * c->transform().rotation()), ToBt(ownerInv * (centre - owner.position())));
      e.shape->addChildShape(local, part.get());
      e.parts.push_back(std::move(part));
      e.colliders.push_back(c);
      e.layers.push_back(c->gameObject().layer());
      e.shapeKeys.push_back(ShapeKey(c));
      e.boxes.push_back(As<BoxCollider>(c) != nullptr);
      e.anyBox = e.anyBox || e.boxes.back();
    }
    if (Rigidbody* rb = g.body) {
      btVector3 inertia(0, 0, 0);
      float mass = rb->isKinematic ? 0.0f : std::max(1e-4f, rb->mass);
      if (mass > 0 && e.shape->getNumChildShapes() > 0) e.shape->calculateLocalInertia(mass, inertia);
      if (mass > 0 && e.shape->getNumChildShapes() == 0) inertia = btVector3(mass, mass, mass) * 0.1f;
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
      info.m_startWorldTransform = Pose(owner);
      auto body = std::make_unique<btRigidBody>(info);
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      e.kinematic = rb->isKinematic;
      e.mass = rb->mass;
      if (rb->isKinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      body->setLinearVelocity(ToBt(rb->velocity));
      body->setAngularVelocity(ToBt(rb->angularVelocity));
      body->setUserPointer(&e);
      dynamics.addRigidBody(body.get());
      e.object = std::move(body);
      e.isBody = true;
      ApplyBodySettings(e, *rb, gravity);
    } else {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(e.shape.get());
      object->setWorldTransform(Pose(owner));
      object->setUserPointer(&e);
      // Never woken: a static collider takes no part in the step's own work.
      object->setActivationState(ISLAND_SLEEPING);
      // Triggers are seen by ray casts but push nothing: the test track's surface carries the
      // car on its wheels' rays alone.
      bool allTriggers = !g.colliders.empty();
      for (Component* c : g.colliders) {
        auto* box = As<BoxCollider>(c);
        auto* mesh = As<MeshCollider>(c);
        allTriggers = allTriggers && ((box && box->isTrigger) || (mesh && mesh->isTrigger));
      }
      if (allTriggers) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      AddStatic(*object);
      WakeBodiesTouching(*object);
      e.object = std::move(object);
    }
    e.lastPosition = owner.position();
    e.lastRotation = owner.rotation();
    if (Rigidbody* rb = g.body) {
      e.lastVelocity = rb->velocity;
      e.lastAngular = rb->angularVelocity;
    }
  }

  static void ApplyBodySettings(PhysicsEntry& e, Rigidbody& rb, Vector3 gravity) {
    const PhysicsEntry::Settings now{rb.constraints, rb.drag, rb.angularDrag, rb.useGravity, gravity};
    if (e.applied == now) return;
    e.applied = now;
    btRigidBody* body = e.rigid();
    int32_t c = rb.constraints;
    body->setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body->setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    // The game's drag slows by a factor 1 / (1 + drag * dt); Bullet's damping is per second.
    body->setDamping(1 - std::exp(-std::max(0.0f, rb.drag)), 1 - std::exp(-std::max(0.0f, rb.angularDrag)));
    body->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    e.constraints = c;
  }

  // Brings the collision objects to where the scene has them. The whole scene is looked
  // through only when something was made, destroyed, shown, hidden or moved to another parent;
  // otherwise each entry is checked by its own transforms, and only when a transform anywhere
  // changed. `full` (once a step or a frame) also brings over what the game sets as plain
  // fields: a box's measures, a body's mass and settings.
  void Sync(World& world, Vector3 gravity, bool full) {
    if (world.StructureChanges() != gatheredStructure) Regather(world, gravity);
    for (PhysicsEntry* e : bodies) SyncBody(*e, gravity, full);
    if (full)
      for (PhysicsEntry* e : staticBoxes)
        if (BoxesChanged(*e)) Refresh(*e, Regroup(*e), gravity);
    if (Transform::ChangeCount() == staticsSynced) return;
    staticsSynced = Transform::ChangeCount();
    for (StaticWatch& w : statics) {
      PhysicsEntry& e = *w.entry;
      uint64_t stamp = w.transform->LastChangeInChain();
      if (stamp == e.poseStamp) continue;
      // Scaled with its holder, the collider needs a new shape.
      Refresh(e, Regroup(e), gravity);
      SyncPose(e, nullptr, true);
      e.poseStamp = stamp;
    }
  }

  void Regather(World& world, Vector3 gravity) {
    gatheredStructure = world.StructureChanges();
    for (auto& [key, e] : entries) e->seen = false;
    for (auto& [key, g] : Gather(world)) {
      auto& slot = entries[key];
      if (!slot) slot = std::make_unique<PhysicsEntry>();
      slot->seen = true;
      Refresh(*slot, g, gravity);
    }
    bodies.clear();
    statics.clear();
    staticBoxes.clear();
    for (auto it = entries.begin(); it != entries.end();) {
      PhysicsEntry& e = *it->second;
      if (!e.seen) {
        Remove(e);
        it = entries.erase(it);
        continue;
      }
      if (e.isBody) {
        bodies.push_back(&e);
      } else {
        statics.push_back({&e.colliders.front()->transform(), &e});
        if (e.anyBox) staticBoxes.push_back(&e);
      }
      ++it;
    }
    staticsSynced = ~0ull;
  }

  static Gathered Regroup(const PhysicsEntry& e) { return {e.body, e.colliders}; }

  // A mesh changes through its filter, which counts as a change of the scene; a box's measures
  // are plain fields.
  static bool BoxesChanged(const PhysicsEntry& e) {
    for (size_t i = 0; i < e.colliders.size(); ++i)
      if (e.boxes[i] && BoxKey(*static_cast<const BoxCollider*>(e.colliders[i])) != e.shapeKeys[i]) return true;
    return false;
  }

  void SyncBody(PhysicsEntry& e, Vector3 gravity, bool full) {
    Rigidbody& rb = *e.body;
    uint64_t stamp = PoseStamp(e);
    // Unmoved and unchanged colliders keep their shape: only a switch to or from kinematic
    // makes a new body.
    if (stamp != e.poseStamp || rb.isKinematic != e.kinematic || (full && e.anyBox && BoxesChanged(e)))
      Refresh(e, Regroup(e), gravity);
    else if (full)
      UpdateBody(e, rb, gravity);
    SyncPose(e, &rb, stamp != e.poseStamp);
    e.poseStamp = stamp;
  }

  // Rebuilds the entry when its colliders or their shapes changed, else brings the body's
  // settings over.
  void Refresh(PhysicsEntry& slot, const Gathered& g, Vector3 gravity) {
    size_t sig = Signature(g);
    Rigidbody* rb = g.body;
    bool rebuild = !slot.object || sig != slot.signature || (rb && (rb->isKinematic != slot.kinematic));
    if (rebuild) {
      Build(slot, g, gravity);
      slot.signature = sig;
      slot.poseStamp = 0;
    } else if (rb) {
      UpdateBody(slot, *rb, gravity);
    }
  }

  // A body whose colliders stayed as they were: its mass and settings brought over.
  static void UpdateBody(PhysicsEntry& slot, Rigidbody& rb, Vector3 gravity) {
    if (rb.mass != slot.mass && !rb.isKinematic) {
      btVector3 inertia(0, 0, 0);
      float mass = std::max(1e-4f, rb.mass);
      if (slot.shape->getNumChildShapes() > 0) slot.shape->calculateLocalInertia(mass, inertia);
      slot.rigid()->setMassProps(mass, inertia);
      slot.mass = rb.mass;
    }
    ApplyBodySettings(slot, rb, gravity);
  }

  // `posed`: a transform of the entry changed since its last sync; else its pose is as it was
  // and only what the game sets as plain fields (layers, velocities) is brought over.
  void SyncPose(PhysicsEntry& e, Rigidbody* rb, bool posed) {
    // Layers change without a rebuild (a part set aside on the ignore layer).
    for (size_t i = 0; i < e.colliders.size(); ++i) e.layers[i] = e.colliders[i]->gameObject().layer();
    if (!posed) {
      SyncVelocities(e, rb);
      return;
    }
    const Transform* t = rb ? &rb->transform() : (e.colliders.empty() ? nullptr : &e.colliders[0]->transform());
    if (!t) return;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    bool moved = !(p == e.lastPosition) || !(q == e.lastRotation);
    if (moved) {
      if (!rb) WakeBodiesTouching(*e.object);
      e.object->setWorldTransform(btTransform(ToBt(q), ToBt(p)));
      if (auto* body = e.rigid()) {
        body->setInterpolationWorldTransform(body->getWorldTransform());
        body->activate(true);
      }
      dynamics.updateSingleAabb(e.object.get());
      if (!rb) WakeBodiesTouching(*e.object);
      e.lastPosition = p;
      e.lastRotation = q;
    }
    SyncVelocities(e, rb);
  }

  static void SyncVelocities(PhysicsEntry& e, Rigidbody* rb) {
    if (rb && !rb->isKinematic) {
      btRigidBody* body = e.rigid();
      if (!(rb->velocity == e.lastVelocity)) body->setLinearVelocity(ToBt(rb->velocity)), body->activate(true);
      if (!(rb->angularVelocity == e.lastAngular)) body->setAngularVelocity(ToBt(rb->angularVelocity)), body->activate(true);
    }
  }

  static void ApplyForces(PhysicsEntry& e) {
    Rigidbody* rb = e.body;
    btRigidBody* body = e.rigid();
    auto& pending = rb->PendingForces();
    if (pending.empty()) return;
    if (rb->isKinematic) {
      pending.clear();
      return;
    }
    float mass = std::max(1e-4f, rb->mass);
    btVector3 centre = body->getCenterOfMassPosition();
    for (const auto& f : pending) {
      btVector3 v = ToBt(f.force);
      bool scaleByMass = f.mode == ForceMode::Acceleration || f.mode == ForceMode::VelocityChange;
      bool impulse = f.mode == ForceMode::Impulse || f.mode == ForceMode::VelocityChange;
      if (f.torque) {
        if (f.mode == ForceMode::VelocityChange || f.mode == ForceMode::Acceleration) {
          // Changes of angular speed regardless of the body's inertia.
          btVector3 dw = f.mode == ForceMode::VelocityChange ? v : v * (1.0f / 50.0f);
          body->setAngularVelocity(body->getAngularVelocity() + dw * body->getAngularFactor());
        } else if (impulse) {
          body->applyTorqueImpulse(v);
        } else {
          body->applyTorque(v);
        }
        continue;
      }
      if (scaleByMass) v *= mass;
      btVector3 rel = f.atPoint ? ToBt(f.point) - centre : btVector3(0, 0, 0);
      if (impulse) body->applyImpulse(v, rel);
      else body->applyForce(v, rel);
    }
    if (!pending.empty()) body->activate(true);
    pending.clear();
  }

  // A body Bullet has put to sleep keeps the pose and the stopped speeds read back on the step
  // it fell asleep; until something wakes it there is nothing to read.
  static void WriteBack(PhysicsEntry& e) {
    Rigidbody* rb = e.body;
    btRigidBody* body = e.rigid();
    if (rb->isKinematic) return;
    bool wasAwake = e.awake;
    e.awake = body->isActive();
    if (!e.awake && !wasAwake) return;
    const btTransform& w = body->getWorldTransform();
    Vector3 p = FromBt(w.getOrigin());
    Quaternion q = FromBt(w.getRotation()).Normalized();
    rb->transform().SetPositionAndRotation(p, q);
    // Read back what the transform now says, so rounding never looks like a move by game code.
    e.lastPosition = rb->transform().position();
    e.lastRotation = rb->transform().rotation();
    rb->velocity = e.lastVelocity = FromBt(body->getLinearVelocity());
    rb->angularVelocity = e.lastAngular = FromBt(body->getAngularVelocity());
    // The body's own move is no change by game code: the next sync leaves its shape alone.
    e.poseStamp = PoseStamp(e);
  }
};

namespace {

// The nearest hit whose collider lies on a layer of the mask (each child of a compound shape
// has its own object and layer).
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
  LayerRayCallback(const btVector3& from, const btVector3& to, int32_t mask)
      : ClosestRayResultCallback(from, to), mask_(mask) {}
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    auto* e = static_cast<PhysicsEntry*>(r.m_collisionObject->getUserPointer());
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    if (!e || child < 0 || child >= static_cast<int>(e->layers.size())) return m_closestHitFraction;
    if (!LayerInMask(e->layers[static_cast<size_t>(child)], mask_)) return m_closestHitFraction;
    btScalar f = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    hitChild = child;
    return f;
  }
  int hitChild = -1;

 private:
  int32_t mask_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Install(World& world) {
  if (PhysicsWorld* p = Current(world)) return *p;
  return world.CreateObject("PhysicsWorld").AddComponent<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current(const World& world) {
  static SceneInstance<PhysicsWorld> instance;
  PhysicsWorld* p = instance.Get(world);
  if (p && &p->world() != &world) {
    instance = {};
    p = instance.Get(world);
  }
  return p;
}

void PhysicsWorld::Awake() {
  stepToken_ = world().onPhysicsStep.Add([this] {
    if (isActiveAndEnabled()) Simulate(world().time().fixedDeltaTime);
  });
}

void PhysicsWorld::OnDestroy() { world().onPhysicsStep.Remove(stepToken_); }

size_t PhysicsWorld::BodyCount() const { return impl_->entries.size(); }

void PhysicsWorld::Simulate(float seconds) {
  impl_->Sync(world(), gravity, true);
  impl_->syncedFrame = world().time().frameCount;
  for (PhysicsEntry* e : impl_->bodies) Impl::ApplyForces(*e);
  impl_->dynamics.stepSimulation(seconds, 0, seconds);
  for (PhysicsEntry* e : impl_->bodies) Impl::WriteBack(*e);
  // What the step wrote back is what the bodies have.
  impl_->syncedChanges = Transform::ChangeCount();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask) {
  // Fields are brought over once a frame; what was made, destroyed, shown or hidden and every
  // pose are brought up to date for a cast whenever they changed since the last one.
  bool full = impl_->syncedFrame != world().time().frameCount;
  if (full || impl_->syncedChanges != Transform::ChangeCount() || impl_->gatheredStructure != world().StructureChanges())
    impl_->Sync(world(), gravity, full);
  impl_->syncedFrame = world().time().frameCount;
  impl_->syncedChanges = Transform::ChangeCount();
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() == 0) return std::nullopt;
  float reach = std::isfinite(maxDistance) ? maxDistance : 10000.0f;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  LayerRayCallback cb(from, to, layerMask);
  impl_->dynamics.rayTest(from, to, cb);
  if (!cb.hasHit() || cb.hitChild < 0) return std::nullopt;
  auto* e = static_cast<PhysicsEntry*>(cb.m_collisionObject->getUserPointer());
  RaycastHit hit;
  hit.collider = e->colliders[static_cast<size_t>(cb.hitChild)];
  hit.object = &hit.collider->gameObject();
  hit.rigidbody = e->body;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).Normalized();
  hit.distance = reach * static_cast<float>(cb.m_closestHitFraction);
  return hit;
}

std::optional<RaycastHit> PhysicsWorld::RaycastFromCamera(const Camera& camera, Vector2 screenPoint, int32_t layerMask,
                                                          float maxDistance) {
  const Input& in = world().input();
  auto [origin, dir] = camera.ScreenPointToRay(screenPoint, in.ScreenWidth(), in.ScreenHeight());
  return Raycast(origin, dir, maxDistance, layerMask & kDefaultRaycastLayers);
}

}  // namespace engine
