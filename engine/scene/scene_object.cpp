#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_.RefreshActivation(*this);
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentOutOfRange("layer", layer);
  layer_ = layer;
  // Caches of where things are (the physics world's) read the layer with the pose.
  transform_.Changed();
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (const Transform* p = transform_.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
  return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  c.transform_ = &transform_;
  components_.push_back(std::move(component));
  world_.OnComponentAdded(c);
  return c;
}

}  // namespace engine
