#include "engine/render/render_queue.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace engine {

// Alpha matters only for "Standard": from 0.999 up it counts as opaque, and other shaders are
// judged by name alone.
bool IsTransparent(const Material& m) {
  if (m.shader.starts_with("Particles/") || m.shader == "Transparent" || m.shader == "Ghost") return true;
  return m.shader == "Standard" && m.GetColor("_Color").a < 0.999f;
}

bool IsHighlight(const Material& m) { return m.shader == "Highlight"; }

namespace {

// Planes (a, b, c, d) of the view volume from a clip matrix; inside when a*x+b*y+c*z+d >= 0.
struct Frustum {
  float planes[6][4];
  explicit Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        float sign = s == 0 ? 1.0f : -1.0f;
        float* p = planes[i * 2 + s];
        // A clip-space point is inside when -w <= x <= w, and likewise for y and z, so row 3 plus
        // or minus row i gives the two planes of an axis.
        for (int c = 0; c < 4; ++c) p[c] = m.At(3, c) + sign * m.At(i, c);
        // Unit normals make the plane value a real distance, which SphereVisible can compare with
        // a radius.
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
          for (int c = 0; c < 4; ++c) p[c] /= len;
      }
  }
  bool SphereVisible(Vector3 c, float r) const {
    for (const auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
  }
};

float Determinant3(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// Takes the longest axis column, so the sphere still covers a mesh scaled unevenly: scale (1, 3,
// 2) gives 3.
float MaxScale(const Matrix4x4& m) {
  float best = 0;
  for (int c = 0; c < 3; ++c)
    best = std::max(best, Vector3{m.At(0, c), m.At(1, c), m.At(2, c)}.Magnitude());
  return best;
}

}  // namespace

RenderList CollectRenderList(const World& world, const Camera& camera, float aspect) {
  RenderList list;
  Matrix4x4 view = camera.ViewMatrix();
  Frustum frustum(camera.ProjectionMatrix(aspect) * view);
  world.VisitAll(false, [&](const SceneObject& o) {
    if (auto* light = o.GetComponent<Light>(); light && light->enabled()) {
      const Transform& t = o.transform();
      list.lights.push_back({light->type, t.position(), t.forward(), light->color, light->intensity, light->range,
                             light->spotAngle, light->shadows});
    }
    if (!camera.DrawsLayer(o.layer())) return true;
    auto* renderer = o.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->enabled()) return true;
    auto* filter = o.GetComponent<MeshFilter>();
    if (!filter) return true;
    std::shared_ptr<Mesh> mesh = filter->SharedMesh();
    if (mesh->positions.empty()) return true;
    Matrix4x4 model = o.transform().localToWorldMatrix();
    Vector3 centre = model.MultiplyPoint(mesh->bounds.center);
    const float radius = mesh->bounds.extents.Magnitude() * MaxScale(model);
    if (!frustum.SphereVisible(centre, radius)) {
      ++list.culled;
      return true;
    }
    float depth = view.MultiplyPoint(centre).z;
    for (size_t s = 0; s < mesh->submeshes.size(); ++s) {
      if (mesh->submeshes[s].empty() || renderer->materials.empty()) continue;
      // Fewer materials than submeshes: the last material covers the rest.
      const Material& m = renderer->materials[std::min(s, renderer->materials.size() - 1)];
      DrawItem item{renderer, mesh, static_cast<int>(s), &m, model, depth, Determinant3(model) < 0, centre, radius};
      if (IsHighlight(m)) list.overlay.push_back(std::move(item));
      else (IsTransparent(m) ? list.transparent : list.opaque).push_back(std::move(item));
    }
    return true;
  });
  std::stable_sort(list.opaque.begin(), list.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
  std::stable_sort(list.overlay.begin(), list.overlay.end(), [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
  std::stable_sort(list.transparent.begin(), list.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
  std::stable_partition(list.lights.begin(), list.lights.end(), [](const LightItem& l) { return l.type == LightType::Directional; });
  return list;
}

bool SameLook(const Material& a, const Material& b) {
  if (&a == &b) return true;
  if (a.shader != b.shader || a.texture != b.texture || a.smoothness != b.smoothness || a.metallic != b.metallic ||
      a.colors.size() != b.colors.size())
    return false;
  for (size_t i = 0; i < a.colors.size(); ++i) {
    const NamedColor &x = a.colors[i], &y = b.colors[i];
    if (x.name != y.name || !(x.value == y.value)) return false;
  }
  return true;
}

std::vector<DrawBatch> BatchDraws(const std::vector<DrawItem>& items) {
  std::vector<DrawBatch> batches;
  // Candidates by mesh, submesh and main colour; the full comparison settles it.
  std::unordered_multimap<size_t, size_t> byKey;
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    Color c = item.material->GetColor("_Color");
    size_t key = std::hash<const void*>{}(item.mesh.get()) ^ (static_cast<size_t>(item.submesh) * 0x9e3779b97f4a7c15ull) ^
                 (std::hash<uint32_t>{}(std::bit_cast<uint32_t>(c.r) ^ std::bit_cast<uint32_t>(c.g) * 3 ^
                                        std::bit_cast<uint32_t>(c.b) * 7) << 1) ^ (item.mirrored ? 1 : 0);
    auto [from, to] = byKey.equal_range(key);
    auto found = std::find_if(from, to, [&](const auto& entry) {
      const DrawItem& first = items[batches[entry.second].items.front()];
      return first.mesh == item.mesh && first.submesh == item.submesh && first.mirrored == item.mirrored &&
             SameLook(*first.material, *item.material);
    });
    if (found != to) {
      batches[found->second].items.push_back(i);
    } else {
      byKey.emplace(key, batches.size());
      batches.push_back({{i}});
    }
  }
  return batches;
}

}  // namespace engine
