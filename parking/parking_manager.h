#pragma once
// The car park: the ordered list of places, the first free one for a new car, the sale of
// further places, which place's car is in the workshop, and the short hand-over of a parked car
// to the workshop behind the loading overlay.
#include <vector>

#include "auctions/lot_parking.h"
#include "engine/scene/scene.h"
#include "orders/order_parking.h"
#include "parking/parking_place.h"

namespace wrenchly {

class ParametersKeeper;
struct ParkingSaveData;

// Puts `car` on the lift; once it stands there the task list opens up and the loading overlay goes.
void SelectCarInWorkshop(const engine::World& world, ParametersKeeper* car);

class ParkingManager : public engine::Component, public OrderParking, public LotParking {
  WRENCHLY_COMPONENT(ParkingManager)
 public:
  static ParkingManager* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override;

  // The index of the first bought place without a car, or -1.
  int GetFreeSlot() const override;
  // Puts the car of an order, or of a won lot, in place `slot`.
  void Park(int slot, Order* order) override;
  void Park(int slot, const AuctionSlot& lot) override;
  // Buys the next place when the money covers its price; the no-money popup otherwise.
  void BuyParkingPlace();
  // Puts the place's car on the lift.
  void ToRepair(ParkingPlace* place);
  // The loading overlay, one second, then ToRepair.
  engine::Routine ChooseOrderCor(ParkingPlace* place);
  // Runs ChooseOrderCor on the manager, which lives through the second: a card or screen that
  // goes away meanwhile (an order failing then shows the main screen) must not take the
  // hand-over with it and leave the overlay up.
  void StartHandOver(ParkingPlace* place);
  void Init(const std::vector<ParkingSaveData>& _saveParking);

  int MaxPlace() const { return _maxPlace; }
  void SetMaxPlace(int n) { _maxPlace = n; }
  std::vector<ParkingPlace*> ParkingSlots() const;
  int BoughtCount() const;

  engine::Ref<ParkingPlace> currentSlotInWork;
  engine::Event<> ToRepairAction;

 private:
  int32_t _maxPlace = 5;
  int32_t _placesWithCar = 0;
  std::vector<engine::Ref<ParkingPlace>> _parkingSlots;
};

}  // namespace wrenchly
