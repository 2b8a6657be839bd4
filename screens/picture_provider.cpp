#include "screens/picture_provider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {
namespace {

using engine::SceneObject;
using engine::Vector3;

constexpr std::string_view kCarPrefix = "cars/", kPartPrefix = "parts/";

// The neutral plate behind the model: lighter than the cards so dark paint still reads.
const engine::Color kBackdrop = engine::Color::FromHex("#4A5664");

// Copies what is drawn of `source` and its switched-on children under `parent`: transforms,
// meshes and materials only, so no game logic of the model wakes up.
void CopyLook(const SceneObject& source, SceneObject& parent, int layer) {
  SceneObject& copy = parent.world().CreateObject(source.name(), &parent);
  copy.transform().SetLocalPosition(source.transform().localPosition());
  copy.transform().SetLocalRotation(source.transform().localRotation());
  copy.transform().SetLocalScale(source.transform().localScale());
  copy.SetLayer(layer);
  auto* filter = source.GetComponent<engine::MeshFilter>();
  auto* renderer = source.GetComponent<engine::MeshRenderer>();
  if (filter && renderer && renderer->enabled()) {
    copy.AddComponent<engine::MeshFilter>().SetShapes(filter->shapes);
    auto& r = copy.AddComponent<engine::MeshRenderer>();
    r.materials = renderer->materials;
  }
  for (const engine::Transform* child : source.transform().children())
    if (child->gameObject().activeSelf()) CopyLook(child->gameObject(), copy, layer);
}

struct Box {
  Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector3 hi{-lo.x, -lo.y, -lo.z};
  bool empty() const { return lo.x > hi.x; }
  void Add(Vector3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
};

Box WorldBox(SceneObject& root) {
  Box box;
  for (engine::MeshFilter* f : root.GetComponentsInChildren<engine::MeshFilter>(true)) {
    engine::Matrix4x4 m = f->transform().localToWorldMatrix();
    for (Vector3 p : f->GetMesh().positions) box.Add(m.MultiplyPoint(p));
  }
  return box;
}

}  // namespace

const SceneObject* PictureProvider::ModelFor(std::string_view name) const {
  auto* manager = GameManager::Instance(world());
  CarConstructorCore* core = manager ? manager->ConstructorCore() : nullptr;
  if (!core) return nullptr;
  if (name.starts_with(kCarPrefix)) {
    if (SceneObject* cars = core->CarsContainer.Get())
      for (ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true))
        if (name == std::string(kCarPrefix) + car->CarName + ".png")
          return &car->gameObject();
  } else if (name.starts_with(kPartPrefix)) {
    if (SceneObject* shop = core->ShopGO.Get())
      for (CarPart* part : shop->GetComponentsInChildren<CarPart>(true))
        if (part->PartSprite() == name) return &part->gameObject();
  }
  return nullptr;
}

bool PictureProvider::MakePicture(std::string_view name, const Draw& draw) {
  const SceneObject* model = ModelFor(name);
  if (!model) return false;
  bool isCar = name.starts_with(kCarPrefix);
  engine::World& w = world();
  SceneObject& studio = w.CreateObject("PictureStudio");
  studio.transform().SetPosition(kStudioPosition);
  CopyLook(*model, studio, kStudioLayer);
  // The model stands at the studio's origin whatever its place in the container was.
  studio.transform().children().front()->SetLocalPosition({});
  studio.transform().children().front()->SetLocalRotation(isCar ? engine::Quaternion::Identity()
                                                                 : model->transform().rotation());

  Box box = WorldBox(studio);
  if (box.empty()) {
    w.DestroyImmediate(studio);
    return false;
  }
  Vector3 centre = (box.lo + box.hi) * 0.5f;
  float radius = std::max(0.05f, (box.hi - box.lo).Magnitude() * 0.5f);

  SceneObject& lightObject = w.CreateObject("KeyLight", &studio);
  auto& key = lightObject.AddComponent<engine::Light>();
  key.type = engine::LightType::Directional;
  key.intensity = 1.3f;
  key.shadows = false;
  // From over the camera's shoulder, so the faces the picture shows are the lit ones.
  lightObject.transform().SetEulerAngles({50, 160, 0});

  SceneObject& cameraObject = w.CreateObject("Camera", &studio);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.background = kBackdrop;
  camera.cullingMask = 1 << kStudioLayer;
  camera.fieldOfView = 30;
  // Three-quarter view from the front left and a little above; a car is seen mostly from its
  // side, where its body style shows in its outline.
  Vector3 toCamera = (isCar ? Vector3{-1.0f, 0.2f, 0.55f} : Vector3{-0.75f, 0.45f, 1.0f}).Normalized();
  float distance = radius / std::sin(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * (isCar ? 0.68f : 0.9f);
  camera.nearClip = std::max(0.01f, distance - radius * 2);
  camera.farClip = distance + radius * 2;
  cameraObject.transform().SetPosition(centre + toCamera * distance);
  cameraObject.transform().LookAt(centre);

  draw(camera, isCar ? 512 : 256, isCar ? 320 : 256);
  w.DestroyImmediate(studio);
  return true;
}

}  // namespace wrenchly
