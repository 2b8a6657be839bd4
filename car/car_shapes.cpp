// Part looks: a wheel is a dark tyre around a rim at its corner, a brake disk a thin disk behind
// it, the engine block a box in the engine bay, the car body boxes and wedges in a car's shape.
#include "car/car_shapes.h"

#include <algorithm>
#include <functional>
#include <map>

namespace wrenchly {

using engine::Json;
using engine::Vector3;

namespace {

Json Shape(const char* kind, Vector3 size, Vector3 pos, Vector3 rot = {}, int material = 0, float taper = 0) {
  Json s = {{"kind", kind},
            {"size", {size.x, size.y, size.z}},
            {"position", {pos.x, pos.y, pos.z}},
            {"material", material}};
  if (rot.x != 0 || rot.y != 0 || rot.z != 0) s["rotation"] = {rot.x, rot.y, rot.z};
  if (taper != 0) s["taper"] = taper;
  return s;
}
Json Box(Vector3 size, Vector3 pos, int m = 0) { return Shape("Box", size, pos, {}, m); }
// A cylinder lying along X (wheels, disks, axles), along Z (shafts, pipes) or standing.
Json CylX(float diameter, float length, Vector3 pos, int m = 0) {
  return Shape("Cylinder", {diameter, length, diameter}, pos, {0, 0, 90}, m);
}
Json CylZ(float diameter, float length, Vector3 pos, int m = 0) {
  return Shape("Cylinder", {diameter, length, diameter}, pos, {90, 0, 0}, m);
}
Json CylY(float diameter, float height, Vector3 pos, int m = 0) {
  return Shape("Cylinder", {diameter, height, diameter}, pos, {}, m);
}

Json Material(const std::string& name, const std::string& color, float metallic = 0, float smoothness = 0.3f,
              const std::string& emission = "#000000") {
  return {{"name", name},
          {"colors", Json::array({{{"name", "_Color"}, {"value", color}}, {{"name", "_EmissionColor"}, {"value", emission}}})},
          {"metallic", metallic},
          {"smoothness", smoothness}};
}

const char* kSteel = "#8E959C";
const char* kDarkSteel = "#4A4F55";
const char* kRubber = "#1C1C1E";
const char* kGlass = "#2E4456";
const char* kCastIron = "#5E6166";
const char* kAluminium = "#B9BEC4";

// Car shape measures shared by the body parts.
struct BodyFrame {
  float sill, belt, roof;          // heights
  float front, rear;               // body ends (z)
  float cabinFront, cabinRear;     // windshield base and rear window base (z)
  float hoodRear, trunkFront;      // where hood and trunk lid start
  bool hatch, pickup;
};

BodyFrame FrameOf(const CarDimensions& d) {
  BodyFrame f{};
  f.hatch = d.style == "hatchback" || d.style == "suv";
  f.pickup = d.style == "pickup";
  float clearance = d.style == "suv" || f.pickup ? 0.38f : 0.24f;
  f.sill = std::max(clearance, d.wheelRadius * 0.85f);
  f.roof = d.height;
  f.belt = f.sill + (d.height - f.sill) * (d.style == "coupe" ? 0.5f : 0.45f);
  f.front = d.length / 2 - 0.12f;
  f.rear = -d.length / 2 + 0.12f;
  f.cabinFront = d.wheelBase / 2 - d.wheelRadius - (d.style == "coupe" ? 0.35f : 0.2f);
  f.hoodRear = f.cabinFront;
  if (f.hatch)
    f.cabinRear = f.rear + 0.05f;
  else if (f.pickup)
    f.cabinRear = f.cabinFront - 1.35f;
  else
    f.cabinRear = -d.wheelBase / 2 + 0.05f;
  f.trunkFront = f.hatch ? f.rear : f.cabinRear;
  return f;
}

}  // namespace

float SillHeight(const CarDimensions& d) { return FrameOf(d).sill; }

namespace {

PartLook CarBody(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  float R = d.wheelRadius, W = d.width, arch = R + 0.06f;
  float fa = d.wheelBase / 2, ra = -d.wheelBase / 2;
  float lowH = f.belt - f.sill;
  auto slab = [&](float z0, float z1, float y0, float y1, float w) {
    l.shapes.push_back(Box({w, y1 - y0, z1 - z0}, {0, (y0 + y1) / 2, (z0 + z1) / 2}));
  };
  // Sides between the wheel arches, the nose and tail above the wheels, a narrower floor
  // between the wheels, so the arches stay open.
  slab(ra + arch, fa - arch, f.sill, f.belt, W);
  slab(fa - arch, f.front, 2 * R * 0.92f, f.belt, W);
  slab(f.rear, ra + arch, 2 * R * 0.92f, f.belt, W);
  slab(fa - arch, f.front, f.sill, 2 * R * 0.92f, d.track - d.wheelWidth - 0.12f);
  slab(f.rear, ra + arch, f.sill, 2 * R * 0.92f, d.track - d.wheelWidth - 0.12f);
  (void)lowH;
  // The cabin: glass wedges front and back under a painted roof.
  float cabinLen = f.cabinFront - f.cabinRear;
  float glassH = f.roof - f.belt - 0.05f;
  float mid = f.cabinRear + cabinLen * (f.hatch ? 0.45f : 0.5f);
  float frontLen = f.cabinFront - mid, rearLen = mid - f.cabinRear;
  l.shapes.push_back(Shape("Wedge", {W - 0.1f, glassH, frontLen}, {0, f.belt + glassH / 2, mid + frontLen / 2}, {}, 1, 0.55f));
  l.shapes.push_back(Shape("Wedge", {W - 0.1f, glassH, rearLen}, {0, f.belt + glassH / 2, mid - rearLen / 2}, {0, 180, 0}, 1,
                           f.hatch ? 0.12f : 0.55f));
  float roofLen = frontLen * 0.45f + rearLen * (f.hatch ? 0.88f : 0.45f);
  float roofMid = mid + (frontLen * 0.45f - rearLen * (f.hatch ? 0.88f : 0.45f)) / 2;
  l.shapes.push_back(Box({W - 0.16f, 0.05f, roofLen}, {0, f.roof - 0.025f, roofMid}));
  if (f.pickup) {
    // The load bed behind the cabin: floor and low walls.
    float bedFront = f.cabinRear - 0.05f;
    slab(f.rear, bedFront, f.belt - 0.05f, f.belt, W);
    slab(f.rear, bedFront, f.belt, f.belt + 0.3f, 0.05f);
    l.shapes.push_back(Box({0.05f, 0.3f, bedFront - f.rear}, {W / 2 - 0.025f, f.belt + 0.15f, (bedFront + f.rear) / 2}));
    l.shapes.push_back(Box({0.05f, 0.3f, bedFront - f.rear}, {-W / 2 + 0.025f, f.belt + 0.15f, (bedFront + f.rear) / 2}));
  }
  l.materials = Json::array({Material("CarPaint", d.paint, 0.3f, 0.7f), Material("Glass", kGlass, 0.1f, 0.9f)});
  return l;
}

PartLook Hood(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  float len = f.front - f.hoodRear;
  // The hinge is at the rear edge, so the hood swings up from there.
  l.position = {0, f.belt + 0.015f, f.hoodRear};
  l.shapes.push_back(Box({d.width - 0.06f, 0.03f, len}, {0, 0, len / 2}));
  l.materials = Json::array({Material("CarPaint", d.paint, 0.3f, 0.7f)});
  return l;
}

PartLook TrunkDoor(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  if (f.hatch) {
    // A tailgate standing at the back, hinged at the roof.
    float h = f.roof - f.sill - 0.25f;
    l.position = {0, f.roof - 0.06f, f.rear - 0.02f};
    l.shapes.push_back(Box({d.width - 0.14f, h, 0.04f}, {0, -h / 2, 0}));
  } else if (f.pickup) {
    l.position = {0, f.belt, f.rear - 0.02f};
    l.shapes.push_back(Box({d.width - 0.06f, 0.3f, 0.04f}, {0, 0.15f, 0}));
  } else {
    float len = f.trunkFront - f.rear;
    l.position = {0, f.belt + 0.015f, f.trunkFront};
    l.shapes.push_back(Box({d.width - 0.06f, 0.03f, len}, {0, 0, -len / 2}));
  }
  l.materials = Json::array({Material("CarPaint", d.paint, 0.3f, 0.7f)});
  return l;
}

PartLook Bumper(const CarDimensions& d, float end) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0, f.sill + 0.12f, end > 0 ? f.front + 0.05f : f.rear - 0.05f};
  l.shapes.push_back(Box({d.width + 0.02f, 0.18f, 0.12f}, {}));
  l.materials = Json::array({Material("BumperTrim", "#26292D", 0.0f, 0.4f)});
  return l;
}

PartLook Grill(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0, f.belt - 0.14f, f.front + 0.005f};
  l.shapes.push_back(Box({d.width * 0.42f, 0.16f, 0.03f}, {}));
  for (int i = -1; i <= 1; ++i) l.shapes.push_back(Box({d.width * 0.4f, 0.02f, 0.035f}, {0, i * 0.045f, 0.005f}, 1));
  l.materials = Json::array({Material("GrillMesh", "#151617"), Material("GrillChrome", kAluminium, 0.9f, 0.8f)});
  return l;
}

PartLook Headlight(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {side * (d.width / 2 - 0.2f), f.belt - 0.13f, f.front + 0.01f};
  l.shapes.push_back(CylZ(0.16f, 0.05f, {}, 0));
  l.shapes.push_back(CylZ(0.19f, 0.03f, {0, 0, -0.015f}, 1));
  l.materials = Json::array({Material("HeadlightGlass", "#FFF6D8", 0.1f, 0.9f, "#FFE9A8"), Material("LampRing", kAluminium, 0.8f, 0.7f)});
  return l;
}

PartLook Brakelight(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {side * (d.width / 2 - 0.17f), f.belt - 0.1f, f.rear - 0.01f};
  l.shapes.push_back(Box({0.26f, 0.11f, 0.04f}, {}));
  l.materials = Json::array({Material("BrakelightGlass", "#C4161C", 0.1f, 0.8f, "#5A0000")});
  return l;
}

PartLook Mirror(const CarDimensions& d, float side) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {side * (d.width / 2 + 0.05f), f.belt + 0.12f, f.cabinFront - 0.12f};
  l.shapes.push_back(Box({0.13f, 0.09f, 0.06f}, {}));
  l.shapes.push_back(Box({0.11f, 0.07f, 0.01f}, {0, 0, -0.032f}, 1));
  l.materials = Json::array({Material("CarPaint", d.paint, 0.3f, 0.7f), Material("MirrorGlass", "#D8E2EA", 1.0f, 0.95f)});
  return l;
}

PartLook DriverSeat(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {-0.35f, f.sill + 0.18f, f.cabinFront - 0.85f};
  l.shapes.push_back(Box({0.48f, 0.12f, 0.5f}, {}));
  l.shapes.push_back(Shape("Box", {0.48f, 0.6f, 0.1f}, {0, 0.32f, -0.26f}, {-12, 0, 0}));
  l.shapes.push_back(Box({0.28f, 0.16f, 0.08f}, {0, 0.72f, -0.3f}));
  l.materials = Json::array({Material("SeatFabric", d.interior, 0.0f, 0.1f)});
  return l;
}

PartLook SteeringWheel(const CarDimensions&) {
  PartLook l;
  l.shapes.push_back(Shape("Torus", {0.38f, 0.035f, 0.38f}, {}, {90, 0, 0}));
  l.shapes.push_back(CylZ(0.09f, 0.05f, {}, 0));
  l.shapes.push_back(Box({0.34f, 0.03f, 0.02f}, {}));
  l.materials = Json::array({Material("SteeringRubber", "#202124", 0.0f, 0.3f)});
  return l;
}

PartLook Muffler(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  PartLook l;
  l.position = {0.3f, f.sill - 0.08f, f.rear + 0.35f};
  l.shapes.push_back(Shape("Capsule", {0.2f, 0.45f, 0.2f}, {}, {90, 0, 0}));
  l.shapes.push_back(CylZ(0.06f, 0.2f, {0, -0.03f, -0.3f}, 0));
  l.materials = Json::array({Material("MufflerSteel", kDarkSteel, 0.7f, 0.4f)});
  return l;
}

// --- corner parts: a hub at its anchor carries the disk, caliper, absorber and arm ---

PartLook Hub(const CarDimensions&, float side) {
  PartLook l;
  l.shapes.push_back(CylX(0.17f, 0.1f, {}, 0));
  l.shapes.push_back(Box({0.07f, 0.3f, 0.1f}, {-side * 0.05f, 0.0f, 0}, 0));
  l.materials = Json::array({Material("HubCastIron", kCastIron, 0.6f, 0.4f)});
  return l;
}

PartLook BrakeDisk(const CarDimensions& d, float side) {
  PartLook l;
  l.position = {side * 0.07f, 0, 0};
  l.shapes.push_back(CylX(d.wheelRadius * 1.25f, 0.025f, {}, 0));
  l.shapes.push_back(CylX(d.wheelRadius * 0.5f, 0.05f, {side * 0.01f, 0, 0}, 1));
  l.materials = Json::array({Material("DiskSteel", kSteel, 0.9f, 0.6f), Material("DiskHat", kDarkSteel, 0.7f, 0.4f)});
  return l;
}

PartLook Caliper(const CarDimensions& d, float side) {
  PartLook l;
  l.position = {side * 0.07f, d.wheelRadius * 0.5f, -0.06f};
  l.shapes.push_back(Box({0.07f, 0.1f, 0.12f}, {}));
  l.materials = Json::array({Material("CaliperPaint", "#C0392B", 0.4f, 0.6f)});
  return l;
}

PartLook Absorber(const CarDimensions&, float side) {
  PartLook l;
  l.position = {-side * 0.08f, 0.3f, 0};
  l.shapes.push_back(CylY(0.06f, 0.5f, {}, 0));
  l.shapes.push_back(Shape("Torus", {0.13f, 0.02f, 0.13f}, {0, 0.1f, 0}, {}, 1));
  l.shapes.push_back(Shape("Torus", {0.13f, 0.02f, 0.13f}, {0, 0.0f, 0}, {}, 1));
  l.shapes.push_back(Shape("Torus", {0.13f, 0.02f, 0.13f}, {0, -0.1f, 0}, {}, 1));
  l.materials = Json::array({Material("DamperBody", kDarkSteel, 0.6f, 0.5f), Material("SpringPaint", "#E8B923", 0.3f, 0.6f)});
  return l;
}

PartLook Arm(const CarDimensions&, float side) {
  PartLook l;
  l.position = {-side * 0.25f, -0.08f, 0};
  l.shapes.push_back(Box({0.42f, 0.04f, 0.1f}, {}));
  l.shapes.push_back(Shape("Box", {0.36f, 0.04f, 0.07f}, {-side * 0.02f, 0, -0.12f}, {0, side * 25, 0}));
  l.materials = Json::array({Material("ArmSteel", "#2F3237", 0.5f, 0.3f)});
  return l;
}

PartLook Wheel(const CarDimensions& d, float side) {
  PartLook l;
  float R = d.wheelRadius, w = d.wheelWidth;
  l.position = {side * 0.06f, 0, 0};
  l.shapes.push_back(Shape("Torus", {2 * R, w, 2 * R}, {}, {0, 0, 90}, 0));
  l.shapes.push_back(CylX(2 * R * 0.66f, w * 0.8f, {}, 1));
  l.shapes.push_back(CylX(2 * R * 0.18f, w * 0.9f, {side * 0.01f, 0, 0}, 1));
  l.materials = Json::array({Material("Tyre", kRubber, 0.0f, 0.15f), Material("RimPaint", d.rim, 0.9f, 0.7f)});
  return l;
}

PartLook BeamAxle(const CarDimensions& d) {
  PartLook l;
  l.shapes.push_back(CylX(0.09f, d.track - 0.35f, {}, 0));
  l.shapes.push_back(Shape("Sphere", {0.26f, 0.24f, 0.24f}, {}, {}, 0));
  l.materials = Json::array({Material("AxleSteel", kDarkSteel, 0.6f, 0.4f)});
  return l;
}

// --- engine parts, placed relative to the engine block ---

PartLook EnginePart(const std::string& kind, const CarDimensions& d) {
  float s = d.engineSize;
  PartLook l;
  auto mat = [&](const std::string& name, const char* color, float metallic = 0.5f) {
    l.materials = Json::array({Material(name, color, metallic, 0.4f)});
  };
  float blockH = 0.38f * s, blockL = 0.52f * s, blockW = 0.44f * s;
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
    l.shapes.push_back(Shape("Wedge", {blockW * 0.85f, 0.12f, blockL * 0.9f}, {}, {180, 0, 0}, 0, 0.25f));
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
    l.shapes.push_back(Shape("Wedge", {blockW * 0.85f, 0.07f, blockL * 0.93f}, {}, {}, 0, 0.0f));
    l.shapes.push_back(CylY(0.05f, 0.03f, {blockW * 0.2f, 0.045f, blockL * 0.25f}, 0));
    mat("CoverPaint", "#9E1B1B", 0.4f);
  } else if (kind == "TimingBelt") {
    l.position = {blockW * 0.1f, top * 0.3f, blockL / 2 + 0.03f};
    l.shapes.push_back(Box({0.16f, blockH + 0.25f, 0.025f}, {}));
    l.shapes.push_back(Shape("Torus", {0.16f, 0.025f, 0.16f}, {0, (blockH + 0.25f) / 2 - 0.06f, 0}, {90, 0, 0}));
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
    l.position = {-blockW / 2 - 0.1f, top + 0.27f, 0};
    l.shapes.push_back(CylY(0.32f, 0.08f, {}));
    l.shapes.push_back(CylY(0.06f, 0.09f, {0, 0.01f, 0}, 0));
    mat("FilterHousing", "#1F2A36", 0.4f);
  } else if (kind == "Compressor") {
    l.position = {blockW / 2 + 0.12f, 0.02f, blockL * 0.25f};
    l.shapes.push_back(Shape("Torus", {0.2f, 0.08f, 0.2f}, {}, {0, 0, 90}));
    l.shapes.push_back(CylX(0.1f, 0.12f, {}, 0));
    mat("TurboSteel", "#6C7075", 0.8f);
  } else if (kind == "CompressorPiping") {
    l.position = {0, top + 0.08f, blockL / 2 + 0.12f};
    l.shapes.push_back(CylX(0.07f, blockW + 0.3f, {}, 0));
    mat("PipingAlloy", kAluminium, 0.8f);
  } else if (kind == "IgnitionSystem") {
    l.position = {blockW * 0.2f, top + 0.3f, -blockL * 0.3f};
    l.shapes.push_back(CylY(0.07f, 0.1f, {}));
    for (int i = 0; i < 4; ++i) l.shapes.push_back(Box({0.03f, 0.03f, 0.03f}, {-blockW * 0.2f, -0.03f, (i - 1.5f) * 0.1f}));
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
    l.shapes.push_back(Shape("Wedge", {0.3f, 0.28f, 0.42f}, {}, {0, 180, 0}, 0, 0.35f));
    mat("GearboxAlloy", "#8D9298", 0.6f);
  } else if (kind == "DriveshaftL" || kind == "DriveshaftR") {
    float side = kind == "DriveshaftL" ? -1.0f : 1.0f;
    Vector3 hub = HubAnchor(d, side, 1), engine = EngineAnchor(d);
    float len = std::abs(hub.x) - 0.2f;
    l.position = {side * (0.1f + len / 2), hub.y - engine.y, hub.z - engine.z};
    l.shapes.push_back(CylX(0.05f, len, {}, 0));
    l.shapes.push_back(Shape("Sphere", {0.09f, 0.09f, 0.09f}, {-side * len / 2, 0, 0}, {}, 0));
    l.shapes.push_back(Shape("Sphere", {0.09f, 0.09f, 0.09f}, {side * len / 2, 0, 0}, {}, 0));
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

Vector3 HubAnchor(const CarDimensions& d, float side, float end) {
  return {side * (d.track / 2 - 0.13f), d.wheelRadius, end * d.wheelBase / 2};
}
Vector3 ArmAnchor(const CarDimensions& d, float side, float end) {
  return {side * (d.track / 2 - 0.38f), d.wheelRadius - 0.08f, end * d.wheelBase / 2};
}
Vector3 EngineAnchor(const CarDimensions& d) {
  return {0, d.wheelRadius + 0.12f + (d.style == "suv" || d.style == "pickup" ? 0.1f : 0.0f), d.wheelBase / 2 + 0.05f};
}
Vector3 BeamAxleAnchor(const CarDimensions& d) { return {0, d.wheelRadius, -d.wheelBase / 2}; }
Vector3 SteeringWheelAnchor(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  return {-0.35f, f.belt + 0.08f, f.cabinFront - 0.35f};
}
Vector3 DriverEye(const CarDimensions& d) {
  BodyFrame f = FrameOf(d);
  return {-0.35f, f.roof - 0.2f, f.cabinFront - 0.9f};
}

PartLook LookOf(const std::string& kind, const CarDimensions& d, float side, float end) {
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
  return EnginePart(kind, d);
}

}  // namespace wrenchly
