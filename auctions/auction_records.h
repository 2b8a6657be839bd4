#pragma once
// What the save file keeps of the auctions: one record per auction with its lots, their cars and
// the broken parts of each car, with the member names and types the file uses (their layout is
// in save/save_file_format.h).
#include <cstdint>
#include <string>
#include <vector>

#include "car/car_part.h"
#include "nrbf/binding/list.hpp"

namespace wrenchly {

class Auction;

struct SaveAucBrokenPart {
  std::string showedName;
  std::string EngineType, SuspensionType, BodyType;
  CarPart::PartType parttype = CarPart::PartType::BodyPart;
  CarPart::BodyPartType bodyparttype = CarPart::BodyPartType::Other;
  CarPart::SuspensionPartType suspensionparttype = CarPart::SuspensionPartType::Other;
  CarPart::EnginePartType engineparttype = CarPart::EnginePartType::Other;
  CarPart::Location location = CarPart::Location::FrontLeft;
  CarPart::OpenDirection opendirection = CarPart::OpenDirection::Positive;
  int32_t _price = 0;
  int32_t _workPrice = 0;
};

struct SaveAucCar {
  std::string _carName;
  std::string _showedCarName;
  std::string _showedName;  // never set: the file carries it as null
  int32_t _carPrice = 0;
  nrbf::List<SaveAucBrokenPart> _brokenParts;
};

struct SaveAucSlot {
  int32_t id = 0;
  bool locked = false;
  int32_t tier = 0;
  SaveAucCar _auctionCar;
  int32_t _startBid = 0;
  float _curBid = 0;
  int32_t _priceStep = 0;
  float _chance = 0;
  int32_t profit = 0;
  int32_t _bidders = 0;
  int32_t sellPrice = 0;
  int32_t biddersAmount = 0;
};

struct SaveAuc {
  using SaveAucSlot = wrenchly::SaveAucSlot;
  using SaveAucCar = wrenchly::SaveAucCar;
  using SaveAucBrokenPart = wrenchly::SaveAucBrokenPart;

  int32_t _tier = 1;
  nrbf::List<SaveAucSlot> _auctionSlots;
  float _timeLimit = 0;
  float _timeProgress = 0;

  SaveAuc() = default;
  explicit SaveAuc(const Auction& auction);
};

}  // namespace wrenchly
