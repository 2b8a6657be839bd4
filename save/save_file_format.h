/*
 * Maps the C++ save records onto the classes of the file. Each record has an nrbf_layout overload
 * chosen by its type tag, each enumeration an nrbf_enum overload chosen by its argument's type,
 * and dates have a Codec of their own at the end. EncodeSaveData and DecodeSaveData start from
 * SaveData, whose lists lead to the other records. In a layout the string is the member's name in
 * the file and the pointer says where its value lives in C++. Changing a string or the order of
 * the fields therefore changes the format, while renaming a C++ member does not.
 */
#pragma once
// The save file's format in one place: the root record and, for every record the file holds, its
// class name as the file spells it (namespaces and nesting included), its library and its members
// in file order. Readers and writers of the file, the game's and the tools', go through these
// declarations and nothing else.
//
// The file is what the game's original platform serializer (BinaryFormatter) writes: classes of
// the game assembly, enumerations as objects with one member value__, the two vector structs
// inline, lists as the core library's generic List`1, a date as ticks with a kind.
#include <cstdint>
#include <memory>
#include <string_view>

#include "auctions/auction_records.h"
#include "core/save_records.h"
#include "nrbf/binding.hpp"
#include "orders/order_records.h"
#include "parking/parking_records.h"

namespace wrenchly {

// Shared by the layouts and enumerations below, so a change here moves all of them to another
// library at once.
inline constexpr std::string_view kGameAssembly = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The root of the file.
struct SaveData {
  // BuildSaveData fills this from StaticData::Gold.
  int32_t gold = 0;
  // The order of the members here does not matter to the file; the field order in the SaveData
  // layout decides it.
  nrbf::List<OrderSaveData> orders;
  nrbf::List<CartPartSaveData> carPartsInGarage;
  nrbf::List<ParkingSaveData> parking;
  nrbf::List<SaveAuc> auctions;
};

// ---- enumerations: objects of their own class, values checked against the names they have ----

// The counts of defined values are spelled here because the name tables are not constant
// expressions: each is the number of names its enum declares (count markers included).
inline constexpr nrbf::EnumName nrbf_enum(CarPart::PartType) { return {"Gantry.CarPart+PartType", kGameAssembly, 3}; }
// The argument only selects the overload, its value is not used. In the file's spelling a dot ends
// the namespace and a plus joins a nested type to its owner. Nothing ties the count to the enum,
// so a name added there must be counted here by hand.
inline constexpr nrbf::EnumName nrbf_enum(CarPart::BodyPartType) { return {"Gantry.CarPart+BodyPartType", kGameAssembly, 18}; }
inline constexpr nrbf::EnumName nrbf_enum(CarPart::SuspensionPartType) {
  return {"Gantry.CarPart+SuspensionPartType", kGameAssembly, 10};
}
inline constexpr nrbf::EnumName nrbf_enum(CarPart::EnginePartType) { return {"Gantry.CarPart+EnginePartType", kGameAssembly, 25}; }
inline constexpr nrbf::EnumName nrbf_enum(CarPart::Location) { return {"Gantry.CarPart+Location", kGameAssembly, 4}; }
inline constexpr nrbf::EnumName nrbf_enum(CarPart::OpenDirection) { return {"Gantry.CarPart+OpenDirection", kGameAssembly, 2}; }
inline constexpr nrbf::EnumName nrbf_enum(CarPart::Node) { return {"Gantry.CarPart+Node", kGameAssembly, 7}; }
// This one has neither namespace nor owner in the file, unlike the CarPart enumerations above.
inline constexpr nrbf::EnumName nrbf_enum(OrderType) { return {"OrderType", kGameAssembly, 3}; }
// The file's nesting need not match the C++ one: OrderStatus stands on its own here but belongs to
// ParkingPlace in the file.
inline constexpr nrbf::EnumName nrbf_enum(OrderStatus) { return {"ParkingPlace+OrderStatus", kGameAssembly, 2}; }

// ---- records ----

using nrbf::field;

// The layouts return auto, so each must be defined before any code that calls it.
constexpr auto nrbf_layout(nrbf::type_tag<SerializableVector3>) {
  using V = SerializableVector3;
  // Uses value_record, not record, because this is a struct on the platform: its three numbers sit
  // inside the owner's data instead of in an object of their own.
  return nrbf::value_record<V>("SerializableVector3", kGameAssembly, field("x", &V::x), field("y", &V::y), field("z", &V::z));
}

constexpr auto nrbf_layout(nrbf::type_tag<SerializableQuaternion>) {
  using Q = SerializableQuaternion;
  // The scalar w comes last, so no rotation reads as 0, 0, 0, 1. With w first the same numbers
  // would mean another rotation.
  return nrbf::value_record<Q>("SerializableQuaternion", kGameAssembly, field("x", &Q::x), field("y", &Q::y), field("z", &Q::z),
                               field("w", &Q::w));
}

constexpr auto nrbf_layout(nrbf::type_tag<DependsOnPart>) {
  using D = DependsOnPart;
  // An empty carPartName stands for a null in the file, through EmptyAsNull; showedname is a plain
  // field and has no such rule.
  return nrbf::record<D>("DependsOnPart", kGameAssembly, nrbf::field_as<nrbf::EmptyAsNull>("carPartName", &D::carPartName),
                         field("EngineType", &D::EngineType), field("SuspensionType", &D::SuspensionType),
                         field("BodyType", &D::BodyType), field("showedname", &D::showedname), field("parttype", &D::parttype),
                         field("bodyparttype", &D::bodyparttype), field("suspensionparttype", &D::suspensionparttype),
                         field("engineparttype", &D::engineparttype), field("location", &D::location));
}

constexpr auto nrbf_layout(nrbf::type_tag<CartPartSaveData>) {
  using P = CartPartSaveData;
  // Here carPartName is a plain field, unlike the member of the same name in DependsOnPart. The
  // mix of upper and lower case, as in defRot beside DefLocalPos, is part of the names and has to
  // stay.
  return nrbf::record<P>(
      "CartPartSaveData", kGameAssembly, field("carPartName", &P::carPartName), field("carPartPosition", &P::carPartPosition),
      field("carPartRotation", &P::carPartRotation), field("EngineType", &P::EngineType),
      field("SuspensionType", &P::SuspensionType), field("BodyType", &P::BodyType), field("parttype", &P::parttype),
      field("bodyparttype", &P::bodyparttype), field("suspensionparttype", &P::suspensionparttype),
      field("engineparttype", &P::engineparttype), field("location", &P::location), field("opendirection", &P::opendirection),
      field("nodeType", &P::nodeType), field("defRot", &P::defRot), field("RelativePosition", &P::RelativePosition),
      field("DefLocalPos", &P::DefLocalPos), field("defWorldRot", &P::defWorldRot), field("isBroken", &P::isBroken),
      field("condition", &P::condition), field("isFake", &P::isFake), field("dependsOnPart", &P::dependsOnPart));
}

constexpr auto nrbf_layout(nrbf::type_tag<CarForOrderSaveData::WheelSaveData>) {
  using W = CarForOrderSaveData::WheelSaveData;
  // Nested in C++ as well as in the file, where the plus takes the place of the C++ double colon.
  return nrbf::record<W>("CarForOrderSaveData+WheelSaveData", kGameAssembly, field("location", &W::location),
                         field("HubIsSetup", &W::HubIsSetup), field("BrakeIsSetup", &W::BrakeIsSetup),
                         field("AbsorberIsSetup", &W::AbsorberIsSetup), field("WiderIsSetup", &W::WiderIsSetup),
                         field("ArmIsSetup", &W::ArmIsSetup), field("WheelIsSetup", &W::WheelIsSetup),
                         field("CaliperIsSetup", &W::CaliperIsSetup));
}

constexpr auto nrbf_layout(nrbf::type_tag<CarForOrderSaveData>) {
  using C = CarForOrderSaveData;
  // The spellings are uneven and must stay so: AirFilterSetup and ExhaustHighwaySetup have no
  // "Is", and DriveshftRWDIsSetup lacks a letter. A corrected string would name a member that
  // existing files do not have.
  return nrbf::record<C>(
      "CarForOrderSaveData", kGameAssembly, field("CarName", &C::CarName), field("EngineBlockIsSetup", &C::EngineBlockIsSetup),
      field("GearBoxIsSetup", &C::GearBoxIsSetup), field("CamshaftIsSetup", &C::CamshaftIsSetup),
      field("CrankshaftIsSetup", &C::CrankshaftIsSetup), field("CarburetorIsSetup", &C::CarburetorIsSetup),
      field("CylinderHeadIsSetup", &C::CylinderHeadIsSetup), field("CylinderHeadCoverIsSetup", &C::CylinderHeadCoverIsSetup),
      field("IntakeManifoldIsSetup", &C::IntakeManifoldIsSetup), field("OilPanIsSetup", &C::OilPanIsSetup),
      field("PistonsIsSetup", &C::PistonsIsSetup), field("IgnitionSystemIsSetup", &C::IgnitionSystemIsSetup),
      field("TimingBeltIsSetup", &C::TimingBeltIsSetup), field("CamshaftBearingBridgeIsSetup", &C::CamshaftBearingBridgeIsSetup),
      field("DriveshaftLIsSetup", &C::DriveshaftLIsSetup), field("DriveshaftRIsSetup", &C::DriveshaftRIsSetup),
      field("DriveshftRWDIsSetup", &C::DriveshftRWDIsSetup), field("AirFilterSetup", &C::AirFilterSetup),
      field("ExhaustHighwaySetup", &C::ExhaustHighwaySetup), field("BeamAxleIsSetup", &C::BeamAxleIsSetup),
      field("Wheels", &C::Wheels));
}

constexpr auto nrbf_layout(nrbf::type_tag<OrderSaveData>) {
  using O = OrderSaveData;
  // The names _wokrCost and _starTime are what the file uses. An order may have no car, which is
  // why CarNamesIn tests _carForOrder before it reads the name.
  return nrbf::record<O>("OrderSaveData", kGameAssembly, field("_orderDifficulty", &O::_orderDifficulty),
                         field("_timeLimit", &O::_timeLimit), field("_timeProgress", &O::_timeProgress),
                         field("_carForOrder", &O::_carForOrder), field("_brokenParts", &O::_brokenParts),
                         field("_reward", &O::_reward), field("_sparePartsCost", &O::_sparePartsCost),
                         field("_wokrCost", &O::_wokrCost), field("_ownerAvatarIndex", &O::_ownerAvatarIndex),
                         field("_initialized", &O::_initialized), field("_starTime", &O::_starTime),
                         field("_stopTimer", &O::_stopTimer), field("_breakingsList", &O::_breakingsList),
                         field("_fullDetailsPrice", &O::_fullDetailsPrice));
}

constexpr auto nrbf_layout(nrbf::type_tag<ParkingSaveData>) {
  using P = ParkingSaveData;
  // Shares many members with OrderSaveData, but in another order and partly under other names:
  // _worksCost and _breakingList here, _wokrCost and _breakingsList there. One layout cannot serve
  // both.
  return nrbf::record<P>(
      "ParkingSaveData", kGameAssembly, field("_orderDifficulty", &P::_orderDifficulty), field("_timeLimit", &P::_timeLimit),
      field("_timeProgress", &P::_timeProgress), field("_carForOrder", &P::_carForOrder), field("_brokenParts", &P::_brokenParts),
      field("_reward", &P::_reward), field("_initialized", &P::_initialized), field("_bought", &P::_bought),
      field("_starTime", &P::_starTime), field("_ownerAvatarIndex", &P::_ownerAvatarIndex),
      field("_sparePartsCost", &P::_sparePartsCost), field("_worksCost", &P::_worksCost),
      field("_isAuctionOrder", &P::_isAuctionOrder), field("_breakingList", &P::_breakingList), field("_status", &P::_status),
      field("_stopTimer", &P::_stopTimer), field("_isSelling", &P::_isSelling), field("_finalSellPrice", &P::_finalSellPrice),
      field("_startSelling", &P::_startSelling), field("_progressSellTime", &P::_progressSellTime),
      field("_sellTimeLimit", &P::_sellTimeLimit), field("_fullDetailsPrice", &P::_fullDetailsPrice));
}

constexpr auto nrbf_layout(nrbf::type_tag<SaveAucBrokenPart>) {
  using B = SaveAucBrokenPart;
  // In the file this class is nested in SaveAuc, though its C++ type is not. It writes showedName
  // with a capital N, where DependsOnPart has showedname.
  return nrbf::record<B>("SaveAuc+SaveAucBrokenPart", kGameAssembly, field("showedName", &B::showedName),
                         field("EngineType", &B::EngineType), field("SuspensionType", &B::SuspensionType),
                         field("BodyType", &B::BodyType), field("parttype", &B::parttype), field("bodyparttype", &B::bodyparttype),
                         field("suspensionparttype", &B::suspensionparttype), field("engineparttype", &B::engineparttype),
                         field("location", &B::location), field("opendirection", &B::opendirection), field("_price", &B::_price),
                         field("_workPrice", &B::_workPrice));
}

constexpr auto nrbf_layout(nrbf::type_tag<SaveAucCar>) {
  using C = SaveAucCar;
  // Of the two similar names only _showedName uses null for empty; _showedCarName is a plain
  // field.
  return nrbf::record<C>("SaveAuc+SaveAucCar", kGameAssembly, field("_carName", &C::_carName),
                         field("_showedCarName", &C::_showedCarName),
                         nrbf::field_as<nrbf::EmptyAsNull>("_showedName", &C::_showedName), field("_carPrice", &C::_carPrice),
                         field("_brokenParts", &C::_brokenParts));
}

constexpr auto nrbf_layout(nrbf::type_tag<SaveAucSlot>) {
  using S = SaveAucSlot;
  // Some members begin with an underscore and others do not, which is again the file's spelling.
  // The car is held directly and is not optional: CarNamesIn reads its name without a test, unlike
  // the cars of orders and parking places.
  return nrbf::record<S>("SaveAuc+SaveAucSlot", kGameAssembly, field("id", &S::id), field("locked", &S::locked),
                         field("tier", &S::tier), field("_auctionCar", &S::_auctionCar), field("_startBid", &S::_startBid),
                         field("_curBid", &S::_curBid), field("_priceStep", &S::_priceStep), field("_chance", &S::_chance),
                         field("profit", &S::profit), field("_bidders", &S::_bidders), field("sellPrice", &S::sellPrice),
                         field("biddersAmount", &S::biddersAmount));
}

constexpr auto nrbf_layout(nrbf::type_tag<SaveAuc>) {
  // The outermost auction record; its slots, and through them the cars, follow the layouts above.
  return nrbf::record<SaveAuc>("SaveAuc", kGameAssembly, field("_tier", &SaveAuc::_tier),
                               field("_auctionSlots", &SaveAuc::_auctionSlots), field("_timeLimit", &SaveAuc::_timeLimit),
                               field("_timeProgress", &SaveAuc::_timeProgress));
}

constexpr auto nrbf_layout(nrbf::type_tag<SaveData>) {
  using S = SaveData;
  // The class name given here is also the one OtherRoot compares a file's root with, so changing
  // it would make DecodeSaveData refuse every save written before. The stored parts come after the
  // orders in the file, although BuildSaveData gathers them first.
  return nrbf::record<S>("SaveData", kGameAssembly, field("gold", &S::gold), field("orders", &S::orders),
                         field("carPartsInGarage", &S::carPartsInGarage), field("parking", &S::parking),
                         field("auctions", &S::auctions));
}

}  // namespace wrenchly

// A date: local when set, the default date (0 ticks, no kind) when never set. A date of another
// kind in a file keeps its ticks.
template <>
struct nrbf::Codec<wrenchly::DateTime> {
  // A date is a struct on the platform, so it has no null form.
  static constexpr bool kValueType = true;
  // Borrowed from the library's own date, so both C++ types are the same type in the file.
  static DotNetType type() { return Codec<nrbf::DateTime>::type(); }
  static Value write(GraphBuilder& builder, const wrenchly::DateTime& value) {
    // The kind is worked out from the ticks alone, since wrenchly::DateTime does not carry one. A
    // UTC date read from a file is therefore written back as local with the same ticks.
    const auto kind = value.ticks == 0 ? DateTimeKind::Unspecified : DateTimeKind::Local;
    return Codec<nrbf::DateTime>::write(builder, nrbf::DateTime::from_ticks(value.ticks, kind));
  }
  static void read(GraphView& view, const Value& value, wrenchly::DateTime& out) {
    // Read into a local first, so the range check sees the ticks before they are stored in out.
    // The largest date itself, exactly kMaxTicks, is accepted.
    nrbf::DateTime raw;
    Codec<nrbf::DateTime>::read(view, value, raw);
    // The platform refuses such a date too.
    if (raw.ticks() > nrbf::DateTime::kMaxTicks) view.fail("a date past 9999-12-31");
    out.ticks = raw.ticks();
  }
};
