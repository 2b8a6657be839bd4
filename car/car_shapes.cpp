// Part looks: a wheel is a dark tyre around a rim at its corner, a brake disk a thin disk behind
// it, the engine block a box in the engine bay (the body and its panels: car_shapes_body.cpp).
#include "car/car_shapes.h"

#include <algorithm>
#include <functional>
#include <map>

#include "car/car_shapes_kit.h"

namespace wrenchly {

using engine::Vector3;

using namespace shapes;

// Gives callers the sill height without exposing the body frame it is read from.
float SillHeight(const CarDimensions& d) { return FrameOf(d).sill; }

namespace {

PartLook DriverSeat(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {-0.35f, f.sill + 0.18f, f.seat};
  l.shapes.push_back(Box({0.48f, 0.12f, 0.5f}, {}));
  l.shapes.push_back(Shape(engine::ShapeKind::Box, {0.48f, 0.6f, 0.1f}, {0, 0.32f, -0.26f}, {-12, 0, 0}));
  l.shapes.push_back(Box({0.28f, 0.16f, 0.08f}, {0, 0.72f, -0.3f}));
  l.materials = {Material("SeatFabric", d.interior, 0.0f, 0.1f)};
  return l;
}

PartLook SteeringWheel(const CarDimensions&) {
  PartLook l;
  l.shapes.push_back(Shape(engine::ShapeKind::Torus, {0.38f, 0.035f, 0.38f}, {}, {90, 0, 0}));
  l.shapes.push_back(CylZ(0.09f, 0.05f, {}, 0));
  l.shapes.push_back(Box({0.34f, 0.03f, 0.02f}, {}));
  l.materials = {Material("SteeringRubber", "#202124", 0.0f, 0.3f)};
  return l;
}

PartLook Muffler(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0.3f, f.sill - 0.08f, f.rear + 0.35f};
  l.shapes.push_back(Shape(engine::ShapeKind::Capsule, {0.2f, 0.45f, 0.2f}, {}, {90, 0, 0}));
  l.shapes.push_back(CylZ(0.06f, 0.2f, {0, -0.03f, -0.3f}, 0));
  l.materials = {Material("MufflerSteel", kDarkSteel, 0.7f, 0.4f)};
  return l;
}

// --- corner parts: a hub at its anchor carries the disk, caliper, absorber and arm ---

PartLook Hub(const CarDimensions&, float side) {
  PartLook l;
  l.shapes.push_back(CylX(0.17f, 0.1f, {}, 0));
  l.shapes.push_back(Box({0.07f, 0.3f, 0.1f}, {-side * 0.05f, 0.0f, 0}, 0));
  l.materials = {Material("HubCastIron", kCastIron, 0.6f, 0.4f)};
  return l;
}

PartLook BrakeDisk(const CarDimensions& d, float side) {
  PartLook l;
  l.position = {side * 0.07f, 0, 0};
  l.shapes.push_back(CylX(d.wheelRadius * 1.25f, 0.025f, {}, 0));
  l.shapes.push_back(CylX(d.wheelRadius * 0.5f, 0.05f, {side * 0.01f, 0, 0}, 1));
  l.materials = {Material("DiskSteel", kSteel, 0.9f, 0.6f), Material("DiskHat", kDarkSteel, 0.7f, 0.4f)};
  return l;
}

PartLook Caliper(const CarDimensions& d, float side) {
  PartLook l;
  l.position = {side * 0.07f, d.wheelRadius * 0.5f, -0.06f};
  l.shapes.push_back(Box({0.07f, 0.1f, 0.12f}, {}));
  l.materials = {Material("CaliperPaint", "#C0392B", 0.4f, 0.6f)};
  return l;
}

// The strut stands inboard of the hub: its middle this far in and up, its length, its spring.
constexpr float kStrutInset = 0.08f, kStrutRise = 0.3f, kStrutLength = 0.5f, kSpringDiameter = 0.13f;

PartLook Absorber(const CarDimensions&, float side) {
  PartLook l;
  l.position = {-side * kStrutInset, kStrutRise, 0};
  l.shapes.push_back(CylY(0.06f, kStrutLength, {}, 0));
  for (float y : {0.1f, 0.0f, -0.1f})
    l.shapes.push_back(Shape(engine::ShapeKind::Torus, {kSpringDiameter, 0.02f, kSpringDiameter}, {0, y, 0}, {}, 1));
  l.materials = {Material("DamperBody", kDarkSteel, 0.6f, 0.5f), Material("SpringPaint", "#E8B923", 0.3f, 0.6f)};
  return l;
}

PartLook Arm(const CarDimensions&, float side) {
  PartLook l;
  l.position = {-side * 0.25f, -0.08f, 0};
  l.shapes.push_back(Box({0.42f, 0.04f, 0.1f}, {}));
  l.shapes.push_back(Shape(engine::ShapeKind::Box, {0.36f, 0.04f, 0.07f}, {-side * 0.02f, 0, -0.12f}, {0, side * 25, 0}));
  l.materials = {Material("ArmSteel", "#2F3237", 0.5f, 0.3f)};
  return l;
}

PartLook Wheel(const CarDimensions& d, float side) {
  PartLook l;
  float R = d.wheelRadius, w = d.wheelWidth;
  l.position = {side * 0.06f, 0, 0};
  l.shapes.push_back(Shape(engine::ShapeKind::Torus, {2 * R, w, 2 * R}, {}, {0, 0, 90}, 0));
  l.shapes.push_back(CylX(2 * R * 0.66f, w * 0.8f, {}, 1));
  l.shapes.push_back(CylX(2 * R * 0.18f, w * 0.9f, {side * 0.01f, 0, 0}, 1));
  l.materials = {Material("Tyre", kRubber, 0.0f, 0.15f), Material("RimPaint", d.rim, 0.9f, 0.7f)};
  return l;
}

PartLook BeamAxle(const CarDimensions& d) {
  PartLook l;
  l.shapes.push_back(CylX(0.09f, d.track - 0.35f, {}, 0));
  l.shapes.push_back(Shape(engine::ShapeKind::Sphere, {0.26f, 0.24f, 0.24f}, {}, {}, 0));
  l.materials = {Material("AxleSteel", kDarkSteel, 0.6f, 0.4f)};
  return l;
}

// --- engine parts, placed relative to the engine block ---

// The block's size for an engine size of 1, and how far the head, its cover and the air filter
// rise above the block's deck.
constexpr float kBlockHeight = 0.38f, kBlockLength = 0.52f, kBlockWidth = 0.44f, kAboveDeck = 0.3f;

PartLook EnginePart(const std::string& kind, const CarDimensions& d) {
  float s = d.engineSize;
  PartLook l;
  auto mat = [&](const std::string& name, const char* color, float metallic = 0.5f) {
    l.materials = {Material(name, color, metallic, 0.4f)};
  };
  float blockH = kBlockHeight * s, blockL = kBlockLength * s, blockW = kBlockWidth * s;
  float top = blockH / 2;
  if (kind == "EngineBlock") {
    l.shapes.push_back(Box({blockW, blockH, blockL}, {}));
    l.shapes.push_back(Box({blockW * 0.7f, blockH * 0.3f, blockL * 0.9f}, {0, -blockH * 0.35f, 0}));
    mat("BlockCastIron", kCastIron, 0.6f);
  } else if (kind == "Crankshaft") {
    l.position = {0, -blockH * 0.3f, 0};
    // The nose and its pulley stand clear of the block's front face, where a touch reaches them.
    l.shapes.push_back(CylZ(0.07f, blockL + 0.24f, {}, 0));
    l.shapes.push_back(CylZ(0.24f * s, 0.05f, {0, 0, blockL / 2 + 0.12f}, 0));
    mat("ForgedSteel", kSteel, 0.9f);
  } else if (kind == "Pistons") {
    // The crowns stand a little proud of the deck, as at top dead centre, so that with the
    // head off a touch reaches them past the block around them.
    l.position = {0, top - 0.01f, 0};
    for (int i = 0; i < 4; ++i) l.shapes.push_back(CylY(0.08f * s, 0.12f, {0, 0, (i - 1.5f) * blockL / 4.2f}));
    mat("PistonAlloy", kAluminium, 0.8f);
  } else if (kind == "OilPan") {
    l.position = {0, -blockH / 2 - 0.06f, -0.02f};
    l.shapes.push_back(Shape(engine::ShapeKind::Wedge, {blockW * 0.85f, 0.12f, blockL * 0.9f}, {}, {180, 0, 0}, 0, 0.25f));
    mat("OilPanSteel", "#3B3F45", 0.6f);
  } else if (kind == "CylinderHead") {
    l.position = {0, top + 0.065f, 0};
    l.shapes.push_back(Box({blockW * 0.95f, 0.13f, blockL * 0.97f}, {}));
    mat("HeadAlloy", kAluminium, 0.7f);
  } else if (kind == "Camshaft") {
    l.position = {0, top + 0.15f, 0};
    l.shapes.push_back(CylZ(0.045f, blockL * 0.95f, {}, 0));
    mat("CamSteel", kSteel, 0.9f);
  } else if (kind == "CamshaftBearingBridge") {
    l.position = {0, top + 0.175f, 0};
    l.shapes.push_back(Box({0.14f, 0.03f, blockL * 0.9f}, {}));
    mat("BridgeAlloy", "#9AA0A6", 0.7f);
  } else if (kind == "CylinderHeadCover") {
    l.position = {0, top + 0.225f, 0};
    l.shapes.push_back(Shape(engine::ShapeKind::Wedge, {blockW * 0.85f, 0.07f, blockL * 0.93f}, {}, {}, 0, 0.0f));
    l.shapes.push_back(CylY(0.05f, 0.03f, {blockW * 0.2f, 0.045f, blockL * 0.25f}, 0));
    mat("CoverPaint", "#9E1B1B", 0.4f);
  } else if (kind == "TimingBelt") {
    l.position = {blockW * 0.1f, top * 0.3f, blockL / 2 + 0.03f};
    l.shapes.push_back(Box({0.16f, blockH + 0.25f, 0.025f}, {}));
    l.shapes.push_back(Shape(engine::ShapeKind::Torus, {0.16f, 0.025f, 0.16f}, {0, (blockH + 0.25f) / 2 - 0.06f, 0}, {90, 0, 0}));
    mat("BeltRubber", "#141414", 0.0f);
  } else if (kind == "IntakeManifold") {
    l.position = {-blockW / 2 - 0.07f, top + 0.05f, 0};
    l.shapes.push_back(Box({0.12f, 0.14f, blockL * 0.8f}, {}));
    for (int i = 0; i < 4; ++i) l.shapes.push_back(CylX(0.05f, 0.1f, {0.06f, 0, (i - 1.5f) * blockL / 4.5f}));
    mat("IntakeAlloy", "#A7ADB3", 0.7f);
  } else if (kind == "Carburetor") {
    l.position = {-blockW / 2 - 0.1f, top + 0.17f, 0};
    l.shapes.push_back(CylY(0.11f, 0.1f, {}));
    l.shapes.push_back(Box({0.12f, 0.05f, 0.12f}, {0, -0.05f, 0}));
    mat("CarbZinc", "#C8B97A", 0.7f);
  } else if (kind == "AirFilter") {
    l.position = {-blockW / 2 - 0.1f, top + 0.255f, 0};
    l.shapes.push_back(CylY(0.32f, 0.06f, {}));
    l.shapes.push_back(CylY(0.06f, 0.065f, {0, 0.005f, 0}, 0));
    mat("FilterHousing", "#1F2A36", 0.4f);
  } else if (kind == "Compressor") {
    l.position = {blockW / 2 + 0.12f, 0.02f, blockL * 0.25f};
    l.shapes.push_back(Shape(engine::ShapeKind::Torus, {0.2f, 0.08f, 0.2f}, {}, {0, 0, 90}));
    l.shapes.push_back(CylX(0.1f, 0.12f, {}, 0));
    mat("TurboSteel", "#6C7075", 0.8f);
  } else if (kind == "CompressorPiping") {
    l.position = {0, top + 0.08f, blockL / 2 + 0.12f};
    l.shapes.push_back(CylX(0.07f, blockW + 0.3f, {}, 0));
    mat("PipingAlloy", kAluminium, 0.8f);
  } else if (kind == "IgnitionSystem") {
    // The distributor stands beside the head, over the exhaust manifold, below the bonnet line.
    l.position = {blockW / 2 + 0.04f, top + 0.14f, -blockL * 0.3f};
    l.shapes.push_back(CylY(0.07f, 0.1f, {}));
    for (int i = 0; i < 4; ++i) l.shapes.push_back(Box({0.03f, 0.03f, 0.03f}, {-0.06f, 0.03f, (i - 1.5f) * 0.05f}));
    mat("IgnitionBakelite", "#2A2118", 0.1f);
  } else if (kind == "ExhaustManifold") {
    l.position = {blockW / 2 + 0.06f, top + 0.03f, 0};
    l.shapes.push_back(Box({0.1f, 0.11f, blockL * 0.8f}, {}));
    l.shapes.push_back(CylY(0.07f, 0.3f, {0.02f, -0.2f, -blockL * 0.3f}, 0));
    mat("ManifoldIron", "#5A3E2B", 0.6f);
  } else if (kind == "ExhaustHighway") {
    // The pipe runs from under the engine to the muffler at the back.
    BodyFrame f = FrameOf(d);
    float engineZ = EngineAnchor(d).z, engineY = EngineAnchor(d).y;
    float startZ = engineZ - blockL / 2, endZ = f.rear + 0.6f;
    l.position = {0.3f, (f.sill - 0.1f) - engineY, (startZ + endZ) / 2 - engineZ};
    l.shapes.push_back(CylZ(0.06f, startZ - endZ, {}, 0));
    mat("ExhaustSteel", "#6D6A66", 0.7f);
  } else if (kind == "Clutch") {
    l.position = {0, -blockH * 0.3f, -blockL / 2 - 0.04f};
    l.shapes.push_back(CylZ(0.28f * s, 0.05f, {}, 0));
    mat("ClutchPlate", "#4E4A45", 0.5f);
  } else if (kind == "GearBox") {
    l.position = {0, -blockH * 0.3f, -blockL / 2 - 0.28f};
    l.shapes.push_back(Shape(engine::ShapeKind::Wedge, {0.3f, 0.28f, 0.42f}, {}, {0, 180, 0}, 0, 0.35f));
    mat("GearboxAlloy", "#8D9298", 0.6f);
  } else if (kind == "DriveshaftL" || kind == "DriveshaftR") {
    float side = kind == "DriveshaftL" ? -1.0f : 1.0f;
    Vector3 hub = HubAnchor(d, side, 1), engine = EngineAnchor(d);
    float len = std::abs(hub.x) - 0.2f;
    l.position = {side * (0.1f + len / 2), hub.y - engine.y, hub.z - engine.z};
    l.shapes.push_back(CylX(0.05f, len, {}, 0));
    l.shapes.push_back(Shape(engine::ShapeKind::Sphere, {0.09f, 0.09f, 0.09f}, {-side * len / 2, 0, 0}, {}, 0));
    l.shapes.push_back(Shape(engine::ShapeKind::Sphere, {0.09f, 0.09f, 0.09f}, {side * len / 2, 0, 0}, {}, 0));
    mat("ShaftSteel", "#3E4247", 0.7f);
  } else if (kind == "DriveshaftRWD") {
    Vector3 engine = EngineAnchor(d);
    float startZ = engine.z - blockL / 2 - 0.5f, endZ = -d.wheelBase / 2 + 0.15f;
    l.position = {0, d.wheelRadius - engine.y, (startZ + endZ) / 2 - engine.z};
    l.shapes.push_back(CylZ(0.07f, startZ - endZ, {}, 0));
    mat("ShaftSteel", "#3E4247", 0.7f);
  }
  return l;
}

}  // namespace

namespace shapes {
// The clearance above the deck is not scaled, since the heights stacked there are fixed too. A
// wheel radius of 0.3 and size 1 give 0.3 + 0.12 + 0.19 + 0.3 = 0.91, and 0.1 more for an suv or
// van.
float EngineTop(const CarDimensions& d) { return EngineAnchor(d).y + kBlockHeight * d.engineSize / 2 + kAboveDeck; }
// Assumes the absorber hangs from a hub at wheel-centre height: a radius of 0.3 gives 0.3 + 0.3 +
// 0.25 = 0.85.
float StrutTop(const CarDimensions& d) { return d.wheelRadius + kStrutRise + kStrutLength / 2; }
// Distance from the car's middle to the outer edge of the spring, 0.605 for a track of 1.5. The
// right front hub stands for all four, because end does not affect x.
float StrutReach(const CarDimensions& d) { return HubAnchor(d, 1, 1).x - kStrutInset + kSpringDiameter / 2; }
}  // namespace shapes

// Side is -1 for left and 1 for right, end is 1 for front and -1 for rear. The arms, driveshafts,
// beam axle and strut measures rely on these offsets.
Vector3 HubAnchor(const CarDimensions& d, float side, float end) {
  return {side * (d.track / 2 - 0.13f), d.wheelRadius, end * d.wheelBase / 2};
}
Vector3 ArmAnchor(const CarDimensions& d, float side, float end) {
  return {side * (d.track / 2 - 0.38f), d.wheelRadius - 0.08f, end * d.wheelBase / 2};
}
// The taller styles are matched by exact name. Engine parts that must meet something outside the
// engine subtract this point, so they follow when it moves.
Vector3 EngineAnchor(const CarDimensions& d) {
  return {0, d.wheelRadius + 0.12f + (d.style == "suv" || d.style == "van" ? 0.1f : 0.0f), d.wheelBase / 2 + 0.05f};
}
Vector3 BeamAxleAnchor(const CarDimensions& d) { return {0, d.wheelRadius, -d.wheelBase / 2}; }
Vector3 SteeringWheelAnchor(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  return {-0.35f, f.belt + 0.08f, f.steering};
}
Vector3 DriverEye(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  return {-0.35f, f.roof - 0.2f, f.seat - 0.05f};
}

// Side matters only to the corner parts; kinds with Left or Right in their name fix it themselves,
// and no look depends on end.
PartLook LookOf(const std::string& kind, const CarDimensions& d, float side, float end) {
  // Built once, on the first call. The entries capture nothing and receive the dimensions with
  // each call, so one table serves cars of every size.
  static const std::map<std::string, std::function<PartLook(const CarDimensions&, float, float)>> kLooks = {
      {"CarBody", [](const CarDimensions& dims, float, float) { return CarBody(dims); }},
      {"Hood", [](const CarDimensions& dims, float, float) { return Hood(dims); }},
      {"TrunkDoor", [](const CarDimensions& dims, float, float) { return TrunkDoor(dims); }},
      {"BumperFront", [](const CarDimensions& dims, float, float) { return Bumper(dims, 1); }},
      {"BumperRear", [](const CarDimensions& dims, float, float) { return Bumper(dims, -1); }},
      {"Grill", [](const CarDimensions& dims, float, float) { return Grill(dims); }},
      {"HeadlightLeft", [](const CarDimensions& dims, float, float) { return Headlight(dims, -1); }},
      {"HeadlightRight", [](const CarDimensions& dims, float, float) { return Headlight(dims, 1); }},
      {"BrakelightLeft", [](const CarDimensions& dims, float, float) { return Brakelight(dims, -1); }},
      {"BrakelightRight", [](const CarDimensions& dims, float, float) { return Brakelight(dims, 1); }},
      {"MirrorLeft", [](const CarDimensions& dims, float, float) { return Mirror(dims, -1); }},
      {"MirrorRight", [](const CarDimensions& dims, float, float) { return Mirror(dims, 1); }},
      {"DriverSeat", [](const CarDimensions& dims, float, float) { return DriverSeat(dims); }},
      {"SteeringWheel", [](const CarDimensions& dims, float, float) { return SteeringWheel(dims); }},
      {"Muffler", [](const CarDimensions& dims, float, float) { return Muffler(dims); }},
      {"Hub", [](const CarDimensions& dims, float s, float) { return Hub(dims, s); }},
      {"BrakeDisk", [](const CarDimensions& dims, float s, float) { return BrakeDisk(dims, s); }},
      {"Caliper", [](const CarDimensions& dims, float s, float) { return Caliper(dims, s); }},
      {"Absorber", [](const CarDimensions& dims, float s, float) { return Absorber(dims, s); }},
      {"Arm", [](const CarDimensions& dims, float s, float) { return Arm(dims, s); }},
      {"Wheel", [](const CarDimensions& dims, float s, float) { return Wheel(dims, s); }},
      {"BeamAxle", [](const CarDimensions& dims, float, float) { return BeamAxle(dims); }},
  };
  (void)end;
  auto it = kLooks.find(kind);
  if (it != kLooks.end()) return it->second(d, side, end);
  // Whatever is not in the table is taken for an engine part, so a misspelt kind comes back as an
  // empty look rather than an error.
  return EnginePart(kind, d);
}

}  // namespace wrenchly
