#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the ordered list
// of its children. World values are computed through the parent chain on demand.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p) { localPosition_ = p, Changed(); }
  void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(), Changed(); }
  void SetLocalScale(Vector3 s) { localScale_ = s, Changed(); }
  void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e), Changed(); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  // --- hierarchy ---
  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as a part moved between holders must not jump.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A child by name, or a path of names separated by '/', below this transform.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform& root();

  // Counts every change of any transform's pose or parent and of any object's layer, so that a
  // cache of where things are (the physics world's) knows when nothing has moved since.
  static uint64_t ChangeCount() { return changes_; }
  // The change count when this transform or one above it last changed: its world pose and
  // scale are as they were while this stays the same.
  uint64_t LastChangeInChain() const {
    uint64_t latest = changedAt_;
    for (const Transform* p = parent_; p; p = p->parent_) latest = std::max(latest, p->changedAt_);
    return latest;
  }

 private:
  friend class SceneObject;
  friend class World;
  std::vector<Transform*>& SiblingList();

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  uint64_t changedAt_ = 0;
  static inline uint64_t changes_ = 0;
  void Changed() { changedAt_ = ++changes_; }
};

}  // namespace engine
