/*
 * Writes a decoded save out as plain text and judges whether its car models are known. SaveSummary
 * has one helper per section append to a single string, so the order of its calls is the order of
 * the text. UnknownCarModel answers with a reason, or an empty string when nothing is wrong.
 * CheckSaveFile joins the two for one file: it decodes, describes and then checks the models,
 * without restoring anything.
 */
#include "save/save_summary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/core/text_format.h"
#include "save/save_codec.h"
#include "save/save_file.h"
#include "workshop/workshop_scene.h"

namespace wrenchly {
namespace {

// A countdown as "mm:ss" (or "hh:mm:ss"), fractions of a second dropped as the game's labels drop
// them. Unlike the labels the leading unit is not wrapped, so a file's odd value reads as it is.
std::string Clock(float seconds, bool withHours) {
  // Infinity and NaN have no whole seconds to split, and casting them to an integer would be
  // undefined.
  if (!std::isfinite(seconds)) return engine::FloatToText(seconds) + " s";
  const double whole = std::trunc(static_cast<double>(seconds));
  // The cap keeps the cast within int64_t. The sign is kept apart so that the divisions work on a
  // positive number: -75.9 becomes -75, then 75, and reads "-01:15". A value of -0.5 truncates to
  // zero and gets no sign.
  const auto total = static_cast<int64_t>(std::min(std::fabs(whole), 1e15));
  const char* sign = whole < 0 ? "-" : "";
  // 3725 seconds read "01:02:05" here and "62:05" without hours, as the minutes then run on past
  // 59.
  if (withHours) return fmt::format("{}{:02}:{:02}:{:02}", sign, total / 3600, total / 60 % 60, total % 60);
  return fmt::format("{}{:02}:{:02}", sign, total / 60, total % 60);
}

std::string Countdown(float left, float limit, bool withHours) {
  return Clock(left, withHours) + " left of " + Clock(limit, withHours);
}

std::string Percent(float share) { return engine::FloatToText(share) + "%"; }

// An empty list reads "none", so a line such as "symptoms: none" never ends in nothing.
std::string Joined(const std::vector<std::string>& items, const char* separator) {
  if (items.empty()) return "none";
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
  return out;
}

std::string OrNone(const std::string& text) { return text.empty() ? "(no name)" : text; }

// What a part is: its family and kind (a suspension part with its corner) and the model it fits.
std::string PartKind(const CartPartSaveData& part) {
  std::string kind = engine::EnumToString(part.parttype) + " ";
  // Body parts keep this default; the suspension and engine cases point it at their own model
  // field.
  const std::string* fits = &part.BodyType;
  switch (part.parttype) {
    case CarPart::PartType::BodyPart:
      kind += engine::EnumToString(part.bodyparttype);
      break;
    case CarPart::PartType::SuspensionPart:
      kind += engine::EnumToString(part.suspensionparttype) + " " + engine::EnumToString(part.location);
      fits = &part.SuspensionType;
      break;
    case CarPart::PartType::EnginePart:
      kind += engine::EnumToString(part.engineparttype);
      fits = &part.EngineType;
      break;
  }
  // A part with no model named is described by its kind alone, without a dangling "for".
  return fits->empty() ? kind : kind + " for " + *fits;
}

std::string BrokenParts(const nrbf::List<CartPartSaveData>& parts) {
  std::vector<std::string> named;
  for (const CartPartSaveData& part : parts)
    named.push_back(OrNone(part.carPartName) + " " + Percent(part.condition));
  return "broken parts: " + Joined(named, ", ");
}

std::string Symptoms(const nrbf::List<std::string>& symptoms) { return "symptoms: " + Joined(symptoms.items, "; "); }

std::string Reward(int32_t reward, int32_t parts, int32_t labour) {
  return fmt::format("reward {} (parts {}, labour {})", reward, parts, labour);
}

// Tells a missing car ("no car") from a car whose name is empty ("(no name)").
std::string CarName(const std::optional<CarForOrderSaveData>& car) { return car ? OrNone(car->CarName) : "no car"; }

// The leading line break leaves a blank line between sections, and an empty section still gets its
// title.
void Section(std::string& out, const char* title, size_t count) {
  out += count == 0 ? fmt::format("\n{}: none\n", title) : fmt::format("\n{}: {}\n", title, count);
}

constexpr const char* kItem = "  ";
// Five spaces line the details up with the text after "  1. ": two of indent and three for the
// number, dot and space.
constexpr const char* kDetail = "     ";

void Orders(std::string& out, const nrbf::List<OrderSaveData>& orders) {
  Section(out, "Orders", orders.size());
  int n = 0;
  for (const OrderSaveData& o : orders) {
    out += fmt::format("{}{}. {}, {}, {}\n", kItem, ++n, engine::EnumToString(o._orderDifficulty), CarName(o._carForOrder),
                       Countdown(o._timeProgress, o._timeLimit, false));
    out += kDetail + Reward(o._reward, o._sparePartsCost, o._wokrCost) + "\n";
    out += kDetail + Symptoms(o._breakingsList) + "\n";
    out += kDetail + BrokenParts(o._brokenParts) + "\n";
  }
}

void Parking(std::string& out, const nrbf::List<ParkingSaveData>& places) {
  Section(out, "Parking places", places.size());
  int n = 0;
  for (const ParkingSaveData& p : places) {
    // The start of the line is kept apart because it ends differently for an empty place, an
    // auction car and a customer's car.
    std::string head = fmt::format("{}{}. {}, ", kItem, ++n, p._bought ? "bought" : "not bought");
    // A place without a car ends here, so its remaining fields are not printed.
    if (!p._carForOrder) {
      out += head + "empty\n";
      continue;
    }
    head += CarName(p._carForOrder) + ", " + engine::EnumToString(p._status);
    // An auction car has no time limit and no reward: it earns when it is sold.
    if (p._isAuctionOrder) {
      out += head + ", auction car\n";
    } else {
      out += head + ", customer car, " + Countdown(p._timeProgress, p._timeLimit, false) + "\n";
      out += kDetail + Reward(p._reward, p._sparePartsCost, p._worksCost) + "\n";
    }
    out += kDetail + Symptoms(p._breakingList) + "\n";
    out += kDetail + BrokenParts(p._brokenParts) + "\n";
    // The sale runs on the wall clock from its start, so the time left is as it was at the save.
    if (p._isSelling)
      out += fmt::format("{}selling for {}, {} at the save, since {}\n", kDetail, engine::FloatToText(p._finalSellPrice),
                         Countdown(p._progressSellTime, p._sellTimeLimit, true), p._startSelling.ToString());
  }
}

void StoredParts(std::string& out, const nrbf::List<CartPartSaveData>& parts) {
  Section(out, "Stored parts", parts.size());
  for (const CartPartSaveData& part : parts)
    out += fmt::format("{}{}: {}, condition {}{}{}\n", kItem, OrNone(part.carPartName), PartKind(part), Percent(part.condition),
                       part.isBroken ? ", broken" : "", part.isFake ? ", placeholder" : "");
}

void Auctions(std::string& out, const nrbf::List<SaveAuc>& auctions) {
  Section(out, "Auctions", auctions.size());
  int n = 0;
  for (const SaveAuc& a : auctions) {
    out += fmt::format("{}{}. tier {}, {}\n", kItem, ++n, a._tier, Countdown(a._timeProgress, a._timeLimit, true));
    // The std::string is needed because two plain character pointers cannot be added.
    if (a._auctionSlots.empty()) out += kDetail + std::string("no lots\n");
    for (const SaveAucSlot& s : a._auctionSlots) {
      const SaveAucCar& car = s._auctionCar;
      std::vector<std::string> broken;
      // Only the shown names are listed here, without a condition as BrokenParts gives.
      for (const SaveAucBrokenPart& part : car._brokenParts) broken.push_back(OrNone(part.showedName));
      out += fmt::format("{}lot {}: {} \"{}\", price {}{}\n", kDetail, s.id, OrNone(car._carName), car._showedCarName, car._carPrice,
                         s.locked ? ", locked" : "");
      // The chance is stored as a share, so 0.25 prints as "25.0%".
      out += fmt::format("{}  bid {} (start {}, step {}), chance {:.1f}%, bidders {}, sells for {}, profit {}\n", kDetail,
                         engine::FloatToText(s._curBid), s._startBid, s._priceStep, s._chance * 100, s.biddersAmount,
                         s.sellPrice, s.profit);
      out += fmt::format("{}  broken: {}\n", kDetail, Joined(broken, ", "));
    }
  }
}

}  // namespace

std::string SaveSummary(const SaveData& data) {
  std::string out = fmt::format("Money: {}\n", data.gold);
  Orders(out, data.orders);
  Parking(out, data.parking);
  StoredParts(out, data.carPartsInGarage);
  Auctions(out, data.auctions);
  return out;
}

// Stops at the first name not in the list. An empty list makes any named car unknown, so a caller
// that has no models to compare with must not ask. The text has no capital or full stop because
// callers put it inside a longer message.
std::string UnknownCarModel(const SaveData& data, std::span<const std::string> carModels) {
  for (const std::string& name : CarNamesIn(data))
    if (std::find(carModels.begin(), carModels.end(), name) == carModels.end())
      return "it names the car model \"" + name + "\", which this game does not have";
  return {};
}

std::vector<std::string> ContentCarModelNames() {
  std::vector<std::string> names;
  // The tests have to run in this order: the key is looked up only once it is known to exist,
  // since a lookup on a const object cannot add it, and get would throw on a value that is not a
  // string. Model files that fail a test are skipped.
  for (const CarModelFile& file : ReadCarModelFiles())
    if (file.model.is_object() && file.model.contains("CarName") && file.model["CarName"].is_string())
      names.push_back(file.model["CarName"].get<std::string>());
  return names;
}

// An empty refusal means the file passed. A file that does not decode gets a refusal and no
// summary; one with an unknown car model gets both, so its content can still be read.
SaveFileCheck CheckSaveFile(const std::filesystem::path& file, std::span<const std::string> carModels) {
  SaveFileCheck check;
  DecodedSave decoded = ReadSave(file);
  // Taken over before the result is tested, so the warnings are reported for a refused file too.
  check.warnings = std::move(decoded.warnings);
  if (!decoded.data) {
    check.refusal = decoded.reason;
    return check;
  }
  check.summary = SaveSummary(*decoded.data);
  check.refusal = UnknownCarModel(*decoded.data, carModels);
  if (!check.refusal.empty()) check.refusal += "; the game would set the file aside";
  return check;
}

}  // namespace wrenchly
