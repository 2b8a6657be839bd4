#pragma once
// What the part looks share: the simple-shape and material writers, the common colours, the
// body's measures per body style, and the heights of what the body must close over.
#include <string>

#include "car/car_shapes.h"

namespace wrenchly::shapes {

engine::MeshShape Shape(engine::ShapeKind kind, engine::Vector3 size, engine::Vector3 pos, engine::Vector3 rot = {}, int material = 0,
                   float taper = 0);
inline engine::MeshShape Box(engine::Vector3 size, engine::Vector3 pos, int m = 0) { return Shape(engine::ShapeKind::Box, size, pos, {}, m); }
// A cylinder lying along X (wheels, disks, axles), along Z (shafts, pipes) or standing.
inline engine::MeshShape CylX(float diameter, float length, engine::Vector3 pos, int m = 0) {
  return Shape(engine::ShapeKind::Cylinder, {diameter, length, diameter}, pos, {0, 0, 90}, m);
}
inline engine::MeshShape CylZ(float diameter, float length, engine::Vector3 pos, int m = 0) {
  return Shape(engine::ShapeKind::Cylinder, {diameter, length, diameter}, pos, {90, 0, 0}, m);
}
inline engine::MeshShape CylY(float diameter, float height, engine::Vector3 pos, int m = 0) {
  return Shape(engine::ShapeKind::Cylinder, {diameter, height, diameter}, pos, {}, m);
}
engine::Material Material(const std::string& name, const std::string& color, float metallic = 0, float smoothness = 0.3f,
                      const std::string& emission = "#000000");

inline constexpr const char* kSteel = "#8E959C";
inline constexpr const char* kDarkSteel = "#4A4F55";
inline constexpr const char* kRubber = "#1C1C1E";
inline constexpr const char* kGlass = "#2E4456";
inline constexpr const char* kCastIron = "#5E6166";
inline constexpr const char* kAluminium = "#B9BEC4";
inline constexpr const char* kTrim = "#1F2124";

enum class BodyStyle { Saloon, Hatchback, Estate, Van, FourByFour, Coupe };

// The body's measures, from the ground (y) and the car's middle (z, front positive).
struct BodyFrame {
  BodyStyle style = BodyStyle::Saloon;
  float sill = 0, archTop = 0;         // the underside, the top of the wheel openings
  float bonnet = 0, belt = 0, roof = 0;  // the bonnet's underside, the window line, the roof top
  float front = 0, rear = 0;           // body ends
  float bulkhead = 0;                  // the back of the engine bay, where the windscreen stands
  float hoodRear = 0;                  // where the bonnet's hinge is, behind the scuttle
  float roofFront = 0, roofRear = 0;   // where the roof meets the windscreen and the rear glass
  float tailBase = 0;                  // where the rear glass meets the boot deck or the tail
  float archLength = 0;                // half the length of a wheel opening
  float steering = 0, seat = 0;        // the steering wheel and the driver's seat (z)
  bool boot = false;                   // a boot under a lid behind the cabin (saloon, coupé)
};

BodyFrame FrameOf(const CarDimensions& d);

// The highest point of the engine above the ground and of the front struts: the bonnet closes
// over both.
float EngineTop(const CarDimensions& d);
float StrutTop(const CarDimensions& d);
// How far out from the car's middle the struts reach: the wings over the arches start beyond.
float StrutReach(const CarDimensions& d);

// The body panels and the parts fitted to them.
PartLook CarBody(const CarDimensions& d);
PartLook Hood(const CarDimensions& d);
PartLook TrunkDoor(const CarDimensions& d);
PartLook Bumper(const CarDimensions& d, float end);
PartLook Grill(const CarDimensions& d);
PartLook Headlight(const CarDimensions& d, float side);
PartLook Brakelight(const CarDimensions& d, float side);
PartLook Mirror(const CarDimensions& d, float side);

}  // namespace wrenchly::shapes
