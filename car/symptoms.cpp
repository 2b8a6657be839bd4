// What the customer says about a broken part: one fixed phrase per kind (and corner), drawn
// once when the part is made.
#include "car/car_part.h"

namespace wrenchly {
namespace {

using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;
using Loc = CarPart::Location;

// Both pointers refer to string literals, which live for the whole program, so a Pair owns nothing
// and is cheap to return by value.
struct Pair {
  const char* first;
  // GetBreakingDescription tests this pointer before it draws, so a kind with a single phrase
  // never touches the random generator.
  const char* second;  // null: the kind has one phrase and nothing is drawn
};

// Looks the pair up by engine part kind alone; the corner plays no role. EngineBlock and
// Crankshaft give the same two phrases, as do CamshaftBearingBridge and Compressor, so a phrase
// cannot be traced back to one kind.
Pair EngineSymptoms(EP kind) {
  switch (kind) {
    case EP::EngineBlock: return {"Стучит под капотом", "Перегревается авто"};
    case EP::CylinderHead: return {"Дым выхлопа стал синим", "Капает масло"};
    case EP::CylinderHeadCover: return {"Дым выхлопа стал синим", "Капает масло"};
    case EP::Camshaft: return {"Троит и глохнет", "Жрёт топливо"};
    case EP::AirFilter: return {"Повысился расход топлива", "Обороты выросли"};
    case EP::Pistons: return {"Стучит под капотом", nullptr};
    case EP::Crankshaft: return {"Стучит под капотом", "Перегревается авто"};
    case EP::Carburetor:
      return {"Не сразу ускоряется при нажатии на педаль газа", "Повысился расход топлива"};
    case EP::IntakeManifold: return {"Троит на холостом ходу", "Глохнет на холостых"};
    case EP::TimingBelt: return {"Свистит из-под капота после запуска двигателя", "Упала мощность авто"};
    case EP::IgnitionSystem: return {"Не могу завести", "Тяжело заводится"};
    case EP::CamshaftBearingBridge: return {"Стучит во время запуска двигателя из-под капота", "Слегка троит"};
    case EP::OilPan: return {"Капает масло", nullptr};
    case EP::GearBox: return {"Выпадает передача", "Хрустит при переключении скорости"};
    case EP::Compressor: return {"Стучит во время запуска двигателя из-под капота", "Слегка троит"};
    case EP::DriveshaftL:
    case EP::DriveshaftR:
    case EP::DriveshaftRWD: return {"Авто виляет при движении", "Сильная вибрация при ускорении"};
    case EP::ExhaustHighway: return {"Выпадает передача", "Хрустит при переключении скорости"};
    case EP::ExhaustManifold: return {"Тяжело заводится", "Дребезжит под машиной"};
    case EP::CompressorPiping: return {"Тяжело заводится", "Дребезжит под машиной"};
    case EP::Clutch: return {"Не могу воткнуть передачу", "Шум при переключении передачи"};
    // The enum's count value is listed here too, so it gets this pair instead of reaching the
    // throw below.
    case EP::Other:
    case EP::ValvesCover:
    case EP::NumberOfEnginePartTypes: return {"", nullptr};
  }
  // Reached only by a number that matches no case, such as a bad integer cast to the enum. With no
  // default label, a compiler can warn when a new kind is left out of the switch.
  throw engine::ArgumentOutOfRange("engineparttype", static_cast<int32_t>(kind));
}

// Four corner phrases (front left, front right, rear left, rear right) and a shared second one.
Pair ByCorner(Loc location, const char* fl, const char* fr, const char* rl, const char* rr, const char* second) {
  // The five phrases share one type, so the compiler cannot catch two swapped corners: callers
  // must keep the order front left, front right, rear left, rear right, second.
  switch (location) {
    case Loc::FrontLeft: return {fl, second};
    case Loc::FrontRight: return {fr, second};
    case Loc::RearLeft: return {rl, second};
    case Loc::RearRight: return {rr, second};
  }
  throw engine::ArgumentOutOfRange("location", static_cast<int32_t>(location));
}

// Brake disks, absorbers and hubs go through ByCorner, so their first phrase names the corner: a
// Hub at RearLeft gives "Гул от заднего левого колеса" or the shared "Колесо ходит когда еду". The
// other kinds, apart from Arm, ignore the location, so a bad location does not throw for them.
Pair SuspensionSymptoms(SP kind, Loc location) {
  switch (kind) {
    case SP::BrakeDisk:
      return ByCorner(location, "Свист при торможении спереди слева", "Свист при торможении спереди справа",
                      "Свист при торможении сзади слева", "Свист при торможении сзади справа",
                      "Увеличился тормозной путь");
    case SP::Absorber:
      return ByCorner(location, "Гремит кузов спереди слева при езде по кочкам",
                      "Гремит кузов спереди справа при езде по кочкам", "Гремит кузов сзади слева при езде по кочкам",
                      "Гремит кузов сзади справа при езде по кочкам", "Долго качается после кочки");
    case SP::Wheel: return {"Пробито колесо", nullptr};
    case SP::Hub:
      return ByCorner(location, "Гул от переднего левого колеса", "Гул от переднего правого колеса",
                      "Гул от заднего левого колеса", "Гул от заднего правого колеса", "Колесо ходит когда еду");
    case SP::Arm:
      // Arms have phrases for the front corners only; an arm with a rear location ends in the
      // throw below.
      if (location == Loc::FrontLeft) return {"Стук спереди слева при езде по кочкам", "Гремит кузов на кочках"};
      if (location == Loc::FrontRight) return {"Стук спереди справа при езде по кочкам", "Гремит кузов на кочках"};
      throw engine::ArgumentOutOfRange("location", static_cast<int32_t>(location));
    case SP::BeamAxle: return {"Не едет", "Ведет при езде"};
    case SP::Caliper: return {"Свист при торможении", "Воняет при торможении"};
    case SP::Other:
    case SP::Wider:
    case SP::NumberOfSuspensionPartTypes: return {"", nullptr};
  }
  throw engine::ArgumentOutOfRange("suspensionparttype", static_cast<int32_t>(kind));
}

}  // namespace

// Picks the pair for the part's kind and then one phrase of it. Every call draws again, so two
// calls on one part can differ and a caller that needs a lasting phrase must keep the result. Body
// parts return an empty text before any lookup or draw, and an out-of-range kind or corner throws
// from the helpers.
std::string CarPart::GetBreakingDescription() {
  Pair p{"", nullptr};
  switch (parttype) {
    case PartType::BodyPart: return {};
    case PartType::EnginePart: p = EngineSymptoms(engineparttype); break;
    case PartType::SuspensionPart: p = SuspensionSymptoms(suspensionparttype, location); break;
  }
  // This test must stand before the draw: returning a null second phrase as a std::string would be
  // undefined behaviour.
  if (!p.second) return p.first;
  return world().random().Range(0, 2) == 0 ? p.first : p.second;
}

}  // namespace wrenchly
