#pragma once
// The workshop controller: which car stands on the lift, where each of its parts hangs, the
// loose parts of the garage, the rules for taking parts off and putting them on, the
// completeness checks, and buying and selling parts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "core/workshop_view.h"
#include "driving/animated_car_parts.h"
#include "driving/cam_control.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace wrenchly {

class CarConstructorCore : public WorkshopView {
  WRENCHLY_COMPONENT(CarConstructorCore)
 public:
  // The workshop's own mode, apart from the global one: working on the lift or driving.
  enum class GameMode : int32_t { Garage = 0, Driving = 1 };

  static constexpr int kBodyKinds = static_cast<int>(CarPart::BodyPartType::NumberOfBodyPartTypes);
  static constexpr int kSuspensionKinds = static_cast<int>(CarPart::SuspensionPartType::NumberOfSuspensionPartTypes);
  static constexpr int kEngineKinds = static_cast<int>(CarPart::EnginePartType::NumberOfEnginePartTypes);
  static constexpr int kPickableLayer = 10;
  static constexpr int kIgnoredLayer = 2;
  static constexpr int kPreviewLayer = 8;

  void Fields(engine::FieldList& f) override;
  void Start() override;
  void Update() override;

  // --- set-up and placement ---
  static CarPart* GetCarPart(engine::SceneObject* GO);
  void DeactiveateCars();
  void SelectCar(ParametersKeeper* car);
  void ConstructionModeInitialize();
  void PutPartsAtTheirPlaces(ParametersKeeper* car);
  void PutShopPartsAtTheirPlaces();
  void RecalculateMass();
  void MoveInactivePartsToGarage();
  void CheckMainVariables();

  // --- mounting and unmounting ---
  static bool CheckDetailsType(const DependsOnPart& dependsOnPart, const CarPart& carPart);
  // Whether one of `part`'s prerequisites describes `other`.
  static bool NeedsPart(const CarPart& part, const CarPart& other);
  bool CheckOnUnmount(CarPart* GO, bool WithSound, bool ChangePartTypeIndex);
  // The mounted parts of `part`'s group whose prerequisites name it, in scene order: each must
  // come off before it can.
  std::vector<CarPart*> PartsSittingOn(const CarPart& part) const;
  bool CheckOnMount(CarPart* GO, bool WithSound);
  void MountPart(CarPart* GO, bool WithSound);
  void UnMountPart(CarPart* GO, bool WithSound, bool ChangePartTypeIndex);
  CarPart* CreateFake(CarPart* sourcePart);
  void CheckAll();
  void CreateList();
  void CheckSameTypePart();
  bool CheckOnSameParts(CarPart* carPart, bool show);
  // Removes the placeholders whose car has left the game (sold, repaired and handed back, or
  // replaced); the loose parts taken off it stay in the garage.
  void DropPlaceholdersOfGoneCars();
  // A loose part or placeholder whose car was destroyed.
  static bool CarIsGone(const CarPart& part);
  static void AddMC(engine::SceneObject* item);
  static void RemoveMC(engine::SceneObject* item);
  void ShowTip(std::string Text, int TimeToShow, int fontSize, int BoxWidth);

  // --- build validation ---
  void checkEngine();
  void checkSuspension();
  void PreBuildCar(ParametersKeeper* car);
  void ShowMissingParts(bool b);

  // --- buying and selling ---
  void BuyPart(CarPart* Part);
  void SellPart(CarPart* carPart);
  void MakePreviewPart();
  // The shop templates of the same kind as `part` (none for body parts, which the shop does not sell).
  std::vector<CarPart*> ShopTemplatesFor(const CarPart& part) const;
  // Buys the template at `index` among ShopTemplatesFor(part); refused with a tip when there
  // is none there.
  bool BuyFittingPart(const CarPart& part, int index);

  // --- view ---
  void HideShowRoots();
  void ShowBrokenPart(bool b);  // workshop_faults.cpp
  bool ShowingFaults() const { return !_beforeFaults.empty(); }
  void ResetColor();
  void ChangeCamera(CamType CamTypeToSet);  // workshop_camera.cpp
  // The Camera button: the next of the workshop's views (whole car, each wheel, engine).
  void NextCamera();
  void CloseOpenedParts();
  void ChangeRaceCamera();

  // --- touch: selection, press-and-hold, opening, painting ---
  void RayCasting();
  bool IsPointerOverUIObject() const;
  void ResetPress();
  void ResetSelectedDetail() { _selectedCarPart = nullptr; }
  // A tap's selection: the part turns green, the shop panel follows it and SelectPartAction is
  // raised.
  void SelectPart(CarPart& part);
  // Moves the selection without a highlight: the part selected before gets its own colour back
  // (blue for a placeholder in mount mode).
  void HandOverSelection(CarPart* part);
  engine::Routine Wait(CarPart* carPart);
  void OpenClosePart(engine::SceneObject* GO);
  void OpenCloseParts();
  void PaintPart(engine::SceneObject* GO);
  bool PressStarted() const { return _pressStated; }
  float PressTimer() const { return _pressTimer; }

  // --- as the floors below the workshop see it ---
  CarConstructorCore* Controller() override { return this; }
  void ArrangeForMode(wrenchly::GameMode mode) override;  // workshop_view.cpp
  engine::SceneObject* CarModels() const override { return CarsContainer.Get(); }
  ParametersKeeper* CarOnLift() const override { return Car ? ParamsKeeper() : nullptr; }
  engine::SceneObject* CameraHome() const override { return GaragePoint.Get(); }

  // --- queries used by the rest of the game ---
  ParametersKeeper* ParamsKeeper() const { return _paramsKeeper.Get(); }
  void SetParamsKeeper(ParametersKeeper* car) { _paramsKeeper = car; }
  std::vector<engine::Ref<CarPart>>& InactiveCarParts() { return _inactiveCarParts; }
  CarPart* SelectedCarPart() const { return _selectedCarPart.Get(); }
  void SetSelectedCarPart(CarPart* part) { _selectedCarPart = part; }
  bool InLooseList(const CarPart* part) const;
  // The corner record of the current car at the part's corner; null when there is none.
  aWheel* CornerOf(ParametersKeeper* car, const CarPart& part) const;

  // --- scene roots and anchors ---
  engine::Ref<engine::SceneObject> ShopGO, GarageGO, CarsContainer, GaragePoint, PreviewPartDummy;
  engine::Ref<engine::Camera> PreviewCamera;
  // --- sounds ---
  engine::Ref<engine::AudioSource> unMountSound, MountSound, ErrorSound, DoorCloseSound, DoorOpenSound, Buy, Spray;
  // --- painting ---
  std::vector<engine::Color> BodyColors;
  int32_t ColorSelected = 0;
  engine::Material CarPaintMaterial, RimPaintMaterial;
  // --- behaviour switches ---
  GameMode gameMode = GameMode::Garage;
  int32_t ClickAction = 0;
  bool Shop = false;
  bool ChooseCar = false;
  float _pressTimerLimit = 0.7f;
  int32_t PartIndex = 0;
  // --- current car ---
  engine::Ref<engine::SceneObject> Car;
  engine::Ref<AnimatedCarParts> AnimCarParts;
  engine::Ref<engine::Rigidbody> car_rigidbody;
  engine::Ref<CamControl> CameraController;
  engine::Ref<engine::SceneObject> Body, Suspension, Engine;
  std::vector<engine::Ref<CarPart>> carparts;
  int32_t car_mass = 0;
  std::vector<engine::Ref<CarPart>> PartsInShop;
  // --- occupancy: which kinds (and, for suspension, which corners) are on the car ---
  std::vector<bool> bodyparttypeindex = std::vector<bool>(kBodyKinds);
  std::vector<std::array<bool, 4>> suspensiontypeindex = std::vector<std::array<bool, 4>>(kSuspensionKinds);
  std::vector<bool> engineparttypeindex = std::vector<bool>(kEngineKinds);
  bool isEngineOk = false;
  bool isSuspensionOk = false;
  bool BodyShow = true, SuspensionShow = true, EngineShow = true;
  // --- scratch of the last check ---
  engine::Ref<engine::SceneObject> RootGO;
  aWheel* tempWheel = nullptr;
  // --- selection: what the last touch ray hit (the hit is only read in the frame it was cast) ---
  engine::Ref<engine::SceneObject> objectHit;
  std::optional<engine::RaycastHit> hit;
  // --- opening ---
  bool RotatePart = false;
  engine::Ref<engine::SceneObject> PartToRotate;
  engine::Vector3 RotationVector;
  float Timer = 0;
  // --- preview ---
  engine::Ref<engine::SceneObject> PreviewPart;
  engine::Vector3 PreviewPartDummyDefPos;
  // --- the last refusal or notice, for the screens to show ---
  bool ShowTipText = false;
  std::string TextToShow;
  float timeToShow = 0;
  float timeGone = 0;
  int32_t FontSize = 0;
  int32_t boxwidth = 0;
  // --- lifecycle ---
  bool AreNecessaryVarsAssigned = false;
  bool ConstructionModeInitialized = false;

  // --- events ---
  engine::Event<CarPart*> UnmountPart, SelectPartAction, MountPartAction;
  engine::Event<> Check;
  // The player pressed the selected part and it cannot come off yet; the tip says why.
  engine::Event<CarPart*> UnmountRefused;

 private:
  void PlayErrorSound();
  void RefuseMount(std::string text, int boxWidth, bool withSound);
  void UseUpPlaceholder(const CarPart& mounted);
  void PlayEquipSound(const engine::Ref<engine::AudioSource>& enabledBy, const char* missingLine);
  bool OccupancyMarked(const CarPart& part) const;
  void SetOccupancy(const CarPart& part, bool value);
  engine::SceneObject* GroupRootOf(const CarPart& part) const;
  std::vector<CarPart*> ActivePartsUnder(engine::SceneObject* root) const;
  void CaptureDefaultPose(CarPart& part);
  void ResetIndexes();
  void PressSelectedPart(CarPart& part);
  void ShowPressIndicator(engine::Vector3 worldPoint);
  // Points the camera for a view: its target, distance, yaw and pitch.
  void AimCamera(CamControl& cam, CamType view);

  engine::Ref<ParametersKeeper> _paramsKeeper;
  // The materials the fault view changed, as they were: leaving the view puts them back exactly.
  struct KeptMaterials {
    engine::Ref<engine::MeshRenderer> renderer;
    std::vector<engine::Material> materials;
  };
  std::vector<KeptMaterials> _beforeFaults;
  std::vector<engine::Ref<CarPart>> _inactiveCarParts;
  engine::Ref<CarPart> _selectedCarPart;
  float _pressTimer = 0;
  bool _pressStated = false;
  bool _quietMountChecks = false;
};

WRENCHLY_ENUM_NAMES(CarConstructorCore::GameMode, "Garage", "Driving")

}  // namespace wrenchly
