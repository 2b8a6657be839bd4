// Every car model taken apart by touch alone, the way a player (or a script) does it: in unmount
// mode, tap a part, then press and hold it, always a part nothing else sits on.
#include <filesystem>
#include <sstream>

#include "app/script.h"
#include "engine/platform/resources.h"
#include "tests/workshop/touch_fixture.h"

namespace wrenchly::testing {
namespace {

// The mounted engine and suspension parts that can come off now, in scene order.
std::vector<CarPart*> FreeParts(CarConstructorCore& core) {
  std::vector<CarPart*> free;
  for (engine::SceneObject* group : {core.Suspension.Get(), core.Engine.Get()})
    for (CarPart* p : group->GetComponentsInChildren<CarPart>(false))
      if (p->unMountable && core.CheckOnUnmount(p, true, false)) free.push_back(p);
  return free;
}

class TeardownTest : public TouchTest {
 protected:
  // Back to the view of the whole car, as the garage view leaves it.
  void ResetView() {
    SwitchMode(GameMode::Garage);
    SwitchMode(GameMode::Unmount);
    Script("wait 0.5");
  }
  // Half a turn around the car: a drag that starts where neither a widget nor a part is.
  void TurnAround() {
    engine::Camera* cam = engine::Camera::Main(world());
    auto* ui = engine::EventSystem::Current(world());
    auto* physics = engine::PhysicsWorld::Current(world());
    for (float y = 60; y < 720; y += 60)
      for (float x = 60; x < 1280; x += 120) {
        engine::Vector2 p{x, 720 - y};
        auto hit = physics->RaycastFromCamera(*cam, p);
        if (ui->IsPointerOverWidget(p) || (hit && CarConstructorCore::GetCarPart(hit->object))) continue;
        std::string at = std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
        std::string moved = std::to_string(static_cast<int>(x) + 20) + " " + std::to_string(static_cast<int>(y));
        Script("pointer " + at + "\npress\npointer " + moved + "\naxis Mouse X 1\nwait 0.9\naxis Mouse X 0\nrelease\nwait 0.8");
        return;
      }
    ADD_FAILURE() << "no empty place on the screen to drag from";
  }
  bool TakeOff(const std::string& name) {
    std::ostringstream out, err;
    std::istringstream in("touch-part " + name + "\nhold-part " + name + " 0.7");
    ScriptRunner runner(session(), out);
    runner.RunStream(in, "teardown", err);
    return !OnCar(name);
  }
};

// One test per car model file, so the models come apart side by side.
int ModelFiles() {
  int files = 0;
  std::error_code error;  // no content folder: no instances, and the other tests say why
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::ContentFolder() / "cars" / "models", error))
    if (entry.path().extension() == ".json") ++files;
  return files;
}

class EachModelTeardownTest : public TeardownTest, public ::testing::WithParamInterface<int> {};

TEST_P(EachModelTeardownTest, ComesApartByTouch) {
  size_t models = 0;
  for (engine::Transform* t : core().CarsContainer->transform().children())
    if (t->gameObject().GetComponent<ParametersKeeper>() && !IsCarCopy(t->gameObject())) ++models;
  ASSERT_EQ(models, static_cast<size_t>(ModelFiles())) << "every model file is a car on the lift's list";
  for (int m = 0; m < GetParam(); ++m) Script("key n down\nkey n up\nwait 1.5");
  std::string carName = core().ParamsKeeper()->CarName;
  SCOPED_TRACE(carName);
  SwitchMode(GameMode::Unmount);
  // Like a player: take off whatever free part can be reached, from the whole-car view or,
  // failing that, from the other side of the car.
  std::vector<std::string> unreachable;
  for (bool progress = true; progress;) {
    progress = false;
    unreachable.clear();
    for (CarPart* p : FreeParts(core())) {
      std::string name = p->name();
      ResetView();
      if (!TakeOff(name)) {
        TurnAround();
        if (!TakeOff(name)) {
          unreachable.push_back(name);
          continue;
        }
      }
      progress = true;
      break;
    }
  }
  EXPECT_TRUE(unreachable.empty()) << "parts a touch does not reach: " << ::testing::PrintToString(unreachable);
  std::vector<std::string> left;
  for (engine::SceneObject* group : {core().Suspension.Get(), core().Engine.Get()})
    for (CarPart* p : group->GetComponentsInChildren<CarPart>(false))
      if (p->unMountable) left.push_back(p->name());
  EXPECT_TRUE(left.empty()) << "left on the car: " << ::testing::PrintToString(left);
}

INSTANTIATE_TEST_SUITE_P(Models, EachModelTeardownTest, ::testing::Range(0, ModelFiles()));

}  // namespace
}  // namespace wrenchly::testing
