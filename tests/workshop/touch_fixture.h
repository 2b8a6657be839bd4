#pragma once
// The workshop as the player touches it: a car brought onto the lift with the developer key,
// the mode switched with the developer keys, and parts pressed through the pointer at the point
// where the camera sees them.
#include <string>

#include "engine/input/screen_locator.h"
#include "engine/ui/ui.h"
#include "screens/gui_manager.h"
#include "core/car_restore.h"
#include "tests/workshop/workshop_fixture.h"

namespace wrenchly::testing {

class TouchTest : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    Script("key n down\nkey n up\nwait 1.5");
    ASSERT_NE(core().Car.Get(), nullptr);
  }
  // Developer keys "1".."4": Garage, Unmount, Mount, ShowDetails.
  void SwitchMode(GameMode mode) {
    std::string key = std::to_string(static_cast<int>(mode) + 1);
    Script("key " + key + " down\nkey " + key + " up");
  }
  engine::Vector2 ScreenPointOf(const std::string& name) {
    engine::SceneObject* o = world().Find(name);
    EXPECT_NE(o, nullptr) << name;
    auto p = o ? engine::ScreenLocator::objectScreenPoint(*o) : std::nullopt;
    EXPECT_TRUE(p.has_value()) << name << " is not on screen";
    return p.value_or(engine::Vector2{});
  }
  // Presses the pointer on a part and keeps it down (the frame of the press is stepped).
  void PressOn(const std::string& name) {
    auto& in = world().input();
    in.FeedPointerMove(ScreenPointOf(name));
    in.FeedPointerDown(0);
    Step();
  }
  void Release() {
    world().input().FeedPointerUp(0);
    Step();
  }
  bool IsGreen(CarPart* part) {
    auto* r = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!r) return false;
    for (auto& m : r->materials)
      if (!(m.GetColor("_Color") == engine::Color::Green())) return false;
    return true;
  }
  engine::Image* PressIndicator() { return GuiManager::Instance(world())->PressIndicator(); }
};

}  // namespace wrenchly::testing
