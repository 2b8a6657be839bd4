// The car models in content: every tier, both drive layouts, every part kind the checks need.
#include <algorithm>
#include <map>
#include <set>

#include "car/car_model_builder.h"
#include "car/car_part.h"
#include "car/parameters_keeper.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/game_fixture.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly::testing {
namespace {

using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;
using BP = CarPart::BodyPartType;

// Adds nothing to GameTest; it only gives these tests a suite name of their own. They read the
// cars and the shop from the built workshop scene.
class CarModelsTest : public GameTest {};

// Each car's tier comes from its keeper, but its drive layout is read from the engine block, so a
// model without Engine/EngineBlock stops the test.
TEST_F(CarModelsTest, TheModelsCoverEveryTierAndBothDriveLayouts) {
  auto* cars = world().Find("Workshop/Cars", true);
  ASSERT_NE(cars, nullptr);
  std::vector<ParametersKeeper*> models = cars->GetComponentsInChildren<ParametersKeeper>(true);
  ASSERT_GE(models.size(), 8u);
  std::map<int, int> perTier;
  std::set<CarPart::Drive> drives;
  for (ParametersKeeper* car : models) {
    ++perTier[car->Tier()];
    EXPECT_FALSE(car->ShowedName.empty());
    EXPECT_GT(car->Multiplier(), 0);
    auto* block = car->gameObject().transform().Find("Engine/EngineBlock");
    ASSERT_NE(block, nullptr) << car->CarName;
    drives.insert(block->gameObject().GetComponent<CarPart>()->DriveType);
  }
  // Tiers 1 and 2 need two models each, tiers 3 to 5 one each. That makes seven, so the minimum of
  // eight above is a separate demand. A tier with no model reads as 0 from the map and fails here.
  for (int tier = 1; tier <= 5; ++tier) EXPECT_GE(perTier[tier], tier <= 2 ? 2 : 1) << "tier " << tier;
  EXPECT_TRUE(drives.count(CarPart::Drive::RWD));
  EXPECT_TRUE(drives.count(CarPart::Drive::FWD) || drives.count(CarPart::Drive::AWD));
  // A new game's money buys a cheap car; the dearest are far beyond it.
  int cheapest = models.front()->BasePrice(), dearest = models.back()->BasePrice();
  // Nothing is sorted: the first model in the scene is taken as the cheapest and the last as the
  // dearest. A car added at either end of the list has to keep to these limits.
  EXPECT_LE(cheapest, 10000);
  EXPECT_GE(dearest, 50000);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Content")) << "the content builds without mistakes";
}

// Works in two directions: first from the required kinds to the car's parts, then from each part
// found to the shop's templates. A new kind that the checks rely on has to be added to the lists
// here to be covered.
TEST_F(CarModelsTest, EveryModelHasEveryPartItsChecksNeedAndAShopTemplateForThem) {
  auto* cars = world().Find("Workshop/Cars", true);
  auto* shop = world().Find("Workshop/Shop", true);
  std::vector<CarPart*> templates = shop->GetComponentsInChildren<CarPart>(true);
  const EP engineKinds[] = {EP::EngineBlock,   EP::Camshaft,   EP::Carburetor, EP::Crankshaft, EP::CylinderHead,
                            EP::CylinderHeadCover, EP::GearBox, EP::IntakeManifold, EP::OilPan, EP::Pistons,
                            EP::IgnitionSystem, EP::TimingBelt, EP::AirFilter, EP::ExhaustHighway};
  const BP bodyKinds[] = {BP::CarBody,        BP::Hood,          BP::TrunkDoor,     BP::BumperFront,
                          BP::BumperRear,     BP::Grill,         BP::HeadlightLeft, BP::HeadlightRight,
                          BP::BrakelightLeft, BP::BrakelightRight, BP::MirrorLeft,  BP::MirrorRight,
                          BP::SteeringWheel,  BP::DriverSeat,    BP::Muffler};
  for (ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true)) {
    std::vector<CarPart*> parts = car->gameObject().GetComponentsInChildren<CarPart>(true);
    auto has = [&](auto pred) { return std::any_of(parts.begin(), parts.end(), pred); };
    // The family is compared along with the kind, because every part carries the kind fields of
    // all families and only the one named by parttype counts.
    for (EP k : engineKinds)
      EXPECT_TRUE(has([&](CarPart* p) { return p->parttype == CarPart::PartType::EnginePart && p->engineparttype == k; }))
          << car->CarName << " lacks " << engine::EnumToString(k);
    for (BP k : bodyKinds)
      EXPECT_TRUE(has([&](CarPart* p) { return p->parttype == CarPart::PartType::BodyPart && p->bodyparttype == k; }))
          << car->CarName << " lacks " << engine::EnumToString(k);
    // Five kinds at four corners, so twenty suspension parts per car; a failure names the kind and
    // the corner.
    for (SP k : {SP::Hub, SP::BrakeDisk, SP::Caliper, SP::Absorber, SP::Wheel})
      for (int corner = 0; corner < 4; ++corner)
        EXPECT_TRUE(has([&](CarPart* p) {
          // The location's numeric values 0 to 3 are taken as the four corners, so reordering that
          // enum changes which corner a message means.
          return p->suspensionparttype == k && static_cast<int>(p->location) == corner &&
                 p->parttype == CarPart::PartType::SuspensionPart;
        })) << car->CarName << " lacks " << engine::EnumToString(k) << " at corner " << corner;
    // One axle anywhere on the car is enough, not one per corner.
    EXPECT_TRUE(has([](CarPart* p) { return p->suspensionparttype == SP::BeamAxle; })) << car->CarName;
    std::set<std::string> shown;
    for (CarPart* p : parts) {
      // insert() returns false in second when the name is already in the set, so the second of two
      // equal names fails. The set starts empty for each car, and different cars may share names.
      EXPECT_TRUE(shown.insert(p->showedname).second) << car->CarName << ": two parts called " << p->showedname;
      EXPECT_NE(p->GetComponent<engine::MeshFilter>(), nullptr) << p->gameObject().Path();
      // Body parts leave here, after the name and mesh checks, and need no matching shop template
      // in this test.
      if (p->parttype == CarPart::PartType::BodyPart) continue;
      int matching = 0;
      for (CarPart* t : templates) matching += SameFamilyKind(*t, *p);
      // Exactly one: with 0 the part has no template in the shop, and with 2 the match would be
      // ambiguous.
      EXPECT_EQ(matching, 1) << "shop templates for " << p->gameObject().Path();
    }
  }
}

// The looks are handed to the built objects after the trees load: a part of the car or a shop
// template left out would be invisible and could not be touched.
TEST_F(CarModelsTest, EveryPartAndShopTemplateHasItsShapesAndMaterials) {
  for (const char* root : {"Workshop/Cars", "Workshop/Shop"}) {
    std::vector<CarPart*> parts = world().Find(root, true)->GetComponentsInChildren<CarPart>(true);
    ASSERT_FALSE(parts.empty()) << root;
    for (CarPart* p : parts) {
      auto* filter = p->GetComponent<engine::MeshFilter>();
      auto* renderer = p->GetComponent<engine::MeshRenderer>();
      ASSERT_TRUE(filter && renderer) << p->gameObject().Path();
      EXPECT_FALSE(filter->shapes.empty()) << p->gameObject().Path();
      EXPECT_GT(filter->GetMesh().positions.size(), 0u) << p->gameObject().Path();
      ASSERT_FALSE(renderer->materials.empty()) << p->gameObject().Path();
      EXPECT_FALSE(renderer->materials[0].name.empty()) << p->gameObject().Path();
    }
  }
}

TEST(CarModelBuilderTest, AModelDescriptionWithoutANameOrWithAWrongDriveIsRefused) {
  engine::Json assembly = {{"parts", engine::Json::array()}};
  EXPECT_THROW(BuildCarModelTrees(engine::Json::parse(R"({"drive": "FWD"})"), assembly), engine::FieldError);
  EXPECT_THROW(BuildCarModelTrees(engine::Json::parse(R"({"CarName": "X", "drive": "4WD"})"), assembly),
               engine::FieldError);
  // The same empty assembly passes with a complete description, which shows that the two refusals
  // above come from the description and not from the missing parts.
  CarModelTrees t = BuildCarModelTrees(engine::Json::parse(R"({"CarName": "X", "drive": "RWD"})"), assembly);
  EXPECT_EQ(t.car["name"], "X");
}

TEST(CarModelBuilderTest, AnUnknownBodyStyleIsBuiltAsASedanWithAWarning) {
  engine::LogCapture log;
  engine::Json assembly = {{"parts", {{{"key", "CarBody"}, {"family", "BodyPart"}, {"unMountable", false}}}}};
  auto build = [&](const char* style) {
    CarModelTrees t = BuildCarModelTrees({{"CarName", "X"}, {"drive", "FWD"}, {"style", style}}, assembly);
    engine::Json looks = engine::Json::array();
    for (const auto& look : t.looks)
      looks.push_back({look.path, engine::FieldTraits<std::vector<engine::MeshShape>>::ToJson(look.shapes),
                       engine::FieldTraits<std::vector<engine::Material>>::ToJson(look.materials)});
    return engine::Json{t.car, looks};
  };
  engine::Json unknown = build("limousine");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "limousine"));
  EXPECT_EQ(unknown, build("sedan"));
  EXPECT_NE(build("estate"), build("sedan")) << "the styles differ";
}

// Parts look their car model up by name as they wake; the lookup keeps up with models that are
// renamed, destroyed or added in the game.
TEST_F(CarModelsTest, ACarModelIsFoundByItsNameAfterTheModelsChange) {
  engine::SceneObject* cars = world().Find("Workshop/Cars", true);
  ASSERT_NE(cars, nullptr);
  std::vector<ParametersKeeper*> models = cars->GetComponentsInChildren<ParametersKeeper>(true);
  ASSERT_GE(models.size(), 2u);
  ParametersKeeper* first = models[0];
  ParametersKeeper* second = models[1];
  // Copies, not references: one model is about to be renamed and the other destroyed, and the old
  // names are still needed for the lookups.
  const std::string name = first->CarName, other = second->CarName;
  // These lookups come before any change, so a result remembered from them would be out of date in
  // the steps below.
  EXPECT_EQ(FindCarModel(*cars, name), first);
  EXPECT_EQ(FindCarModel(*cars, other), second);
  EXPECT_EQ(FindCarModel(*cars, "No such car"), nullptr);

  // The name is written straight to the field, with no call to announce it, so the lookup has to
  // notice by itself.
  second->CarName = "Renamed";
  EXPECT_EQ(FindCarModel(*cars, other), nullptr) << "the old name is gone";
  EXPECT_EQ(FindCarModel(*cars, "Renamed"), second);

  world().DestroyImmediate(first->gameObject());
  // From here on first points to a destroyed object and must not be used; only the copied name is.
  EXPECT_EQ(FindCarModel(*cars, name), nullptr) << "a destroyed model is not found";
  engine::SceneObject& added = world().CreateObject("Added", cars);
  auto& keeper = added.AddComponent<ParametersKeeper>();
  keeper.CarName = name;
  // The same name was looked up without success just before, so a remembered miss must not hide
  // the new model either.
  EXPECT_EQ(FindCarModel(*cars, name), &keeper) << "a model added later under a known name";
}

}  // namespace
}  // namespace wrenchly::testing
