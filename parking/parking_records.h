#pragma once
// What the save file keeps of a parking place, with the member names and types the file uses
// (its layout is in save/save_file_format.h). A place fills it at a save and rebuilds itself
// from it at load.
#include <cstdint>
#include <optional>
#include <string>

#include "core/save_records.h"
#include "core/wall_clock.h"
#include "nrbf/binding/list.hpp"
#include "orders/order_type.h"
#include "parking/order_status.h"

namespace wrenchly {

struct ParkingSaveData {
  OrderType _orderDifficulty = OrderType::Simple;
  float _timeLimit = 0;
  float _timeProgress = 0;
  std::optional<CarForOrderSaveData> _carForOrder;  // none: the place holds no car
  nrbf::List<CartPartSaveData> _brokenParts;
  int32_t _reward = 0;
  bool _initialized = false;
  bool _bought = false;
  DateTime _starTime;
  int32_t _ownerAvatarIndex = 0;
  int32_t _sparePartsCost = 0;
  int32_t _worksCost = 0;
  bool _isAuctionOrder = false;
  nrbf::List<std::string> _breakingList;
  OrderStatus _status = OrderStatus::BROKEN;
  bool _stopTimer = false;
  bool _isSelling = false;
  float _finalSellPrice = 0;
  DateTime _startSelling;
  float _progressSellTime = 0;
  float _sellTimeLimit = 0;
  float _fullDetailsPrice = 0;
};

}  // namespace wrenchly
