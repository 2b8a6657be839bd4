/*
 * Walks the world once and turns it into sorted draw and light lists for one camera. Each mesh is
 * tested as a bounding sphere against the view volume, then split into one item per filled
 * submesh, and the material's shader picks the list. Sorting waits until the walk is over. The
 * items point into the renderers and their materials, so the list must be used before those change
 * or go away.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <cmath>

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
    // Lights are taken before the layer and view tests, so one outside the view still counts.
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
    if (!frustum.SphereVisible(centre, mesh->bounds.extents.Magnitude() * MaxScale(model))) {
      ++list.culled;
      return true;
    }
    float depth = view.MultiplyPoint(centre).z;
    for (size_t s = 0; s < mesh->submeshes.size(); ++s) {
      if (mesh->submeshes[s].empty() || renderer->materials.empty()) continue;
      // Fewer materials than submeshes: the last material covers the rest.
      const Material& m = renderer->materials[std::min(s, renderer->materials.size() - 1)];
      DrawItem item{renderer, mesh, static_cast<int>(s), &m, model, depth};
      if (IsHighlight(m)) list.overlay.push_back(std::move(item));
      else (IsTransparent(m) ? list.transparent : list.opaque).push_back(std::move(item));
    }
    return true;
  });
  // Equal depths keep their walk order; submeshes of one mesh share a depth, so within a list they
  // stay in submesh order.
  std::stable_sort(list.opaque.begin(), list.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
  std::stable_sort(list.overlay.begin(), list.overlay.end(), [](const DrawItem& a, const DrawItem& b) { return a.viewDepth < b.viewDepth; });
  std::stable_sort(list.transparent.begin(), list.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
  std::stable_partition(list.lights.begin(), list.lights.end(), [](const LightItem& l) { return l.type == LightType::Directional; });
  return list;
}

}  // namespace engine
