// Records declared the way the game declares its save records: classes of the game assembly,
// nested enums written as objects with value__, value-type structs inline, the platform's
// generic list, a fixed-length array of a nested class, DateTime with kind, shared objects.
// The C# mirror of these classes is in mono/Records.cs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nrbf/binding.hpp"

namespace sample {

// Every layout and enum name below uses this one constant, and the writer test builds its expected
// library record and list type names from it, so a change moves both sides together.
inline constexpr std::string_view kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Shared objects compare by what they point to.
template <class T>
bool same_target(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  // Pointer equality settles the same object and two nulls; one null against an object is unequal.
  // Two separate but equal copies also pass, so == on a record cannot show whether sharing
  // survived a round trip: a test has to compare the pointers itself.
  return a == b || (a && b && *a == *b);
}

// --- the small graph of the golden stream ---

enum class Kind : std::int32_t { Body = 0, Engine = 1, Wheel = 2 };
// The unnamed parameter only picks the overload by enum type. The function stands in the enum's
// own namespace, where argument-dependent lookup can find it. The plus sign is the platform's
// spelling for a nested type.
constexpr nrbf::EnumName nrbf_enum(Kind) { return {"Workshop.Part+Kind", kGameLibrary}; }

struct Part {
  // Optional because the platform's string may be null, which is a different value from an empty
  // string.
  std::optional<std::string> name;
  std::int32_t price = 0;
  Kind kind = Kind::Body;
  friend bool operator==(const Part&, const Part&) = default;
  // Each field pairs the member name used in the stream with the C++ member. Their order here is
  // the order of names, types and values in the stream, as golden_garage shows with name, price,
  // kind; reordering them changes the bytes.
  static constexpr auto nrbf_layout() {
    return nrbf::record<Part>("Workshop.Part", kGameLibrary, nrbf::field("name", &Part::name), nrbf::field("price", &Part::price),
                              nrbf::field("kind", &Part::kind));
  }
};

struct Customer {
  std::string name;
  friend bool operator==(const Customer&, const Customer&) = default;
  static constexpr auto nrbf_layout() { return nrbf::record<Customer>("Customer", kGameLibrary, nrbf::field("name", &Customer::name)); }
};

struct Garage {
  std::int32_t gold = 0;
  float rating = 0;
  bool open = false;
  std::optional<std::string> title;
  nrbf::DateTime opened;
  Kind focus = Kind::Body;
  // Held by value, so it cannot be null, unlike visitor below. In the stream it is still an object
  // of its own that the garage refers to by id.
  Customer owner;
  nrbf::List<Part> parts;
  nrbf::List<std::string> notes;
  // A fixed-length array, unlike the lists above: an empty slot is a null pointer, and a slot may
  // point to the same part as another member.
  std::vector<std::shared_ptr<Part>> shelf;
  std::shared_ptr<Part> favourite;
  std::optional<Customer> visitor;

  // Written out because a defaulted comparison would compare the shared_ptr members by address. A
  // new field must be added here by hand, or differences in it go unnoticed. The four-iterator
  // form of std::equal also makes shelves of different length unequal.
  friend bool operator==(const Garage& a, const Garage& b) {
    return a.gold == b.gold && a.rating == b.rating && a.open == b.open && a.title == b.title && a.opened == b.opened &&
           a.focus == b.focus && a.owner == b.owner && a.parts == b.parts && a.notes == b.notes &&
           std::equal(a.shelf.begin(), a.shelf.end(), b.shelf.begin(), b.shelf.end(), same_target<Part>) &&
           same_target(a.favourite, b.favourite) && a.visitor == b.visitor;
  }
  static constexpr auto nrbf_layout() {
    return nrbf::record<Garage>(
        "Garage", kGameLibrary, nrbf::field("gold", &Garage::gold), nrbf::field("rating", &Garage::rating),
        nrbf::field("open", &Garage::open), nrbf::field("title", &Garage::title), nrbf::field("opened", &Garage::opened),
        nrbf::field("focus", &Garage::focus), nrbf::field("owner", &Garage::owner), nrbf::field("parts", &Garage::parts),
        nrbf::field("notes", &Garage::notes), nrbf::field("shelf", &Garage::shelf), nrbf::field("favourite", &Garage::favourite),
        nrbf::field("visitor", &Garage::visitor));
  }
};

// The graph the golden stream holds; the C# driver builds the same one.
inline Garage make_garage() {
  // golden_garage in the writer test spells out these same values record by record, so a change
  // here needs the matching change there, often with new ids for everything after it.
  Garage garage;
  garage.gold = 1500;
  garage.rating = 4.5f;
  garage.open = true;
  garage.title = "Main St Garage";
  // The kind travels with the ticks: Local is 2 in the top two bits of the 64-bit value, which is
  // what the golden stream writes.
  garage.opened = nrbf::DateTime::from_ticks(637'000'000'000'000'000, nrbf::DateTimeKind::Local);
  garage.focus = Kind::Engine;
  garage.owner = {"Ann"};
  // Two parts are named "Hood", so the second name is written as a reference to the first string.
  // Three parts also leave a spare slot in the list's storage of four.
  garage.parts = {{"Hood", 120, Kind::Body}, {"Piston", 80, Kind::Engine}, {"Hood", 60, Kind::Body}};
  // "Ann" repeats the owner's name, so equal strings are shared between different objects too, not
  // just within one list.
  garage.notes = {"oil", "Ann"};
  auto wheel = std::make_shared<Part>(Part{"Wheel", 40, Kind::Wheel});
  // The wheel sits in slot 0 and is also the favourite, one object reached by two paths. The three
  // nulls in a row and the lone one at the end call for different null records.
  garage.shelf = {wheel, nullptr, nullptr, nullptr, std::make_shared<Part>(Part{"Seat", 25, Kind::Body}), nullptr};
  garage.favourite = wheel;
  return garage;
}

// --- records shaped like the game's save records ---

namespace workshop {
// Values follow from position, Body 0 to Suspension 2, and it is the number that is stored.
// Inserting an enumerator in the middle would renumber the ones after it.
enum class PartType : std::int32_t { Body, Engine, Suspension };
enum class Location : std::int32_t { FrontLeft, FrontRight, RearLeft, RearRight };
// The stream name comes from this string alone: the platform nests both enums in CarPart, while
// here they sit in a namespace.
constexpr nrbf::EnumName nrbf_enum(PartType) { return {"Workshop.CarPart+PartType", kGameLibrary}; }
constexpr nrbf::EnumName nrbf_enum(Location) { return {"Workshop.CarPart+Location", kGameLibrary}; }
}  // namespace workshop

struct Vector3Data {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vector3Data&, const Vector3Data&) = default;
  static constexpr auto nrbf_layout() {
    // value_record rather than record marks a platform struct: its values stand inside the owner's
    // record, where a class would be written as a reference to an object elsewhere.
    return nrbf::value_record<Vector3Data>("Vector3Data", kGameLibrary, nrbf::field("x", &Vector3Data::x),
                                           nrbf::field("y", &Vector3Data::y), nrbf::field("z", &Vector3Data::z));
  }
};

struct Requirement {
  std::optional<std::string> partName;  // always null in the game's files
  std::optional<std::string> engineType;
  workshop::PartType type = workshop::PartType::Body;
  friend bool operator==(const Requirement&, const Requirement&) = default;
  static constexpr auto nrbf_layout() {
    return nrbf::record<Requirement>("Requirement", kGameLibrary, nrbf::field("partName", &Requirement::partName),
                                     nrbf::field("engineType", &Requirement::engineType), nrbf::field("type", &Requirement::type));
  }
};

// An aggregate that make_save fills by position, so moving a field silently shifts what those
// initializer lists mean wherever the types still convert.
struct PartData {
  std::optional<std::string> name;
  Vector3Data position;
  workshop::PartType type = workshop::PartType::Body;
  workshop::Location location = workshop::Location::FrontLeft;
  bool isBroken = false;
  float condition = 0;
  std::shared_ptr<nrbf::List<Requirement>> requirements;  // may be one list shared by several parts
  // Written out for the sake of requirements, which must compare by contents; the other fields use
  // their own ==.
  friend bool operator==(const PartData& a, const PartData& b) {
    return a.name == b.name && a.position == b.position && a.type == b.type && a.location == b.location &&
           a.isBroken == b.isBroken && a.condition == b.condition && same_target(a.requirements, b.requirements);
  }
  static constexpr auto nrbf_layout() {
    return nrbf::record<PartData>("PartData", kGameLibrary, nrbf::field("name", &PartData::name),
                                  nrbf::field("position", &PartData::position), nrbf::field("type", &PartData::type),
                                  nrbf::field("location", &PartData::location), nrbf::field("isBroken", &PartData::isBroken),
                                  nrbf::field("condition", &PartData::condition), nrbf::field("requirements", &PartData::requirements));
  }
};

struct WheelData {
  workshop::Location location = workshop::Location::FrontLeft;
  bool hubIsSetup = false;
  friend bool operator==(const WheelData&, const WheelData&) = default;
  static constexpr auto nrbf_layout() {
    // The string, not the C++ identifier, is what the stream holds: here "HubIsSetup" for
    // hubIsSetup, with the capital kept.
    return nrbf::record<WheelData>("CarData+WheelData", kGameLibrary, nrbf::field("location", &WheelData::location),
                                   nrbf::field("HubIsSetup", &WheelData::hubIsSetup));
  }
};

struct CarData {
  std::optional<std::string> carName;
  bool engineIsSetup = false;
  // Elements are held by value, so this array has no way to express a null wheel; shelf in Garage
  // uses pointers for that.
  std::vector<WheelData> wheels;
  friend bool operator==(const CarData&, const CarData&) = default;
  static constexpr auto nrbf_layout() {
    return nrbf::record<CarData>("CarData", kGameLibrary, nrbf::field("CarName", &CarData::carName),
                                 nrbf::field("EngineIsSetup", &CarData::engineIsSetup), nrbf::field("Wheels", &CarData::wheels));
  }
};

struct PlaceData {
  std::optional<CarData> car;  // null when the place holds no car
  nrbf::List<PartData> brokenParts;
  bool bought = false;
  nrbf::DateTime startTime;
  // A pointer so that several places can hold the very same list, as make_save sets up; a list
  // held by value would be a separate object for each place.
  std::shared_ptr<nrbf::List<std::string>> symptoms;
  friend bool operator==(const PlaceData& a, const PlaceData& b) {
    return a.car == b.car && a.brokenParts == b.brokenParts && a.bought == b.bought && a.startTime == b.startTime &&
           same_target(a.symptoms, b.symptoms);
  }
  static constexpr auto nrbf_layout() {
    // The strings are the stream's member names and need not follow the C++ ones: "_carForOrder"
    // is car and "_starTime" is startTime. They have to match the stream letter for letter.
    return nrbf::record<PlaceData>("PlaceData", kGameLibrary, nrbf::field("_carForOrder", &PlaceData::car),
                                   nrbf::field("_brokenParts", &PlaceData::brokenParts), nrbf::field("_bought", &PlaceData::bought),
                                   nrbf::field("_starTime", &PlaceData::startTime), nrbf::field("_symptoms", &PlaceData::symptoms));
  }
};

struct SaveRoot {
  std::int32_t gold = 0;
  nrbf::List<PartData> stored;
  nrbf::List<PlaceData> places;
  // The default is enough, as no shared_ptr is a direct member; the elements of the lists bring
  // their own comparisons.
  friend bool operator==(const SaveRoot&, const SaveRoot&) = default;
  static constexpr auto nrbf_layout() {
    return nrbf::record<SaveRoot>("SaveRoot", kGameLibrary, nrbf::field("gold", &SaveRoot::gold),
                                  nrbf::field("stored", &SaveRoot::stored), nrbf::field("places", &SaveRoot::places));
  }
};

// The graph the C# driver builds as its "save" case.
inline SaveRoot make_save() {
  using workshop::Location;
  using workshop::PartType;
  // One list, handed to both stored parts below, so the graph must keep a single list object with
  // two references to it.
  auto requirements = std::make_shared<nrbf::List<Requirement>>();
  requirements->push_back({std::nullopt, "V8", PartType::Engine});
  requirements->push_back({std::nullopt, std::nullopt, PartType::Body});
  // In Cyrillic text, characters and UTF-8 bytes differ in number: the first string has 18
  // characters in 34 bytes, and the length prefix in the stream counts bytes.
  auto symptoms = std::make_shared<nrbf::List<std::string>>(nrbf::List<std::string>{"Стучит под капотом", "Дым из выхлопной трубы"});

  SaveRoot save;
  save.gold = 10000;
  save.stored.push_back({"Hood", {1.5f, 0.25f, -3}, PartType::Body, Location::FrontLeft, false, 100, requirements});
  save.stored.push_back({"Piston", {0, 1, 2}, PartType::Engine, Location::RearRight, true, 12.5f, requirements});

  PlaceData busy;
  // The third wheel differs from the others in its flag, so a mix-up in the order of the elements
  // shows.
  busy.car = CarData{"Sedan", true, {{Location::FrontLeft, true}, {Location::FrontRight, true}, {Location::RearLeft, false}, {Location::RearRight, true}}};
  // An empty list of its own rather than a null pointer: the two are different values in the
  // stream, and same_target keeps them apart.
  busy.brokenParts.push_back({"Brake", {0, 0, 0}, PartType::Suspension, Location::RearLeft, true, 0, std::make_shared<nrbf::List<Requirement>>()});
  busy.bought = true;
  busy.startTime = nrbf::DateTime::from_ticks(638'400'000'000'000'000, nrbf::DateTimeKind::Local);
  busy.symptoms = symptoms;
  // Places without a car: their empty lists of parts share one empty array, as on the platform.
  PlaceData empty;
  // Zero ticks with the Local kind is not a zero value: the kind alone gives 0x8000000000000000,
  // so dropping it would change the date.
  empty.startTime = nrbf::DateTime::from_ticks(0, nrbf::DateTimeKind::Local);
  empty.symptoms = symptoms;
  // Copying the place copies the symptoms pointer, not the list, so all three places share one
  // list. The copy's brokenParts is a list of its own, empty like the first.
  PlaceData also_empty = empty;
  also_empty.bought = true;
  save.places = {busy, empty, also_empty};
  return save;
}

// --- every primitive type, and arrays of them ---

struct Primitives {
  bool b = false;
  std::uint8_t u8 = 0;
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  // One UTF-16 code unit, not a whole character; anything outside the BMP takes two of them.
  char16_t c = 0;
  nrbf::Decimal m;
  nrbf::TimeSpan span;
  nrbf::DateTime utc;
  std::vector<std::uint8_t> bytes;
  std::vector<char16_t> chars;
  std::vector<double> doubles;
  // Optional elements, so a null string can stand inside the array.
  std::vector<std::optional<std::string>> words;
  // An array of arrays: each inner vector is an array object with its own length.
  std::vector<std::vector<std::int32_t>> jagged;
  // Floating-point members compare by value, so 0.0 equals -0.0 and a lost sign would pass
  // unnoticed here; only a comparison of bytes shows it. A NaN would make a record unequal to
  // itself.
  friend bool operator==(const Primitives&, const Primitives&) = default;
  static constexpr auto nrbf_layout() {
    using P = Primitives;
    return nrbf::record<P>("Primitives", kGameLibrary, nrbf::field("b", &P::b), nrbf::field("u8", &P::u8), nrbf::field("i8", &P::i8),
                           nrbf::field("i16", &P::i16), nrbf::field("u16", &P::u16), nrbf::field("i32", &P::i32),
                           nrbf::field("u32", &P::u32), nrbf::field("i64", &P::i64), nrbf::field("u64", &P::u64),
                           nrbf::field("f", &P::f), nrbf::field("d", &P::d), nrbf::field("c", &P::c), nrbf::field("m", &P::m),
                           nrbf::field("span", &P::span), nrbf::field("utc", &P::utc), nrbf::field("bytes", &P::bytes),
                           nrbf::field("chars", &P::chars), nrbf::field("doubles", &P::doubles), nrbf::field("words", &P::words),
                           nrbf::field("jagged", &P::jagged));
  }
};

inline Primitives make_primitives() {
  Primitives p;
  p.b = true;
  // The unsigned values lie above the range of the signed type of the same width, so a wrong
  // signedness changes them: 200 read as a signed byte would be -56. The same holds for u16, u32
  // and u64 below.
  p.u8 = 200;
  p.i8 = -5;
  p.i16 = -30000;
  p.u16 = 60000;
  p.i32 = -2'000'000'000;
  p.u32 = 4'000'000'000u;
  p.i64 = -9'000'000'000'000'000'000;
  p.u64 = 18'000'000'000'000'000'000u;
  p.f = 0.1f;
  p.d = -2.5e-300;
  // Outside ASCII, so its UTF-8 form takes two bytes, C3 85, where a single byte would do for a
  // letter like 'a'.
  p.c = u'\u00c5';
  p.m = {"12345.6789"};
  p.span = {54'000'000'000};
  p.utc = nrbf::DateTime::from_ticks(630'000'000'000'000'000, nrbf::DateTimeKind::Utc);
  p.bytes = {0, 1, 255};
  // 0xD83D and 0xDE00 are a surrogate pair for U+1F600. Neither half has a valid UTF-8 form alone,
  // so text encoding has to join them into one four-byte sequence, although they are two elements
  // here.
  p.chars = {u'a', u'\u00c5', 0xD83D, 0xDE00};  // the last two: one character outside the BMP
  p.doubles = {1.5, -0.0, 1e300};
  // The repeated "one" gives a string reference within an array, with a null between the two uses.
  p.words = {"one", std::nullopt, "one"};
  // The middle array is empty, not null: it remains an object of length 0.
  p.jagged = {{1, 2}, {}, {3}};
  return p;
}

}  // namespace sample
