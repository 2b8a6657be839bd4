// Where a part sits once it is back on: for every part of every car model, a part taken off and
// mounted again, a part bought in the shop and mounted, and a stored part that went through a
// save and a load, each within a centimetre and a degree of where the car's own part sat.
#include <map>

#include "core/car_restore.h"
#include "save/save_data_container.h"
#include "tests/workshop/workshop_fixture.h"

namespace wrenchly::testing {
namespace {

struct Pose {
  engine::Vector3 position;
  engine::Quaternion rotation;
};
using Poses = std::map<std::string, Pose>;

class PlacementTest : public WorkshopTest {
 protected:
  std::vector<std::string> ModelNames() {
    std::vector<std::string> names;
    for (ParametersKeeper* car : core().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
      if (!IsCarCopy(car->gameObject())) names.push_back(car->CarName);  // the orders' cars are copies
    return names;
  }
  // Every part on the car, relative to the car (the car itself may settle on the lift meanwhile).
  Poses PosesOnCar() {
    Poses poses;
    engine::Transform& car = core().Car->transform();
    for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(true))
      if (p->gameObject().activeSelf()) poses[p->gameObject().name()] = {car.InverseTransformPoint(p->transform().position()),
                                       car.rotation().Inverse() * p->transform().rotation()};
    return poses;
  }
  void ExpectSamePlaces(const Poses& original, const std::string& how) {
    Poses now = PosesOnCar();
    EXPECT_EQ(now.size(), original.size()) << how;
    for (const auto& [name, pose] : original) {
      auto it = now.find(name);
      if (it == now.end()) {
        ADD_FAILURE() << how << ": " << name << " is not on the car";
        continue;
      }
      EXPECT_LE((it->second.position - pose.position).Magnitude(), 0.01f) << how << ": " << name;
      EXPECT_LE(engine::Quaternion::Angle(it->second.rotation, pose.rotation), 1.0f) << how << ": " << name;
    }
  }
  // Takes off every part the rules let off, as long as some part can come off.
  void TakeApart() {
    for (bool progress = true; progress;) {
      progress = false;
      for (CarPart* p : core().Car->GetComponentsInChildren<CarPart>(false))
        if (p->unMountable && p->gameObject().activeInHierarchy() && Unmount(p->gameObject().name())) progress = true;
    }
  }
  // Fills every placeholder whose prerequisites stand with the last loose part of its name made
  // for this model (every model names its parts alike).
  void PutBack() {
    for (bool progress = true; progress;) {
      progress = false;
      std::vector<engine::Ref<CarPart>> loose = core().InactiveCarParts();
      for (const auto& ref : loose) {
        CarPart* fake = ref.Get();
        if (!fake || !fake->IsFake()) continue;
        std::string name = fake->gameObject().name();
        CarPart* real = nullptr;
        for (const auto& r : core().InactiveCarParts())
          if (CarPart* p = r.Get(); p && !p->IsFake() && p->gameObject().name() + "_FAKE" == name && SameFamilyKind(*p, *fake))
            real = p;
        if (real && MountInto(fake, real) && !core().InLooseList(real)) progress = true;
      }
    }
  }
  // Sells every loose part of a kind the shop sells and buys a new one for its place.
  int ReplaceWithBoughtParts() {
    StaticData::SetGold(1000000);
    int bought = 0;
    std::vector<engine::Ref<CarPart>> loose = core().InactiveCarParts();
    for (const auto& ref : loose) {
      CarPart* old = ref.Get();
      if (!old || old->IsFake() || core().ShopTemplatesFor(*old).empty()) continue;
      EXPECT_TRUE(core().BuyFittingPart(*old, 0)) << old->gameObject().name();
      core().SellPart(old);
      ++bought;
    }
    return bought;
  }
};

TEST_F(PlacementTest, APartTakenOffAndMountedAgainSitsWhereItSat) {
  for (const std::string& model : ModelNames()) {
    Select(model);
    StepSeconds(2.1f);  // the shop's templates move onto the car's places meanwhile
    const Poses original = PosesOnCar();
    TakeApart();
    PutBack();
    ExpectSamePlaces(original, model + ", taken off and put back");
  }
}

TEST_F(PlacementTest, APartBoughtAndMountedSitsWhereTheOldOneSat) {
  for (const std::string& model : ModelNames()) {
    Select(model);
    StepSeconds(2.1f);
    const Poses original = PosesOnCar();
    TakeApart();
    EXPECT_GT(ReplaceWithBoughtParts(), 20) << model;
    PutBack();
    ExpectSamePlaces(original, model + ", bought");
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get()) ADD_FAILURE() << model << ": left in the garage: " << p->gameObject().name();
  }
}

TEST_F(PlacementTest, StoredPartsMountedAfterASaveAndALoadSitWhereTheOldOnesSat) {
  // Each model's parts off, the shop's kinds bought new: the garage then holds a full set of
  // every model's parts, taken off or bought.
  std::map<std::string, Poses> original;
  for (const std::string& model : ModelNames()) {
    Select(model);
    StepSeconds(2.1f);
    original[model] = PosesOnCar();
    TakeApart();
    ReplaceWithBoughtParts();
  }
  ASSERT_TRUE(SaveDataContainer::Instance(world())->Save());
  StartGame();
  Step(2);

  // Now the stored parts go on again, in place of the parts each model comes with.
  for (const std::string& model : ModelNames()) {
    Select(model);
    StepSeconds(2.1f);
    std::vector<engine::Ref<CarPart>> stored = core().InactiveCarParts();
    TakeApart();
    for (const auto& ref : core().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && !p->IsFake() && std::find(stored.begin(), stored.end(), ref) == stored.end())
        core().SellPart(p);
    PutBack();
    ExpectSamePlaces(original[model], model + ", stored, saved and loaded");
  }
}

}  // namespace
}  // namespace wrenchly::testing
