// Every car model in content closes its body around its parts: the engine's top end under the
// bonnet, the struts and wheels under the wings and in the arches, the seat and the steering
// wheel under the roof, what hangs below the floor inside the car's footprint, and the lamps and
// bumpers on the outside of the panels they are fitted to. Checked with rays from every vertex
// of every part against the body's panels (the shell, the bonnet and the boot lid or tailgate).
#include <algorithm>
#include <optional>
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "engine/render/mesh_filter.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Vector3;

struct Triangle {
  Vector3 a, b, c;
  const CarPart* part;
};

struct Hit {
  const CarPart* part;
  float distance;
  bool frontFacing;  // entering a panel from outside, not leaving one from within
};

// Moller-Trumbore; the engine winds triangles so that Cross(b - a, c - a) points out of the solid.
std::optional<Hit> FirstHit(const std::vector<Triangle>& shell, Vector3 origin, Vector3 dir) {
  std::optional<Hit> best;
  for (const Triangle& t : shell) {
    Vector3 e1 = t.b - t.a, e2 = t.c - t.a, p = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, p);
    if (std::abs(det) < 1e-9f) continue;
    Vector3 s = origin - t.a;
    float u = Vector3::Dot(s, p) / det;
    if (u < 0 || u > 1) continue;
    Vector3 q = Vector3::Cross(s, e1);
    float v = Vector3::Dot(dir, q) / det;
    if (v < 0 || u + v > 1) continue;
    float dist = Vector3::Dot(e2, q) / det;
    if (dist <= 1e-4f || (best && best->distance <= dist)) continue;
    best = Hit{t.part, dist, Vector3::Dot(Vector3::Cross(e1, e2), dir) < 0};
  }
  return best;
}

// A part's mesh vertices in the car's own frame.
std::vector<Vector3> VerticesInCar(CarPart& part, const engine::Transform& car) {
  std::vector<Vector3> out;
  auto* filter = part.GetComponent<engine::MeshFilter>();
  if (!filter) return out;
  engine::Matrix4x4 m = car.worldToLocalMatrix() * part.transform().localToWorldMatrix();
  for (Vector3 p : filter->GetMesh().positions) out.push_back(m.MultiplyPoint(p));
  return out;
}

enum class Place {
  UnderBonnet,  // the engine's top end: the first panel straight above is the bonnet
  Enclosed,     // struts, hubs, wheels: a panel above, none of it buried in one
  InCabin,      // the seat and the steering wheel: roof above, sides on both hands
  Below,        // under the floor: inside the footprint, above the ground, below the window line
  OnFront,      // fitted to the outside of the nose, facing forward
  OnTail,
  Aside,        // mirrors, out beside the cabin
};

struct Rule {
  const char* prefix;
  Place place;
};

constexpr Rule kRules[] = {
    {"EngineBlock", Place::UnderBonnet},  {"CylinderHeadCover", Place::UnderBonnet}, {"CylinderHead", Place::UnderBonnet},
    {"Camshaft", Place::UnderBonnet},     {"Pistons", Place::UnderBonnet},            {"IntakeManifold", Place::UnderBonnet},
    {"Carburetor", Place::UnderBonnet},   {"AirFilter", Place::UnderBonnet},          {"IgnitionSystem", Place::UnderBonnet},
    {"ExhaustManifold", Place::UnderBonnet}, {"Compressor", Place::UnderBonnet},      {"TimingBelt", Place::UnderBonnet},
    {"Crankshaft", Place::Enclosed},      {"OilPan", Place::Below},                   {"Clutch", Place::Below},
    {"GearBox", Place::Below},            {"Driveshaft", Place::Below},               {"ExhaustHighway", Place::Below},
    {"Muffler", Place::Below},            {"BeamAxle", Place::Enclosed},              {"Absorber", Place::Enclosed},
    {"Hub", Place::Enclosed},             {"BrakeDisk", Place::Enclosed},             {"Caliper", Place::Enclosed},
    {"Arm", Place::Enclosed},             {"Wheel", Place::Enclosed},                 {"DriverSeat", Place::InCabin},
    {"SteeringWheel", Place::InCabin},   {"BumperFront", Place::OnFront},            {"Grill", Place::OnFront},
    {"Headlight", Place::OnFront},        {"BumperRear", Place::OnTail},              {"Brakelight", Place::OnTail},
    {"Mirror", Place::Aside},
};

bool IsShell(const std::string& name) { return name == "CarBody" || name == "Hood" || name == "TrunkDoor"; }

class CarBodyFitTest : public GameTest {};

TEST_F(CarBodyFitTest, EveryModelsBodyClosesAroundItsPartsAndNothingStandsThroughAPanel) {
  auto* cars = world().Find("Workshop/Cars", true);
  ASSERT_NE(cars, nullptr);
  std::vector<ParametersKeeper*> models = cars->GetComponentsInChildren<ParametersKeeper>(true);
  ASSERT_FALSE(models.empty());
  const Vector3 up{0, 1, 0};
  for (ParametersKeeper* car : models) {
    SCOPED_TRACE(car->CarName);
    const engine::Transform& frame = car->transform();
    std::vector<CarPart*> parts = car->gameObject().GetComponentsInChildren<CarPart>(true);
    std::vector<Triangle> shell;
    engine::Bounds body{};
    bool bodySeen = false;
    for (CarPart* p : parts) {
      if (!IsShell(p->name())) continue;
      auto* filter = p->GetComponent<engine::MeshFilter>();
      std::vector<Vector3> v = VerticesInCar(*p, frame);
      for (const auto& sub : filter->GetMesh().submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) shell.push_back({v[sub[i]], v[sub[i + 1]], v[sub[i + 2]], p});
      if (p->name() != "CarBody") continue;
      for (Vector3 q : v) bodySeen ? body.Encapsulate(q) : (body = {q, {}}, void(bodySeen = true));
    }
    ASSERT_TRUE(bodySeen);
    // What hangs below may reach as far as the bumpers do (a tail pipe ends under the rear one).
    engine::Bounds footprint = body;
    for (CarPart* p : parts)
      if (p->name().rfind("Bumper", 0) == 0)
        for (Vector3 q : VerticesInCar(*p, frame)) footprint.Encapsulate(q);
    float bonnetLine = body.max().y;
    for (CarPart* p : parts)
      if (p->name() == "Hood")
        for (Vector3 q : VerticesInCar(*p, frame)) bonnetLine = std::min(bonnetLine, q.y);
    for (CarPart* p : parts) {
      if (IsShell(p->name())) continue;
      const Rule* rule = nullptr;
      for (const Rule& r : kRules)
        if (p->name().rfind(r.prefix, 0) == 0) {
          rule = &r;
          break;
        }
      ASSERT_NE(rule, nullptr) << "no rule for " << p->name();
      std::vector<Vector3> vertices = VerticesInCar(*p, frame);
      Vector3 lo = vertices.front(), hi = lo;
      for (Vector3 q : vertices) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
      }
      Vector3 centre = (lo + hi) * 0.5f;
      const std::string& name = p->name();
      switch (rule->place) {
        case Place::UnderBonnet:
          for (Vector3 q : vertices) {
            auto hit = FirstHit(shell, q, up);
            ASSERT_TRUE(hit && hit->frontFacing && hit->part->name() == "Hood")
                << name << " at " << q.x << ", " << q.y << ", " << q.z << " is not under the bonnet"
                << (hit ? " (first above: " + hit->part->name() + (hit->frontFacing ? ")" : ", from inside it)") : "");
          }
          [[fallthrough]];
        case Place::Enclosed:
          for (Vector3 q : vertices) {
            auto hit = FirstHit(shell, q, up);
            ASSERT_TRUE(hit && hit->frontFacing) << name << " at " << q.x << ", " << q.y << ", " << q.z
                                                 << (hit ? " stands inside a panel" : " has no panel above it");
          }
          EXPECT_LE(hi.x, body.max().x + 1e-3f) << name << " stands out of the body's side";
          EXPECT_GE(lo.x, body.min().x - 1e-3f) << name << " stands out of the body's side";
          break;
        case Place::InCabin:
          for (Vector3 q : vertices)
            for (Vector3 dir : {up, Vector3{1, 0, 0}, Vector3{-1, 0, 0}})
              ASSERT_TRUE(FirstHit(shell, q, dir)) << name << " at " << q.x << ", " << q.y << ", " << q.z
                                                   << " is out of the cabin towards " << dir.x << ", " << dir.y;
          break;
        case Place::Below:
          EXPECT_GT(lo.y, 0.03f) << name << " touches the ground";
          EXPECT_LT(hi.y, bonnetLine) << name;
          EXPECT_TRUE(lo.x >= footprint.min().x && hi.x <= footprint.max().x && lo.z >= footprint.min().z &&
                      hi.z <= footprint.max().z)
              << name << " sticks out of the car's footprint";
          break;
        case Place::OnFront:
        case Place::OnTail:
        case Place::Aside: {
          Vector3 out = rule->place == Place::OnFront ? Vector3{0, 0, 1}
                        : rule->place == Place::OnTail ? Vector3{0, 0, -1}
                                                       : Vector3{centre.x < 0 ? -1.0f : 1.0f, 0, 0};
          EXPECT_FALSE(FirstHit(shell, centre, out)) << name << " is buried behind a panel";
          auto behind = FirstHit(shell, centre, out * -1.0f);
          EXPECT_TRUE(behind && behind->distance < 0.12f) << name << " does not sit on the body";
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace wrenchly::testing
