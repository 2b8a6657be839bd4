#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

void Bounds::Encapsulate(Vector3 p) {
  Vector3 lo = min(), hi = max();
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  *this = FromMinMax(lo, hi);
}

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.min());
  Encapsulate(b.max());
}

size_t Mesh::TriangleCount() const {
  size_t n = 0;
  for (auto& s : submeshes) n += s.size() / 3;
  return n;
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (Vector3 p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

namespace {

uint64_t NextVersion() {
  static std::atomic<uint64_t> v{0};
  return ++v;
}

// Accumulates the triangles of one shape in the shape's frame, then places them.
struct ShapeWriter {
  Mesh& mesh;
  const MeshShape& shape;
  std::vector<uint32_t>& out;

  uint32_t Vertex(Vector3 p, Vector3 n, Vector2 uv) {
    mesh.positions.push_back(shape.position + shape.rotation * p);
    mesh.normals.push_back((shape.rotation * n).Normalized());
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  }
  // A triangle with two corners in one place (the knife edge of a full wedge) shows nothing and
  // is left out.
  void Tri(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh.positions;
    if (p[a] == p[b] || p[b] == p[c] || p[c] == p[a]) return;
    out.insert(out.end(), {a, b, c});
  }
  // A flat quad a-b-c-d, wound so that Cross(b - a, c - a) points out of the solid; seen from
  // outside in this left-handed frame the corners run clockwise on screen (the front face).
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // Both halves count, so a quad with two corners in one place (a wedge's side) keeps its normal.
    Vector3 n = (Vector3::Cross(b - a, c - a) + Vector3::Cross(c - a, d - a)).Normalized();
    // Lamps are lit at the corners of the triangles (only the main lights are lit per pixel),
    // so a long face, a floor or a wall, is cut into a grid for its light to fall off smoothly.
    int across = Cells(std::max((b - a).Magnitude(), (c - d).Magnitude()), shape.lampCell);
    int up = Cells(std::max((d - a).Magnitude(), (c - b).Magnitude()), shape.lampCell);
    uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j <= up; ++j)
      for (int i = 0; i <= across; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(across), v = static_cast<float>(j) / static_cast<float>(up);
        Vector3 bottom = a + (b - a) * u, top = d + (c - d) * u;
        Vertex(bottom + (top - bottom) * v, n, {u, v});
      }
    auto at = [&](int i, int j) { return first + static_cast<uint32_t>(j * (across + 1) + i); };
    for (int j = 0; j < up; ++j)
      for (int i = 0; i < across; ++i) {
        Tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
        Tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
      }
  }
  // Cells along a side: one up to twice the cell, then cells of at most `cell`. Numbers from a
  // bad file (a side not finite, a cell under a decimetre, more than a thousand cells) keep the
  // face whole rather than cut into millions.
  static int Cells(float side, float cell) {
    constexpr float kSmallestCell = 0.1f, kMostCells = 1024;
    if (!(cell >= kSmallestCell) || !(side > 2 * cell) || !std::isfinite(side)) return 1;
    const float cells = std::ceil(side / cell);
    return cells > kMostCells ? 1 : static_cast<int>(cells);
  }

  void Box(float taper) {
    Vector3 h = shape.size * 0.5f;
    float topBack = -h.z, topFront = h.z - 2 * h.z * Mathf::Clamp01(taper);
    Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},        {-h.x, -h.y, h.z},
                    {-h.x, h.y, topBack}, {h.x, h.y, topBack}, {h.x, h.y, topFront}, {-h.x, h.y, topFront}};
    Quad(p[0], p[1], p[2], p[3]);  // bottom
    Quad(p[4], p[7], p[6], p[5]);  // top
    Quad(p[0], p[4], p[5], p[1]);  // back
    Quad(p[3], p[2], p[6], p[7]);  // front
    Quad(p[0], p[3], p[7], p[4]);  // left
    Quad(p[1], p[5], p[6], p[2]);  // right
  }

  // Outward normal of a smooth profile at point `at`, in the scaled (radius, height) plane.
  static Vector2 ProfileNormal(const std::vector<Vector2>& profile, size_t at, Vector3 scale) {
    Vector2 prev = profile[at > 0 ? at - 1 : at], next = profile[at + 1 < profile.size() ? at + 1 : at];
    Vector2 t{(next.x - prev.x) * scale.x, (next.y - prev.y) * scale.y};
    Vector2 n{t.y, -t.x};
    float len = n.Magnitude();
    return len > 1e-9f ? n / len : Vector2{1, 0};
  }

  // The angle of step i of `steps` round the axis; the last step comes back to exactly the first.
  static float Around(int i, int steps) { return 2 * Mathf::PI * static_cast<float>(i % steps) / static_cast<float>(steps); }

  // A solid of revolution about Y from a profile of (radius, height) points, bottom to top.
  // Corners that touch share their vertices where they shade alike (a smooth surface, a flat cap),
  // and the triangles a point on the axis would squash to nothing are left out: a vertex costs
  // a software rasteriser as much as several pixels, and there are copies of these by the hundred.
  void Revolve(const std::vector<Vector2>& profile, bool smooth) {
    int seg = std::max(3, shape.segments);
    Vector3 scale{shape.size.x * 0.5f, shape.size.y, shape.size.z * 0.5f};
    auto at = [&](Vector2 pr, float t) { return Vector3{pr.x * std::cos(t) * scale.x, pr.y * scale.y, pr.x * std::sin(t) * scale.z}; };
    auto onAxis = [](Vector2 pr) { return std::fabs(pr.x) < 1e-6f; };
    // One ring of vertices at profile point `pr`, seg + 1 of them so the texture wraps once;
    // a point on the axis with one normal is a single vertex.
    auto ring = [&](Vector2 pr, float v, auto normalAt, bool single) {
      std::vector<uint32_t> out(static_cast<size_t>(seg) + 1);
      for (int i = 0; i <= seg; ++i) {
        if (single && i > 0) {
          out[static_cast<size_t>(i)] = out[0];
          continue;
        }
        float t = Around(i, seg);
        Vector2 uv = smooth ? Vector2{static_cast<float>(i) / static_cast<float>(seg), v}
                            : Vector2{0.5f + 0.5f * pr.x * std::cos(t), 0.5f + 0.5f * pr.x * std::sin(t)};
        out[static_cast<size_t>(i)] = Vertex(at(pr, t), normalAt(t), uv);
      }
      return out;
    };
    // The band between two rings, its quads cut as before; a triangle with two corners on the axis
    // has no area.
    auto band = [&](const std::vector<uint32_t>& lo, const std::vector<uint32_t>& hi, bool loOnAxis, bool hiOnAxis) {
      for (size_t i = 0; i < static_cast<size_t>(seg); ++i) {
        if (!loOnAxis) Tri(lo[i], hi[i + 1], lo[i + 1]);
        if (!hiOnAxis) Tri(lo[i], hi[i], hi[i + 1]);
      }
    };
    if (smooth) {
      std::vector<std::vector<uint32_t>> rings;
      for (size_t k = 0; k < profile.size(); ++k) {
        auto normal = [&](float t) {
          Vector2 n = ProfileNormal(profile, k, scale);
          return Vector3{n.x * std::cos(t), n.y, n.x * std::sin(t)}.Normalized();
        };
        float v = static_cast<float>(k) / static_cast<float>(std::max<size_t>(1, profile.size() - 1));
        rings.push_back(ring(profile[k], v, normal, false));
        if (k > 0) band(rings[k - 1], rings[k], onAxis(profile[k - 1]), onAxis(profile[k]));
      }
      return;
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
      Vector2 a = profile[k], b = profile[k + 1];
      if (a.y == b.y) {
        // A flat cap: one normal all round, so its rings share their corners.
        Vector3 n{0, b.x > a.x ? -1.0f : 1.0f, 0};
        auto flat = [n](float) { return n; };
        band(ring(a, 0, flat, onAxis(a)), ring(b, 1, flat, onAxis(b)), onAxis(a), onAxis(b));
        continue;
      }
      for (int i = 0; i < seg; ++i) {
        float t0 = Around(i, seg), t1 = Around(i + 1, seg);
        Vector3 q[4] = {at(a, t0), at(a, t1), at(b, t1), at(b, t0)};
        // The triangles below run q0-q2-q1 and q0-q3-q2; the normal follows that winding.
        Vector3 n = Vector3::Cross(q[2] - q[0], q[1] - q[0]);
        if (n.SqrMagnitude() < 1e-12f) n = Vector3::Cross(q[3] - q[0], q[2] - q[0]);
        n = n.Normalized();
        uint32_t i0 = Vertex(q[0], n, {0, 0}), i1 = Vertex(q[1], n, {1, 0}), i2 = Vertex(q[2], n, {1, 1}),
                 i3 = Vertex(q[3], n, {0, 1});
        if (!onAxis(a)) Tri(i0, i2, i1);
        if (!onAxis(b)) Tri(i0, i3, i2);
      }
    }
  }

  // A ring of tube round Y; its grid of vertices is shared by the quads that meet at each.
  void Torus() {
    int seg = std::max(3, shape.segments), tube = std::max(3, shape.segments / 2);
    float tubeR = shape.size.y * 0.5f;
    float ringR = std::max(0.0f, shape.size.x * 0.5f - tubeR);
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i <= seg; ++i)
      for (int j = 0; j <= tube; ++j) {
        float u = Around(i, seg), v = Around(j, tube);
        Vector3 centre{ringR * std::cos(u), 0, ringR * std::sin(u)};
        Vector3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
        Vertex(centre + n * tubeR, n, {static_cast<float>(i) / static_cast<float>(seg), static_cast<float>(j) / static_cast<float>(tube)});
      }
    auto at = [&](int i, int j) { return first + static_cast<uint32_t>(i * (tube + 1) + j); };
    for (int i = 0; i < seg; ++i)
      for (int j = 0; j < tube; ++j) {
        Tri(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        Tri(at(i, j), at(i, j + 1), at(i + 1, j + 1));
      }
  }
};

// Profile points on an elliptic arc: radius rx outward, ry up, centred at height yOffset.
std::vector<Vector2> Arc(float fromDeg, float toDeg, int steps, float yOffset, float rx, float ry) {
  std::vector<Vector2> out;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
    out.push_back({std::cos(a) * rx, std::sin(a) * ry + yOffset});
  }
  return out;
}

}  // namespace

std::shared_ptr<Mesh> BuildMesh(const std::vector<MeshShape>& shapes) {
  auto mesh = std::make_shared<Mesh>();
  for (const MeshShape& s : shapes) {
    size_t sub = static_cast<size_t>(std::max(0, s.material));
    if (mesh->submeshes.size() <= sub) mesh->submeshes.resize(sub + 1);
    ShapeWriter w{*mesh, s, mesh->submeshes[sub]};
    switch (s.kind) {
      case ShapeKind::Box: w.Box(0); break;
      case ShapeKind::Wedge: w.Box(s.taper); break;
      case ShapeKind::Cylinder: w.Revolve({{0, -0.5f}, {1, -0.5f}, {1, 0.5f}, {0, 0.5f}}, false); break;
      case ShapeKind::Cone: w.Revolve({{0, -0.5f}, {1, -0.5f}, {0, 0.5f}}, false); break;
      case ShapeKind::Sphere: w.Revolve(Arc(-90, 90, std::max(4, s.segments / 2), 0, 1, 0.5f), true); break;
      case ShapeKind::Capsule: {
        auto profile = Arc(-90, 0, 4, -0.25f, 1, 0.25f);
        auto top = Arc(0, 90, 4, 0.25f, 1, 0.25f);
        profile.insert(profile.end(), top.begin(), top.end());
        w.Revolve(profile, true);
        break;
      }
      case ShapeKind::Torus: w.Torus(); break;
    }
  }
  mesh->RecalculateBounds();
  mesh->version = NextVersion();
  return mesh;
}

}  // namespace engine

namespace engine {
namespace {

// The shapes as bits: exact, and NaNs from a bad file still order.
std::vector<uint32_t> ShapesKey(const std::vector<MeshShape>& shapes) {
  std::vector<uint32_t> key;
  key.reserve(shapes.size() * 16);
  auto put = [&key](float f) { key.push_back(std::bit_cast<uint32_t>(f)); };
  for (const MeshShape& s : shapes) {
    key.push_back(static_cast<uint32_t>(s.kind));
    key.push_back(static_cast<uint32_t>(s.segments));
    key.push_back(static_cast<uint32_t>(s.material));
    for (float f : {s.size.x, s.size.y, s.size.z, s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y,
                    s.rotation.z, s.rotation.w, s.taper, s.lampCell})
      put(f);
  }
  return key;
}

}  // namespace

std::shared_ptr<Mesh> SharedMeshOf(const std::vector<MeshShape>& shapes) {
  static std::mutex guard;
  static std::map<std::vector<uint32_t>, std::weak_ptr<Mesh>> built;
  static size_t addedSinceSweep = 0;
  std::vector<uint32_t> key = ShapesKey(shapes);
  std::lock_guard lock(guard);
  std::weak_ptr<Mesh>& slot = built[key];
  if (auto mesh = slot.lock()) return mesh;
  auto mesh = BuildMesh(shapes);
  slot = mesh;
  // Forget the meshes nobody holds any more, now and then, so the index does not only grow.
  if (++addedSinceSweep >= 256) {
    addedSinceSweep = 0;
    std::erase_if(built, [](const auto& entry) { return entry.second.expired(); });
  }
  return mesh;
}

}  // namespace engine
