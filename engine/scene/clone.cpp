// Cloning a subtree in passes: build the copied tree with an old-to-new map of every object
// and component, copy the declared fields, then re-point the references that lie inside the
// copy. References to anything outside the copied tree keep their target.
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace engine {

SceneObject& World::CloneTree(const SceneObject& original, SceneObject* parent, RefRemap& map,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
  SceneObject& copy = CreateObject(original.name(), parent);
  map[original.GetHandle()] = copy.GetHandle();
  copy.activeSelf_ = original.activeSelf_;
  copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->activeInHierarchy_);
  copy.layer_ = original.layer_;
  copy.tag_ = original.tag_;
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  for (const auto& c : original.components_) {
    if (c->destroyQueued_) continue;
    const ComponentType& type = c->Type();
    if (!type.create) {
      Log::Errorf("Cannot clone component {} on '{}': it has no default constructor", type.name, original.name());
      continue;
    }
    std::unique_ptr<Component> made = type.create();
    made->enabled_ = c->enabled_;
    Component& added = copy.AddComponent(std::move(made));
    map[c->GetHandle()] = added.GetHandle();
    pairs.emplace_back(c.get(), &added);
  }
  for (Transform* child : original.transform_.children_)
    if (!child->gameObject().destroyQueued_) CloneTree(child->gameObject(), &copy, map, pairs);
  return copy;
}

SceneObject& World::Clone(const SceneObject& original, SceneObject* parent) {
  return Clone(original, parent, original.transform().position(), original.transform().rotation());
}

SceneObject& World::Clone(const SceneObject& original, SceneObject* parent, Vector3 position, Quaternion rotation) {
  Construction construction(*this);
  RefRemap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // The copy starts hidden-in-place: its creation steps wait for the construction to end.
  SceneObject& copy = CloneTree(original, parent, map, pairs);
  for (auto& [from, to] : pairs) {
    FieldList source, target;
    const_cast<Component*>(from)->Fields(source);
    to->Fields(target);
    const auto& s = source.Items();
    const auto& t = target.Items();
    for (size_t i = 0; i < s.size() && i < t.size(); ++i) t[i].ops->copy(t[i].address, s[i].address);
    RemapFields(target, map);
  }
  copy.transform().SetPosition(position);
  copy.transform().SetRotation(rotation);
  if (parent) {
    // Keep the original's world scale under the new parent.
    Vector3 ws = original.transform().lossyScale(), ps = parent->transform().lossyScale();
    auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    copy.transform().SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
  }
  return copy;
}

}  // namespace engine
