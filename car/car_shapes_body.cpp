// The body: a hollow engine bay (wings, front panel, bulkhead) under the bonnet, a cabin and
// tail with open wheel arches, and a glasshouse whose windscreen, roof and rear glass give each
// body style its outline. The bonnet line follows the engine, so nothing stands through it.
#include <algorithm>
#include <map>
#include <tuple>

#include "car/car_shapes_kit.h"

namespace wrenchly::shapes {

using engine::Vector3;

engine::MeshShape Shape(engine::ShapeKind kind, Vector3 size, Vector3 pos, Vector3 rot, int material, float taper) {
  engine::MeshShape s;
  s.kind = kind;
  s.size = size;
  s.position = pos;
  s.material = material;
  if (rot.x != 0 || rot.y != 0 || rot.z != 0) s.rotation = engine::Quaternion::Euler(rot.x, rot.y, rot.z);
  s.taper = taper;
  return s;
}

engine::Material Material(const std::string& name, const std::string& color, float metallic, float smoothness,
                          const std::string& emission) {
  engine::Material m;
  m.name = name;
  m.colors = {{"_Color", engine::Color::FromHex(color.c_str())},
              {"_EmissionColor", engine::Color::FromHex(emission.c_str(), engine::Color::Black())}};
  m.metallic = metallic;
  m.smoothness = smoothness;
  return m;
}

namespace {

// How a body style draws its outline; runs are the horizontal length of a glass per metre of
// its height.
struct StyleRules {
  float clearance;    // the underside's height above the ground, at least
  float beltLift;     // the window line above the bonnet
  float bulkheadBack;  // the windscreen's foot behind the usual place (a coupé's long bonnet)
  float windscreenRun, rearGlassRun;
  float bootShare;    // a boot's length as a share of the car's length (0: the cabin runs to the tail)
};

StyleRules RulesOf(BodyStyle s) {
  switch (s) {
    case BodyStyle::Saloon: return {0.24f, 0.04f, 0.0f, 1.25f, 0.8f, 0.21f};
    case BodyStyle::Coupe: return {0.24f, 0.03f, 0.3f, 2.1f, 3.0f, 0.08f};
    case BodyStyle::Hatchback: return {0.24f, 0.04f, 0.0f, 1.2f, 0.8f, 0};
    case BodyStyle::Estate: return {0.24f, 0.04f, 0.0f, 1.25f, 0.2f, 0};
    case BodyStyle::Van: return {0.38f, 0.03f, 0.0f, 0.6f, 0.05f, 0};
    case BodyStyle::FourByFour: return {0.38f, 0.04f, 0.0f, 0.9f, 0.12f, 0};
  }
  return RulesOf(BodyStyle::Saloon);
}

const std::map<std::string, BodyStyle>& StyleNames() {
  static const std::map<std::string, BodyStyle> names = {
      {"sedan", BodyStyle::Saloon}, {"hatchback", BodyStyle::Hatchback}, {"estate", BodyStyle::Estate},
      {"van", BodyStyle::Van},      {"suv", BodyStyle::FourByFour},      {"coupe", BodyStyle::Coupe}};
  return names;
}

BodyStyle StyleOf(const std::string& name) {
  auto it = StyleNames().find(name);
  return it == StyleNames().end() ? BodyStyle::Saloon : it->second;
}

engine::Material PaintOf(const CarDimensions& d) { return Material("CarPaint", d.paint, 0.3f, 0.7f); }

}  // namespace

BodyFrame FrameOf(const CarDimensions& d) {
  BodyFrame f;
  f.style = StyleOf(d.style);
  StyleRules rules = RulesOf(f.style);
  f.sill = std::max(rules.clearance, d.wheelRadius * 0.85f);
  f.archTop = 2 * d.wheelRadius + 0.04f;
  f.bonnet = std::max(EngineTop(d), StrutTop(d)) + 0.03f;
  f.belt = f.bonnet + rules.beltLift;
  f.roof = std::max(d.height, f.belt + 0.2f);
  f.front = d.length / 2 - 0.12f;
  f.rear = -d.length / 2 + 0.12f;
  if (f.style == BodyStyle::Van) {
    // Cab forward: the windscreen's foot a little behind the engine's head (half a block's length
    // behind the block's middle).
    f.bulkhead = EngineAnchor(d).z - 0.26f * d.engineSize - 0.2f;
  } else {
    f.bulkhead = d.wheelBase / 2 - d.wheelRadius - 0.2f - rules.bulkheadBack;
  }
  f.hoodRear = f.bulkhead + 0.1f;
  f.archLength = d.wheelRadius + 0.08f;
  // The steering wheel's rim stands 0.27 above the window line: back where the windscreen is
  // higher than that. The seat behind it, but a short car's seat rather forward than over the
  // rear axle, where the arches are open.
  f.steering = f.bulkhead - std::max(0.45f, 0.32f * rules.windscreenRun);
  f.seat = std::max(std::min(f.bulkhead - 0.85f, f.steering - 0.4f), -d.wheelBase / 2 + f.archLength + 0.42f);
  float glass = f.roof - 0.05f - f.belt;
  f.boot = rules.bootShare > 0;
  f.tailBase = f.boot ? f.rear + rules.bootShare * d.length : f.rear + 0.02f;
  f.roofFront = f.bulkhead - rules.windscreenRun * glass;
  f.roofRear = std::min(f.tailBase + rules.rearGlassRun * glass, f.roofFront - 0.4f);
  return f;
}

PartLook CarBody(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  const float W = d.width, wall = 0.05f, arch = f.archLength;
  const float fa = d.wheelBase / 2, ra = -d.wheelBase / 2;
  const int paint = 0, glass = 1, trim = 2;
  auto block = [&](float x0, float x1, float y0, float y1, float z0, float z1, int m) {
    if (x1 - x0 <= 0.001f || y1 - y0 <= 0.001f || z1 - z0 <= 0.001f) return;
    l.shapes.push_back(Box({x1 - x0, y1 - y0, z1 - z0}, {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}, m));
  };
  auto across = [&](float w, float y0, float y1, float z0, float z1, int m) { block(-w / 2, w / 2, y0, y1, z0, z1, m); };
  // Where the arch liners and the wings over the arches start: beyond the tyre's inner face and
  // beyond the struts, which stand up past them.
  const float tyreInner = std::max(d.track / 2 - 0.07f - d.wheelWidth / 2, StrutReach(d)) + 0.02f;

  // The engine bay: wings on both sides around the front arches, the front panel that carries
  // the lamps and the grill, the bulkhead and the scuttle in front of the windscreen.
  // Each wing is dark on its inside, so a look through a wheel opening sees a wheel well.
  for (float side : {-1.0f, 1.0f}) {
    float x0 = side > 0 ? W / 2 - wall : -W / 2, x1 = x0 + wall;
    float s0 = side > 0 ? x0 - 0.01f : x1, s1 = s0 + 0.01f;
    for (auto [y0, z0, z1] : {std::tuple{f.sill, fa + arch, f.front}, std::tuple{f.archTop, fa - arch, fa + arch},
                              std::tuple{f.sill, f.bulkhead, fa - arch}}) {
      block(x0, x1, y0, f.bonnet, z0, z1, paint);
      block(s0, s1, y0, f.bonnet, z0, z1, trim);
    }
    float l0 = side > 0 ? tyreInner : -(W / 2 - wall), l1 = side > 0 ? W / 2 - wall : -tyreInner;
    block(l0, l1, f.archTop, f.archTop + 0.03f, fa - arch, fa + arch, trim);
  }
  across(W, f.sill, f.bonnet, f.front - 0.06f, f.front, paint);
  across(W - 2 * wall, f.sill, f.belt, f.bulkhead - 0.05f, f.bulkhead, trim);
  across(W, f.bonnet - 0.04f, f.belt, f.bulkhead, f.hoodRear, paint);

  // The cabin and the tail up to the window line, open over the rear wheels.
  across(W, f.sill, f.belt, ra + arch, f.bulkhead, paint);
  across(W, f.sill, f.belt, f.rear, ra - arch, paint);
  // Over the rear axle only the wings come down to the arches; between them a floor above the
  // struts, which stay in reach from below.
  for (float side : {-1.0f, 1.0f}) {
    float x0 = side > 0 ? tyreInner : -W / 2, x1 = side > 0 ? W / 2 : -tyreInner;
    block(x0, x1, f.archTop, f.belt, ra - arch, ra + arch, paint);
    block(x0, x1, f.archTop - 0.02f, f.archTop, ra - arch, ra + arch, trim);
    float s0 = side > 0 ? tyreInner - 0.01f : -tyreInner;
    block(s0, s0 + 0.01f, f.archTop - 0.02f, f.belt, ra - arch, ra + arch, trim);
  }
  across(2 * tyreInner, StrutTop(d) + 0.02f, f.belt, ra - arch, ra + arch, trim);
  // Dark sills between the arches, so the doors read above them.
  across(W + 0.01f, f.sill, f.sill + 0.07f, ra + arch, fa - arch, trim);

  // The glasshouse: windscreen, side glass, rear glass, under a painted roof.
  const float gw = W - 0.12f, gh = f.roof - 0.05f - f.belt, gy = f.belt + gh / 2;
  float screenRun = f.bulkhead - f.roofFront, rearRun = f.roofRear - f.tailBase;
  l.shapes.push_back(Shape(engine::ShapeKind::Wedge, {gw, gh, screenRun}, {0, gy, f.bulkhead - screenRun / 2}, {}, glass, 0.97f));
  across(gw, f.belt, f.roof - 0.05f, f.roofRear, f.roofFront, glass);
  l.shapes.push_back(Shape(engine::ShapeKind::Wedge, {gw, gh, rearRun}, {0, gy, f.tailBase + rearRun / 2}, {0, 180, 0}, glass, 0.97f));
  across(W - 0.1f, f.roof - 0.05f, f.roof, f.roofRear - 0.03f, f.roofFront + 0.03f, paint);
  float span = f.roofFront - f.roofRear;
  auto pillar = [&](float share) {
    float z = f.roofFront - share * span;
    across(gw + 0.02f, f.belt, f.roof - 0.05f, z - 0.05f, z + 0.05f, paint);
  };
  switch (f.style) {
    case BodyStyle::Saloon:
    case BodyStyle::Hatchback: pillar(0.5f); break;
    case BodyStyle::Estate: pillar(0.38f), pillar(0.72f); break;
    case BodyStyle::FourByFour:
      pillar(0.45f);
      for (float side : {-1.0f, 1.0f})
        block(side * (W / 2 - 0.17f) - 0.02f, side * (W / 2 - 0.17f) + 0.02f, f.roof, f.roof + 0.05f, f.roofRear + 0.1f,
              f.roofFront - 0.1f, trim);
      break;
    case BodyStyle::Van:
      // A cab with side windows and a closed load space behind it.
      across(gw + 0.02f, f.belt, f.roof - 0.05f, f.roofRear - 0.001f, f.roofFront - 0.8f, paint);
      break;
    case BodyStyle::Coupe: break;
  }
  l.materials = {PaintOf(d), Material("Glass", kGlass, 0.1f, 0.9f), Material("BodyTrim", kTrim, 0.0f, 0.3f)};
  return l;
}

PartLook Hood(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  float len = f.front - f.hoodRear;
  // The hinge is at the rear edge, so the hood swings up from there.
  l.position = {0, f.bonnet + 0.015f, f.hoodRear};
  l.shapes.push_back(Box({d.width - 0.02f, 0.03f, len}, {0, 0, len / 2}));
  l.materials = {PaintOf(d)};
  return l;
}

PartLook TrunkDoor(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  if (f.boot) {
    float len = f.tailBase - f.rear;
    l.position = {0, f.belt + 0.015f, f.tailBase};
    l.shapes.push_back(Box({d.width - 0.06f, 0.03f, len}, {0, 0, -len / 2}));
  } else {
    // A tailgate between the lamps, hinged at the window line.
    float h = f.belt - f.sill - 0.22f;
    l.position = {0, f.belt, f.rear - 0.02f};
    l.shapes.push_back(Box({d.width - 0.7f, h, 0.04f}, {0, -h / 2, 0}));
    if (f.style == BodyStyle::FourByFour) {
      // The spare wheel on the tailgate.
      float spare = std::min(2 * d.wheelRadius * 0.9f, h + 0.1f);
      l.shapes.push_back(CylZ(spare, 0.18f, {0, -h / 2, -0.11f}, 1));
    }
  }
  l.materials = {PaintOf(d), Material("SpareTyre", kRubber, 0.0f, 0.15f)};
  return l;
}

PartLook Bumper(const CarDimensions& d, float end) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0, f.sill + 0.12f, end > 0 ? f.front + 0.05f : f.rear - 0.05f};
  l.shapes.push_back(Box({d.width + 0.02f, 0.18f, 0.12f}, {}));
  l.materials = {Material("BumperTrim", "#26292D", 0.0f, 0.4f)};
  return l;
}

PartLook Grill(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0, f.bonnet - 0.14f, f.front + 0.005f};
  l.shapes.push_back(Box({d.width * 0.42f, 0.16f, 0.03f}, {}));
  for (int i = -1; i <= 1; ++i) l.shapes.push_back(Box({d.width * 0.4f, 0.02f, 0.035f}, {0, i * 0.045f, 0.005f}, 1));
  l.materials = {Material("GrillMesh", "#151617"), Material("GrillChrome", kAluminium, 0.9f, 0.8f)};
  return l;
}

PartLook Headlight(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {side * (d.width / 2 - 0.2f), f.bonnet - 0.13f, f.front + 0.01f};
  l.shapes.push_back(CylZ(0.16f, 0.05f, {}, 0));
  l.shapes.push_back(CylZ(0.19f, 0.03f, {0, 0, -0.015f}, 1));
  l.materials = {Material("HeadlightGlass", "#FFF6D8", 0.1f, 0.9f, "#FFE9A8"), Material("LampRing", kAluminium, 0.8f, 0.7f)};
  return l;
}

PartLook Brakelight(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {side * (d.width / 2 - 0.17f), f.belt - 0.1f, f.rear - 0.01f};
  l.shapes.push_back(Box({0.26f, 0.11f, 0.04f}, {}));
  l.materials = {Material("BrakelightGlass", "#C4161C", 0.1f, 0.8f, "#5A0000")};
  return l;
}

PartLook Mirror(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  // On the door at the foot of the windscreen pillar.
  l.position = {side * (d.width / 2 + 0.04f), f.belt + 0.03f, f.bulkhead - 0.2f};
  l.shapes.push_back(Box({0.13f, 0.09f, 0.06f}, {}));
  l.shapes.push_back(Box({0.11f, 0.07f, 0.01f}, {0, 0, -0.032f}, 1));
  l.materials = {PaintOf(d), Material("MirrorGlass", "#D8E2EA", 1.0f, 0.95f)};
  return l;
}

}  // namespace wrenchly::shapes

namespace wrenchly {
bool IsBodyStyle(const std::string& name) { return shapes::StyleNames().count(name) > 0; }
}  // namespace wrenchly
