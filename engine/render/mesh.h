#pragma once
// Geometry on the CPU. Content describes a part's mesh as a few simple shapes (a box, a
// cylinder, a torus, ...) placed in the part's own frame; they are merged into one mesh that
// the renderer uploads and the colliders measure. No graphics API here: headless runs use it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/fields.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size on each axis
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(Vector3 lo, Vector3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  void Encapsulate(Vector3 p);
  void Encapsulate(const Bounds& b);
};

enum class ShapeKind { Box, Cylinder, Sphere, Torus, Capsule, Cone, Wedge };
WRENCHLY_ENUM_NAMES(ShapeKind, "Box", "Cylinder", "Sphere", "Torus", "Capsule", "Cone", "Wedge")

// One simple shape of a mesh. Sizes are full extents in the shape's own frame: a cylinder
// stands along its local Y with diameter size.x (and size.z) and height size.y; a torus lies in
// the XZ plane with outer diameter size.x and tube thickness size.y; a wedge is a box whose top
// face shrinks toward +Z by `taper` (0 = box, 1 = knife edge).
struct MeshShape {
  ShapeKind kind = ShapeKind::Box;
  Vector3 size = Vector3::One();
  Vector3 position;
  Quaternion rotation;
  int segments = 16;
  float taper = 0;
  // Lamps are lit at the corners of triangles, so a long face is cut into cells of at most this
  // many metres for their light to fall off smoothly. Ground only the sun lights can take big
  // cells; 0 keeps every face whole.
  float lampCell = 1;
  int material = 0;  // index into the renderer's materials: one submesh per index

  void Fields(FieldList& f) {
    f("kind", kind);
    f("size", size);
    f("position", position);
    f("rotation", rotation);
    f("segments", segments);
    f("taper", taper);
    f("lampCell", lampCell);
    f("material", material);
  }
};

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  // Triangles per submesh (material index), three indices each.
  std::vector<std::vector<uint32_t>> submeshes;
  Bounds bounds;
  uint64_t version = 0;  // changes when the geometry does, so renderers know to re-upload

  size_t TriangleCount() const;
  void RecalculateBounds();
};

std::shared_ptr<Mesh> BuildMesh(const std::vector<MeshShape>& shapes);
// The mesh of these shapes, shared with every other user of exactly the same shapes while one
// of them holds it: the four wheels of a car, a box of bolts. One copy on the CPU and on the
// GPU, and the renderer draws all of them with one call. Nobody may change a shared mesh.
std::shared_ptr<Mesh> SharedMeshOf(const std::vector<MeshShape>& shapes);

}  // namespace engine
