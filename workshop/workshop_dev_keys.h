#pragma once
// Developer key bindings for the workshop, for testing and automation until every screen has
// its button: "1" to "4" switch the workshop mode (Garage, Unmount, Mount, ShowDetails) the way
// the screens' buttons do, and "n" brings a copy of the next car model onto the lift.
#include "engine/scene/scene.h"

namespace wrenchly {

class WorkshopDeveloperKeys : public engine::Component {
  WRENCHLY_COMPONENT(WorkshopDeveloperKeys)
 public:
  void Fields(engine::FieldList& f) override { f("_devCar", _devCar); }
  void Update() override;
  // Selects a copy of the car model after the one in the workshop (the first when there is none).
  void BringNextCarModel();

 private:
  engine::Ref<engine::SceneObject> _devCar;  // the copy brought by the last "n"
};

}  // namespace wrenchly
