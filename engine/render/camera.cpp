#include "engine/render/camera.h"

#include <cmath>

namespace engine {

Matrix4x4 Camera::ViewMatrix() const { return transform().worldToLocalMatrix(); }

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
  // Maps view space (left-handed, looking along +Z) to clip space with depth in [-1, 1].
  float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  for (float& v : p.m) v = 0;
  p.At(0, 0) = f / aspect;
  p.At(1, 1) = f;
  p.At(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  p.At(2, 3) = -2 * farClip * nearClip / (farClip - nearClip);
  p.At(3, 2) = 1;
  return p;
}

std::optional<Vector2> Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
  Vector3 v = ViewMatrix().MultiplyPoint(world);
  if (v.z <= nearClip * 0.5f) return std::nullopt;
  float aspect = static_cast<float>(w) * viewportSize.x / (static_cast<float>(h) * viewportSize.y);
  float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float ndcX = v.x * f / aspect / v.z, ndcY = v.y * f / v.z;
  float vx = viewportPosition.x * static_cast<float>(w), vy = viewportPosition.y * static_cast<float>(h);
  float vw = viewportSize.x * static_cast<float>(w), vh = viewportSize.y * static_cast<float>(h);
  return Vector2{vx + (ndcX * 0.5f + 0.5f) * vw, vy + (ndcY * 0.5f + 0.5f) * vh};
}

std::pair<Vector3, Vector3> Camera::ScreenPointToRay(Vector2 s, int w, int h) const {
  float vx = viewportPosition.x * static_cast<float>(w), vy = viewportPosition.y * static_cast<float>(h);
  float vw = viewportSize.x * static_cast<float>(w), vh = viewportSize.y * static_cast<float>(h);
  float ndcX = (s.x - vx) / vw * 2 - 1, ndcY = (s.y - vy) / vh * 2 - 1;
  float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  float aspect = vw / vh;
  Vector3 dirView{ndcX * aspect / f, ndcY / f, 1};
  return {transform().position(), transform().TransformDirection(dirView).Normalized()};
}

Camera* Camera::Main(const World& world) {
  // Asked several times a frame (touches, the pointer, the screen locator); the search through
  // every object of the scene is done again only once something came, went, showed or hid.
  // Kept by handle: a camera destroyed while its destruction is being counted reads as null.
  struct Found {
    uint64_t world = 0, structure = 0;
    std::vector<Ref<Camera>> cameras;
  };
  static Found found;
  if (found.world != world.Serial() || found.structure != world.StructureChanges()) {
    found = {world.Serial(), world.StructureChanges(), {}};
    for (Camera* c : world.FindAllOf<Camera>(false)) found.cameras.emplace_back(c);
  }
  Camera* first = nullptr;
  for (const Ref<Camera>& ref : found.cameras) {
    Camera* c = ref.Get();
    if (!c) continue;
    if (!c->enabled() || !c->targetTexture.empty()) continue;
    if (c->gameObject().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
