/*
 * Computes world poses by walking up the parents on each call and converts world-space writes into
 * local values under the current parent. Pose writes end in Changed, which stamps this transform
 * alone; descendants notice through LastChangeInChain, which looks upward. Sibling order is the
 * order of the parent's child list, or of the world's root list when there is no parent.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate below a rotated,
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Changed();
}

void Transform::SetRotation(Quaternion q) {
  localRotation_ = (parent_ ? parent_->rotation().Inverse() * q : q).Normalized();
  Changed();
}

void Transform::Translate(Vector3 delta, Space space) {
  // TransformDirection rotates without scaling, so a Self move covers the same world distance
  // under a scaled parent.
  SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays as
  // it is.
  if (dir.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(dir, up));
}

std::vector<Transform*>& Transform::SiblingList() {
  return parent_ ? parent_->children_ : owner_.world().roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents endless, so the new parent's ancestors are checked
  // before anything changes.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) throw ArgumentOutOfRange("parent", owner_.name() + " cannot become a child of itself");
  // The world pose has to be read while the old parent still applies.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  owner_.world().Reparent(owner_, parent ? &parent->gameObject() : nullptr);
  Changed();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's scale is nearly
    // zero, the world value is kept instead of dividing.
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    Changed();
  }
}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) throw ArgumentOutOfRange("index", index);
  return *children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->SiblingList();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the removal, so the index counts the other siblings: in A, B, C, moving A to 5
  // clamps to 2 and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

// Takes the first child with a matching name at each step and does not go back to a later namesake
// if the rest of the path fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
