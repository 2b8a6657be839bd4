// The simple shapes that content builds parts from: closed solids whose triangles face out,
// so back-face culling keeps the outside and lighting sees outward normals.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/mesh.h"

namespace {

using engine::MeshShape;
using engine::ShapeKind;
using engine::Vector3;

struct ShapeCase {
  ShapeKind kind;
  Vector3 size;
  float taper;
  float volume;  // of the ideal solid
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, IsAClosedSolidWhoseTrianglesFaceOutward) {
  const ShapeCase& c = GetParam();
  MeshShape s;
  s.kind = c.kind;
  s.size = c.size;
  s.taper = c.taper;
  s.segments = 48;
  s.position = {3, -2, 1};
  s.rotation = engine::Quaternion::Euler(20, 35, -10);
  auto mesh = engine::BuildMesh({s});
  ASSERT_EQ(mesh->submeshes.size(), 1u);
  double volume = 0;
  int disagreeing = 0, faces = 0, flat = 0;
  const auto& idx = mesh->submeshes[0];
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    Vector3 a = mesh->positions[idx[t]] - s.position, b = mesh->positions[idx[t + 1]] - s.position,
            c3 = mesh->positions[idx[t + 2]] - s.position;
    volume += Vector3::Dot(a, Vector3::Cross(b, c3)) / 6.0;
    Vector3 n = Vector3::Cross(b - a, c3 - a);
    if (n.SqrMagnitude() < 1e-10f) {
      ++flat;
      continue;
    }
    ++faces;
    Vector3 vertexNormal = mesh->normals[idx[t]] + mesh->normals[idx[t + 1]] + mesh->normals[idx[t + 2]];
    if (Vector3::Dot(n, vertexNormal) <= 0) ++disagreeing;
  }
  EXPECT_GT(faces, 0);
  EXPECT_EQ(disagreeing, 0) << "triangles whose winding and normals disagree";
  // A triangle squashed to a line (at the pole of a revolved shape) shows nothing yet costs its
  // corners' lighting.
  EXPECT_EQ(flat, 0) << "triangles without area";
  // Outward winding gives a positive volume (an inside-out solid a negative one).
  EXPECT_NEAR(volume, c.volume, c.volume * 0.04) << engine::EnumToString(c.kind);
}

constexpr float kPi = 3.14159265f;
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{ShapeKind::Box, {1, 2, 3}, 0, 6},
                      ShapeCase{ShapeKind::Wedge, {2, 1, 2}, 1, 2},  // half the box
                      ShapeCase{ShapeKind::Cylinder, {1, 2, 1}, 0, kPi * 0.25f * 2},
                      ShapeCase{ShapeKind::Cone, {1, 3, 1}, 0, kPi * 0.25f * 3 / 3},
                      ShapeCase{ShapeKind::Sphere, {1, 1, 1}, 0, 4.0f / 3 * kPi * 0.125f},
                      ShapeCase{ShapeKind::Torus, {1, 0.2f, 1}, 0, 2 * kPi * kPi * 0.4f * 0.01f}),
    [](const auto& shapeCase) { return engine::EnumToString(shapeCase.param.kind); });

// Each vertex is lit once however many triangles meet at it, so a smooth surface shares its
// corners: a grid's vertex serves about six triangles, an unshared quad's one and a half.
TEST(MeshShapes, SmoothSurfacesShareTheirCorners) {
  for (ShapeKind kind : {ShapeKind::Sphere, ShapeKind::Torus, ShapeKind::Capsule}) {
    MeshShape s;
    s.kind = kind;
    auto mesh = engine::BuildMesh({s});
    const double cornersPerVertex = static_cast<double>(mesh->submeshes[0].size()) / static_cast<double>(mesh->positions.size());
    EXPECT_GT(cornersPerVertex, 4.0) << engine::EnumToString(kind);
  }
}

TEST(MeshShapes, EachMaterialIndexIsItsOwnSubmesh) {
  MeshShape box, ring;
  ring.kind = ShapeKind::Torus;
  ring.material = 2;
  auto mesh = engine::BuildMesh({box, ring});
  ASSERT_EQ(mesh->submeshes.size(), 3u);
  EXPECT_EQ(mesh->submeshes[0].size(), 36u);
  EXPECT_TRUE(mesh->submeshes[1].empty());
  EXPECT_FALSE(mesh->submeshes[2].empty());
}

// A flat 40 m x 10 m slab: its top and bottom are cut into cells for the lamps lit at their
// corners, as fine as the shape asks; a cell of 0, or one from a bad file, keeps faces whole.
TEST(MeshShapes, LongFacesAreCutIntoTheCellsTheShapeAsksFor) {
  struct Case {
    float lampCell;
    size_t triangles;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Top and bottom 40 x 10 cells at 1 m, 10 x 3 at 4 m (10 m is cut in three); the four thin
  // sides are cut along their length only.
  for (Case c : {Case{1, 2 * (2 * 40 * 10) + 2 * (2 * 40) + 2 * (2 * 10)}, Case{4, 2 * (2 * 10 * 3) + 2 * (2 * 10) + 2 * (2 * 3)},
                 Case{0, 12}, Case{-1, 12}, Case{nan, 12}, Case{0.001f, 12}}) {
    MeshShape slab;
    slab.size = {40, 0.2f, 10};
    slab.lampCell = c.lampCell;
    auto mesh = engine::BuildMesh({slab});
    EXPECT_EQ(mesh->submeshes[0].size(), 3 * c.triangles) << "cells of " << c.lampCell << " m";
  }
}

}  // namespace

namespace {

TEST(MeshShapes, ExactlyTheSameShapesShareOneMeshWhileItIsHeld) {
  MeshShape wheel;
  wheel.kind = ShapeKind::Cylinder;
  wheel.size = {0.6f, 0.2f, 0.6f};
  MeshShape thinner = wheel;
  thinner.size.y = 0.19f;
  MeshShape broken = wheel;
  broken.size.x = std::numeric_limits<float>::quiet_NaN();  // a damaged content file

  auto a = engine::SharedMeshOf({wheel});
  EXPECT_EQ(engine::SharedMeshOf({wheel}), a);
  EXPECT_NE(engine::SharedMeshOf({thinner}), a);
  EXPECT_NE(engine::SharedMeshOf({wheel, wheel}), a);
  EXPECT_EQ(engine::SharedMeshOf({broken}), engine::SharedMeshOf({broken}));
  EXPECT_NE(engine::SharedMeshOf({broken}), a);

  // Once nobody holds it, the same shapes make a fresh mesh rather than a dangling one.
  uint64_t version = a->version;
  a.reset();
  auto again = engine::SharedMeshOf({wheel});
  EXPECT_NE(again->version, version);
  EXPECT_FALSE(again->positions.empty());
}

}  // namespace
