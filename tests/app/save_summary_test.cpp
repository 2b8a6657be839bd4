// The text of wrenchly --check-save for what a new game's save does not hold: cars in the
// parking places (one being sold), stored parts, a locked lot, and countdowns a damaged file
// may carry.
#include <gtest/gtest.h>

#include <limits>

#include "save/save_summary.h"

namespace {

using namespace wrenchly;

// Sets what the parts have in common; the other fields keep the record's defaults unless a test
// sets them.
CartPartSaveData Part(std::string name, CarPart::PartType family, float condition) {
  CartPartSaveData part;
  part.carPartName = std::move(name);
  part.parttype = family;
  part.condition = condition;
  return part;
}

TEST(SaveSummary, TellsEveryPlaceEveryPartAndEveryLot) {
  SaveData data;
  data.gold = 250;

  OrderSaveData order;  // past its time, and a damaged time limit
  order._orderDifficulty = OrderType::Hard;
  // The fraction is cut toward zero and the sign kept: -5.5 s reads -00:05, where rounding down
  // would give -00:06.
  order._timeProgress = -5.5f;
  // NaN has no whole number of seconds, so the summary must print it as it is instead of
  // converting it to minutes.
  order._timeLimit = std::numeric_limits<float>::quiet_NaN();
  order._carForOrder.emplace().CarName = "Taiga";
  order._reward = 900;
  order._sparePartsCost = 700;
  order._wokrCost = 200;
  data.orders.push_back(order);

  ParkingSaveData sold;
  sold._bought = true;
  sold._carForOrder.emplace().CarName = "Volna";
  sold._isAuctionOrder = true;
  sold._status = OrderStatus::REPAIRED;
  // A place on sale gets a line with the price, the time left and the start of the sale; an
  // auction car shows no reward line and no order countdown.
  sold._isSelling = true;
  sold._finalSellPrice = 12000;
  // Cut to 5400 s, which is 01:30:00. Sales and auctions use the form with hours, orders and
  // customer cars the one with minutes and seconds.
  sold._progressSellTime = 5400.9f;
  sold._sellTimeLimit = 7200;
  sold._startSelling.ticks = 639029198450000000;  // 2026-01-02 03:04:05
  data.parking.push_back(sold);

  ParkingSaveData customer;
  customer._bought = true;
  customer._carForOrder.emplace().CarName = "Pchelka";
  // Whole seconds only: 61.9 becomes 01:01, not 01:02.
  customer._timeProgress = 61.9f;
  customer._timeLimit = 3900;  // longer than an hour: the minutes are not wrapped
  customer._reward = 125;
  customer._sparePartsCost = 114;
  customer._worksCost = 11;
  // The symptoms come out in this order, joined by "; ", with their UTF-8 text unchanged.
  customer._breakingList = {"Стучит под капотом", "Пробито колесо"};
  // The half must survive as 42.5%, while whole conditions such as 30 print without a decimal.
  customer._brokenParts.push_back(Part("Hub_FrontLeft", CarPart::PartType::SuspensionPart, 42.5f));
  data.parking.push_back(customer);
  // A place with nothing set takes one line, with no symptoms or parts under it.
  data.parking.push_back(ParkingSaveData{});

  CartPartSaveData camshaft = Part("Camshaft", CarPart::PartType::EnginePart, 30);
  camshaft.engineparttype = CarPart::EnginePartType::Camshaft;
  // The name after "for" comes from EngineType for an engine part and from SuspensionType for the
  // suspension arm below.
  camshaft.EngineType = "Strela";
  camshaft.isBroken = true;
  CartPartSaveData arm = Part("Arm_RearRight", CarPart::PartType::SuspensionPart, 100);
  arm.suspensionparttype = CarPart::SuspensionPartType::Arm;
  arm.location = CarPart::Location::RearRight;
  arm.SuspensionType = "Strela";
  // Shown as "placeholder" at the end of the part's line.
  arm.isFake = true;
  // The last part has neither a name nor a model: it reads "(no name)", its kind "Other", and the
  // "for" piece is left out.
  data.carPartsInGarage = {camshaft, arm, Part("", CarPart::PartType::BodyPart, 100)};

  SaveAuc auction;
  auction._tier = 2;
  // 3600 + 120 + 5 seconds and a dropped fraction: 01:02:05.
  auction._timeProgress = 3725.9f;
  auction._timeLimit = 7200;
  SaveAucSlot lot;
  lot.id = 1;
  lot.locked = true;
  lot._auctionCar._carName = "Sputnik";
  lot._auctionCar._showedCarName = "Sputnik 1100";
  lot._auctionCar._carPrice = 4800;
  SaveAucBrokenPart carburetor;
  carburetor.showedName = "Carburetor";
  lot._auctionCar._brokenParts.push_back(carburetor);
  lot._startBid = 4040;
  lot._curBid = 4280;
  lot._priceStep = 240;
  // Printed as a percentage with one decimal: 89.16 becomes 89.2%.
  lot._chance = 0.8916f;
  lot.biddersAmount = 8;
  lot.sellPrice = 5981;
  lot.profit = 421;
  auction._auctionSlots.push_back(lot);
  data.auctions.push_back(auction);
  // A default record still counts as an auction and must say "no lots" instead of leaving its
  // entry bare.
  data.auctions.push_back(SaveAuc{});

  // The whole text is compared, so a change to any label, indent, blank line or the order of
  // sections fails here.
  EXPECT_EQ(SaveSummary(data),
            "Money: 250\n"
            "\n"
            "Orders: 1\n"
            "  1. Hard, Taiga, -00:05 left of NaN s\n"
            "     reward 900 (parts 700, labour 200)\n"
            "     symptoms: none\n"
            "     broken parts: none\n"
            "\n"
            "Parking places: 3\n"
            "  1. bought, Volna, REPAIRED, auction car\n"
            "     symptoms: none\n"
            "     broken parts: none\n"
            "     selling for 12000, 01:30:00 left of 02:00:00 at the save, since 2026-01-02 03:04:05\n"
            "  2. bought, Pchelka, BROKEN, customer car, 01:01 left of 65:00\n"
            "     reward 125 (parts 114, labour 11)\n"
            "     symptoms: Стучит под капотом; Пробито колесо\n"
            "     broken parts: Hub_FrontLeft 42.5%\n"
            "  3. not bought, empty\n"
            "\n"
            "Stored parts: 3\n"
            "  Camshaft: EnginePart Camshaft for Strela, condition 30%, broken\n"
            "  Arm_RearRight: SuspensionPart Arm RearRight for Strela, condition 100%, placeholder\n"
            "  (no name): BodyPart Other, condition 100%\n"
            "\n"
            "Auctions: 2\n"
            "  1. tier 2, 01:02:05 left of 02:00:00\n"
            "     lot 1: Sputnik \"Sputnik 1100\", price 4800, locked\n"
            "       bid 4280 (start 4040, step 240), chance 89.2%, bidders 8, sells for 5981, profit 421\n"
            "       broken: Carburetor\n"
            "  2. tier 1, 00:00:00 left of 00:00:00\n"
            "     no lots\n");
}

}  // namespace
