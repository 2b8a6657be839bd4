#pragma once
// What the save file keeps of an order on the board, with the member names and types the file
// uses (its layout is in save/save_file_format.h). An order fills it at a save and rebuilds
// itself from it at load.
#include <cstdint>
#include <optional>
#include <string>

#include "core/save_records.h"
#include "core/wall_clock.h"
#include "nrbf/binding/list.hpp"
#include "orders/order_type.h"

namespace wrenchly {

struct OrderSaveData {
  OrderType _orderDifficulty = OrderType::Simple;
  float _timeLimit = 0;
  float _timeProgress = 0;
  std::optional<CarForOrderSaveData> _carForOrder;
  nrbf::List<CartPartSaveData> _brokenParts;
  int32_t _reward = 0;
  int32_t _sparePartsCost = 0;
  int32_t _wokrCost = 0;
  int32_t _ownerAvatarIndex = 0;
  bool _initialized = false;
  DateTime _starTime;
  bool _stopTimer = false;
  nrbf::List<std::string> _breakingsList;
  float _fullDetailsPrice = 0;
};

}  // namespace wrenchly
