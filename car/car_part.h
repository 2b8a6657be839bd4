#pragma once
// One physical part of a car: what it is (family, kind, corner, repair node), how it behaves in
// the workshop, what it needs mounted before it, and what it costs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarPart;

// A description of a prerequisite part: enough to recognise any part of the same kind.
struct DependsOnPart;

class CarPart : public engine::Component {
  WRENCHLY_COMPONENT(CarPart)
 public:
  enum class PartType : int32_t { BodyPart = 0, EnginePart = 1, SuspensionPart = 2 };
  enum class BodyPartType : int32_t {
    Other, Hood, TrunkDoor, BumperFront, BumperRear, Grill, HeadlightLeft, HeadlightRight, BrakelightLeft,
    BrakelightRight, MirrorLeft, MirrorRight, SteeringWheel, DriverSeat, Muffler, CarBody, RoofRack,
    NumberOfBodyPartTypes
  };
  enum class SuspensionPartType : int32_t {
    Other, BrakeDisk, Wider, Absorber, Wheel, Hub, Arm, BeamAxle, Caliper, NumberOfSuspensionPartTypes
  };
  enum class EnginePartType : int32_t {
    Other, EngineBlock, CylinderHead, CylinderHeadCover, Camshaft, AirFilter, Pistons, Crankshaft, Carburetor,
    IntakeManifold, TimingBelt, IgnitionSystem, CamshaftBearingBridge, OilPan, GearBox, Compressor, DriveshaftL,
    DriveshaftR, DriveshaftRWD, ExhaustHighway, ExhaustManifold, CompressorPiping, Clutch, ValvesCover,
    NumberOfEnginePartTypes
  };
  enum class Location : int32_t { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
  enum class OpenDirection : int32_t { Positive = 0, Negative = 1 };
  enum class Drive : int32_t { FWD = 0, RWD = 1, AWD = 2 };
  enum class Node : int32_t { Engine = 0, Gearbox = 1, Brakes = 2, Suspension = 3, Clutch = 4, Wheels = 5, Exhaust = 6 };
  enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };

  void Fields(engine::FieldList& f) override;
  // The creation steps: condition, prerequisites, colours, node, prices, symptom.
  void Awake() override;

  // --- settings supplied with the part ---
  std::string _partSprite;
  int32_t SpringHeight = 0;
  int32_t AbsorberDamping = 0;
  int32_t SpringRate = 0;
  int32_t BrakingEfficiency = 0;
  int32_t mass = 0;
  int32_t AddingPower = 0;
  int32_t WiderOffset = 0;
  int32_t Price = 0;
  bool unMountable = false;
  bool havingmass = false;
  bool openable = false;
  bool paintable = false;
  bool spinning = false;
  bool AddPower = false;
  bool IsOpen = false;
  bool Dependent = false;
  bool DependsOnAll = false;
  std::vector<engine::Ref<engine::SceneObject>> DependsOn;
  std::vector<DependsOnPart> DependsOnParts;
  // The car a loose part was taken off, and the car whose empty place a placeholder stands for;
  // none for parts bought or kept in storage. A placeholder goes when its car goes.
  engine::Ref<engine::SceneObject> TakenOffCar;
  std::vector<float> GearRatios;
  float TopGear = 0;
  float WheelColliderOffset = 0;
  engine::Vector3 defRot;
  engine::Vector3 RelativePosition;
  engine::Vector3 DefLocalPos;
  std::string Description;
  std::string showedname;
  std::string EngineType;
  std::string SuspensionType;
  std::string BodyType;
  engine::Quaternion defWorldRot;
  std::vector<engine::Color> _defaultMaterialsColors;
  PartType parttype = PartType::BodyPart;
  BodyPartType bodyparttype = BodyPartType::Other;
  SuspensionPartType suspensionparttype = SuspensionPartType::Other;
  EnginePartType engineparttype = EnginePartType::Other;
  Location location = Location::FrontLeft;
  OpenDirection opendirection = OpenDirection::Positive;
  Drive DriveType = Drive::FWD;
  RotationAxis rotationAxis = RotationAxis::X;
  // The engine's running sound; it plays in the mixer's engine group, which the engine volume
  // of the settings scales.
  engine::Ref<engine::AudioSource> EngineSound;
  static constexpr const char* kEngineSoundGroup = "engine";

  // --- properties ---
  const std::string& PartSprite() const { return _partSprite; }
  bool IsBroken() const { return _isBroken; }
  // Breaking draws a condition from 0 to 80; repairing gives exactly 100.
  void SetIsBroken(bool broken);
  float Condition() const { return _condition; }
  void SetCondition(float c) { _condition = c; }
  int32_t Difficulty() const { return _difficulty; }
  void SetDifficulty(int32_t d) { _difficulty = d; }
  int32_t WorkPrice() const { return _workPrice; }
  void SetWorkPrice(int32_t p) { _workPrice = p; }
  int32_t FullPrice() const { return _fullPrice; }
  void SetFullPrice(int32_t p) { _fullPrice = p; }
  const std::string& BreakingDescription() const { return _breakingDescription; }
  void SetBreakingDescription(std::string d) { _breakingDescription = std::move(d); }
  float Multiplier() const { return _multiplier; }
  void SetMultiplier(float m) { _multiplier = m; }
  bool IsFake() const { return _isFake; }
  void SetIsFake(bool fake) { _isFake = fake; }
  Node NodeType() const { return _nodeType; }
  void SetNodeType(Node n) { _nodeType = n; }
  int32_t BasePrice() const { return _basePrice; }
  void SetBasePrice(int32_t p) { _basePrice = p; }
  // The colours before any highlight; gathered from the renderer when not known yet.
  const std::vector<engine::Color>& DefaultMaterialsColors();

  // --- creation steps ---
  std::vector<engine::Color> InitColors();
  void InitDependsOnPartsList();
  void SetNode();
  void SetBasePrice();
  void SetPrice();
  std::string GetBreakingDescription();

  // Writes the stored broken flag and condition directly, without the draw of SetIsBroken.
  void SetBrokenState(bool broken, float condition) {
    _isBroken = broken;
    _condition = condition;
  }

 private:
  bool _isBroken = false;
  float _condition = 100;
  int32_t _difficulty = 0;
  int32_t _workPrice = 0;
  int32_t _fullPrice = 0;
  std::string _breakingDescription;
  float _multiplier = 1;
  bool _isFake = false;
  Node _nodeType = Node::Engine;
  int32_t _basePrice = 0;
};

struct DependsOnPart {
  std::string carPartName;  // never filled: the description names kinds, not objects
  std::string EngineType;
  std::string SuspensionType;
  std::string BodyType;
  std::string showedname;
  CarPart::PartType parttype = CarPart::PartType::BodyPart;
  CarPart::BodyPartType bodyparttype = CarPart::BodyPartType::Other;
  CarPart::SuspensionPartType suspensionparttype = CarPart::SuspensionPartType::Other;
  CarPart::EnginePartType engineparttype = CarPart::EnginePartType::Other;
  CarPart::Location location = CarPart::Location::FrontLeft;

  DependsOnPart() = default;
  explicit DependsOnPart(const CarPart& part);
  void Fields(engine::FieldList& f);
};

WRENCHLY_ENUM_NAMES(CarPart::PartType, "BodyPart", "EnginePart", "SuspensionPart")
WRENCHLY_ENUM_NAMES(CarPart::BodyPartType, "Other", "Hood", "TrunkDoor", "BumperFront", "BumperRear", "Grill",
                    "HeadlightLeft", "HeadlightRight", "BrakelightLeft", "BrakelightRight", "MirrorLeft",
                    "MirrorRight", "SteeringWheel", "DriverSeat", "Muffler", "CarBody", "RoofRack",
                    "NumberOfBodyPartTypes")
WRENCHLY_ENUM_NAMES(CarPart::SuspensionPartType, "Other", "BrakeDisk", "Wider", "Absorber", "Wheel", "Hub", "Arm",
                    "BeamAxle", "Caliper", "NumberOfSuspensionPartTypes")
WRENCHLY_ENUM_NAMES(CarPart::EnginePartType, "Other", "EngineBlock", "CylinderHead", "CylinderHeadCover", "Camshaft",
                    "AirFilter", "Pistons", "Crankshaft", "Carburetor", "IntakeManifold", "TimingBelt",
                    "IgnitionSystem", "CamshaftBearingBridge", "OilPan", "GearBox", "Compressor", "DriveshaftL",
                    "DriveshaftR", "DriveshaftRWD", "ExhaustHighway", "ExhaustManifold", "CompressorPiping",
                    "Clutch", "ValvesCover", "NumberOfEnginePartTypes")
WRENCHLY_ENUM_NAMES(CarPart::Location, "FrontLeft", "FrontRight", "RearLeft", "RearRight")
WRENCHLY_ENUM_NAMES(CarPart::OpenDirection, "Positive", "Negative")
WRENCHLY_ENUM_NAMES(CarPart::Drive, "FWD", "RWD", "AWD")
WRENCHLY_ENUM_NAMES(CarPart::Node, "Engine", "Gearbox", "Brakes", "Suspension", "Clutch", "Wheels", "Exhaust")
WRENCHLY_ENUM_NAMES(CarPart::RotationAxis, "X", "Y", "Z")

// The same kind of part: a body part by BodyType and kind, a suspension part by
// SuspensionType, kind and corner, an engine part by EngineType and kind.
bool SameFamilyKind(const CarPart& a, const CarPart& b);

}  // namespace wrenchly
