#pragma once
// The look of every part kind, made of simple shapes and sized from the model's dimensions:
// where the part sits relative to its holder, its shapes and its materials.
#include <string>

#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace wrenchly {

struct CarDimensions {
  float length = 4.0f, width = 1.65f, height = 1.42f;
  float wheelBase = 2.45f, track = 1.38f;
  float wheelRadius = 0.3f, wheelWidth = 0.18f;
  float engineSize = 1.0f;  // scales the engine block and what sits on it
  std::string style = "sedan";  // the body: sedan, hatchback, estate, van, suv (a 4x4) or coupe
  std::string paint = "#B23A2E", interior = "#2B2E33", rim = "#BFC4CA";
};

struct PartLook {
  engine::Vector3 position;   // relative to the part's holder
  engine::Vector3 rotation;   // Euler angles of the part's own frame
  std::vector<engine::MeshShape> shapes;
  std::vector<engine::Material> materials;
};

// The look of a part of kind `kind` ("Hood", "BrakeDisk", "EngineBlock", ...). `side` is -1 on
// the left and +1 on the right; `end` is +1 at the front and -1 at the rear.
// Whether `name` is a body style a car model can have.
bool IsBodyStyle(const std::string& name);

PartLook LookOf(const std::string& kind, const CarDimensions& d, float side, float end);

// Where the anchors of a car sit (relative to the car, or for engine parts to the block).
engine::Vector3 HubAnchor(const CarDimensions& d, float side, float end);
engine::Vector3 ArmAnchor(const CarDimensions& d, float side, float end);
engine::Vector3 EngineAnchor(const CarDimensions& d);
engine::Vector3 BeamAxleAnchor(const CarDimensions& d);
engine::Vector3 SteeringWheelAnchor(const CarDimensions& d);
engine::Vector3 DriverEye(const CarDimensions& d);
// Height of the body's underside between the wheel arches, where a lift's pads take the car.
float SillHeight(const CarDimensions& d);

}  // namespace wrenchly
