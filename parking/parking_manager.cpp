/*
 * Keeps the parking places in one ordered list and works on it by index: a free slot's number is
 * what Park takes, a purchase picks the place after those already bought, and a save is restored
 * position by position. A parked car reaches the workshop through StartHandOver, whose routine
 * shows the loading overlay, waits a second and calls ToRepair. That gives the car to the
 * constructor core and records its place as the one in work.
 */
#include "parking/parking_manager.h"

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/scene_singleton.h"
#include "core/static_data.h"
#include "core/tutorial_progress.h"
#include "parking/parking_records.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly {

void SelectCarInWorkshop(const engine::World& world, ParametersKeeper* car) {
  GameManager* gm = GameManager::Instance(world);
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  SetTaskListButtonInteractable(world, true);
  if (!core || !car) return;
  core->SelectCar(car);
  // The overlay goes only if the core now really holds this car.
  if (core->ParamsKeeper() == car)
    if (GameUi* ui = GameUi::Of(world)) SetShown(ui->Loading(), false);
}

ParkingManager* ParkingManager::Instance(const engine::World& world) { return SceneSingleton<ParkingManager>(world); }

void ParkingManager::Fields(engine::FieldList& f) {
  f("currentSlotInWork", currentSlotInWork);
  f("_maxPlace", _maxPlace);
  f("_placesWithCar", _placesWithCar);
  f("_parkingSlots", _parkingSlots);
}

std::vector<ParkingPlace*> ParkingManager::ParkingSlots() const {
  std::vector<ParkingPlace*> out;
  // Empty references are skipped, so indices count existing places only: with A, an empty one and
  // C, the index of C is 1.
  for (const auto& p : _parkingSlots)
    if (ParkingPlace* place = p.Get()) out.push_back(place);
  return out;
}

int ParkingManager::BoughtCount() const {
  int n = 0;
  for (ParkingPlace* place : ParkingSlots()) n += place->Bought() ? 1 : 0;
  return n;
}

int ParkingManager::GetFreeSlot() const {
  std::vector<ParkingPlace*> places = ParkingSlots();
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i]->Bought() && !places[i]->CarForOrder()) return static_cast<int>(i);
  return -1;
}

// `slot` must be an index into ParkingSlots(), not the -1 GetFreeSlot gives for a full car park;
// it is not checked here.
void ParkingManager::Park(int slot, Order* order) { ParkingSlots()[static_cast<size_t>(slot)]->Init(order); }

void ParkingManager::Park(int slot, const AuctionSlot& lot) { ParkingSlots()[static_cast<size_t>(slot)]->Init(lot); }

void ParkingManager::BuyParkingPlace() {
  std::vector<ParkingPlace*> places = ParkingSlots();
  // This relies on bought places filling the front of the list: with two bought, index 2, the
  // third place, is next.
  const size_t index = static_cast<size_t>(BoughtCount());
  if (index >= places.size()) {
    engine::Log::Warning("Every parking place is bought already");
    return;
  }
  ParkingPlace* place = places[index];
  GameUi* gui = GameUi::Of(world());
  // Gold equal to the price is enough. Returning here leaves both the place and the money
  // untouched.
  if (place->PlacePrice() > static_cast<float>(StaticData::Gold())) {
    if (gui) SetShown(gui->NoMoneyPopup(), true);
    return;
  }
  place->SetBought(true);
  StaticData::SetGold(StaticData::Gold() - static_cast<int32_t>(place->PlacePrice()));
  if (gui) {
    gui->UpdateGoldLabels();
    gui->AddParkingItem();
  }
}

void ParkingManager::ToRepair(ParkingPlace* place) {
  if (!place || !place->CarForOrder()) {
    engine::Log::Warning("The parking place has no car to send to the workshop");
    // ChooseOrderCor has put the overlay up by now, so it must be taken down on this path too.
    if (GameUi* ui = GameUi::Of(world())) SetShown(ui->Loading(), false);
    return;
  }
  GameManager* gm = GameManager::Instance(world());
  CarConstructorCore* core = gm ? gm->ConstructorCore() : nullptr;
  if (core) core->Car = &place->CarForOrder()->gameObject();
  if (GameUi* ui = GameUi::Of(world())) {
    SetShown(ui->ParkingScreenObject(), false);
    ui->ShowScreen(ScreenType::MainScreen);
  }
  SelectCarInWorkshop(world(), place->CarForOrder());
  currentSlotInWork = place;
  if (auto* tutor = TutorialProgress::Of(world())) tutor->NoteCarSpawned();
}

engine::Routine ParkingManager::ChooseOrderCor(ParkingPlace* place) {
  // The place may go away during the wait. The reference is resolved only afterwards, and ToRepair
  // handles a null result.
  engine::Ref<ParkingPlace> target = place;
  if (GameUi* ui = GameUi::Of(world())) SetShown(ui->Loading(), true);
  co_await engine::WaitSeconds{1.0f};
  ToRepair(target.Get());
}

void ParkingManager::StartHandOver(ParkingPlace* place) {
  StartRoutine(ChooseOrderCor(place), "ParkingManager.ChooseOrderCor");
}

void ParkingManager::Init(const std::vector<ParkingSaveData>& _saveParking) {
  std::vector<ParkingPlace*> places = ParkingSlots();
  if (_saveParking.size() > places.size())
    engine::Log::Warningf("The save holds {} parking places and the scene has {}; the extra ones are dropped",
                          _saveParking.size(), places.size());
  // Stops at the shorter list: with three saved and five in the scene, the last two places keep
  // their scene state.
  for (size_t i = 0; i < places.size() && i < _saveParking.size(); ++i) places[i]->Restore(_saveParking[i]);
}

}  // namespace wrenchly
