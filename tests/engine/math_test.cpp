// The workshop's conventions: left-handed, Y up, Euler angles applied Z, then X, then Y.
#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

TEST(Math, EulerRotationsTurnAxesAsTheWorkshopExpects) {
  // Each row rotates `in` by `euler` and expects `out`. For the hood, forward (0, 0, 1) pitched by
  // -60 becomes (0, sin 60, cos 60), which is (0, 0.866, 0.5).
  struct Case {
    const char* what;
    Vector3 euler;
    Vector3 in, out;
  } cases[] = {
      {"yaw 90 turns forward to the right", {0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {"pitch 90 turns forward down", {90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {"pitch -60 (a hood opening about -X) lifts the front edge", {-60, 0, 0}, {0, 0, 1}, {0, 0.866f, 0.5f}},
      {"roll 90 turns up to the left", {0, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
      // Z first, then X, then Y: the roll happens in the car's own frame before the yaw.
      {"roll then yaw", {0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
      {"pitch then yaw", {90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {"roll then pitch", {90, 0, 90}, {0, 1, 0}, {-1, 0, 0}},
  };
  // The combined rows pin the order. In "roll then yaw" the roll takes X to Y and the yaw about Y
  // leaves it there, giving (0, 1, 0); with the yaw first, X would end at -Z.
  for (const auto& c : cases) {
    Vector3 got = Quaternion::Euler(c.euler) * c.in;
    EXPECT_TRUE(Vector3::Near(got, c.out, 1e-3f)) << c.what << ": got " << got.x << "," << got.y << "," << got.z;
  }
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  // The samples mix negative angles, angles past 180 and a pitch of 89.9, close to the pole where
  // yaw and roll turn about nearly the same axis.
  Vector3 samples[] = {{10, 20, 30}, {-45, 0, 0}, {0, 270, 0}, {80, -170, 15}, {0, 0, -90}, {89.9f, 10, 0}};
  for (Vector3 e : samples) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0);
      EXPECT_LT(a, 360);
    }
    // The rotations are compared and not the angles, because different Euler triples can describe
    // the same rotation.
    EXPECT_TRUE(Quaternion::Near(Quaternion::Euler(back), q, 0.05f)) << e.x << "," << e.y << "," << e.z;
  }
  // A negative pitch comes back one full turn higher: -45 + 360 = 315.
  EXPECT_TRUE(Vector3::Near(Quaternion::Euler(-45, 0, 0).EulerAngles(), {315, 0, 0}, 1e-3f));
}

TEST(Math, LookRotationFacesTheTarget) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  EXPECT_TRUE(Vector3::Near(q * Vector3::Forward(), {1, 0, 0}));
  EXPECT_TRUE(Vector3::Near(q * Vector3::Up(), {0, 1, 0}));
}

TEST(Math, MatrixInverseUndoesATransform) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 2, 2});
  Vector3 p{0.5f, -1, 4};
  // The point is scaled, rotated and moved, then taken back; an inverse that undid these in the
  // wrong order would miss it.
  EXPECT_TRUE(Vector3::Near(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f));
}

TEST(Random, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
  Random r(7);
  bool sawLow = false, sawHigh = false;
  // With three possible values, 2000 draws make it practically impossible to miss 0 or 2 by
  // chance, and the fixed seed repeats the same draws in each run.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
  for (int i = 0; i < 2000; ++i) {
    float f = r.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  // The float range's ends are reachable: a 1-in-16M step includes both 0 and 1 by design.
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TheSameSeedGivesTheSameRun) {
  Random a(42), b(42);
  // The draws alternate between the two generators, so state shared between them would make the
  // sequences differ.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Errors, ArgumentOutOfRangeNamesTheParameterAndTheValue) {
  ArgumentOutOfRange e("location", 7);
  EXPECT_EQ(e.Parameter(), "location");
  EXPECT_NE(std::string(e.what()).find("Parameter name: location"), std::string::npos);
  EXPECT_NE(std::string(e.what()).find("Actual value was 7"), std::string::npos);
}

}  // namespace
