// Parts at creation: node, base price, difficulty and prices by kind; condition and symptoms.
#include <set>

#include "tests/car/part_fixture.h"

namespace wrenchly::testing {
namespace {

using PT = CarPart::PartType;
using EP = CarPart::EnginePartType;
using SP = CarPart::SuspensionPartType;
using Loc = CarPart::Location;
using Node = CarPart::Node;

// One expected result per row. The price test builds a real part from the first four fields and
// compares what creation computed with the last three, so a new priced kind needs only a new row.
struct PriceCase {
  PT family;
  // Holds an EnginePartType or a SuspensionPartType as a plain int, so both families fit one
  // table; `family` decides which enum it is cast back to.
  int kind;
  // Matters for hubs, whose difficulty is 3 at the front and 2 at the rear; engine rows simply use
  // FrontLeft.
  Loc location;
  bool inRwdBlock;  // sits inside an RWD engine block (else inside an FWD one)
  // The price before the car's multiplier is applied; the test derives the final, work and full
  // prices from these two numbers.
  int basePrice, difficulty;
  Node node;
};

// Every kind that has a price, on a car with multiplier 1.5.
const PriceCase kPriceCases[] = {
    {PT::EnginePart, int(EP::CylinderHead), Loc::FrontLeft, true, 271, 5, Node::Engine},
    {PT::EnginePart, int(EP::CylinderHead), Loc::FrontLeft, false, 327, 5, Node::Engine},
    {PT::EnginePart, int(EP::CylinderHeadCover), Loc::FrontLeft, true, 205, 3, Node::Engine},
    {PT::EnginePart, int(EP::CylinderHeadCover), Loc::FrontLeft, false, 99, 3, Node::Engine},
    {PT::EnginePart, int(EP::Camshaft), Loc::FrontLeft, true, 208, 3, Node::Engine},
    {PT::EnginePart, int(EP::AirFilter), Loc::FrontLeft, true, 93, 1, Node::Engine},
    {PT::EnginePart, int(EP::Pistons), Loc::FrontLeft, true, 295, 5, Node::Engine},
    {PT::EnginePart, int(EP::Pistons), Loc::FrontLeft, false, 284, 5, Node::Engine},
    {PT::EnginePart, int(EP::Crankshaft), Loc::FrontLeft, true, 371, 5, Node::Engine},
    {PT::EnginePart, int(EP::Crankshaft), Loc::FrontLeft, false, 380, 5, Node::Engine},
    {PT::EnginePart, int(EP::Carburetor), Loc::FrontLeft, true, 242, 3, Node::Engine},
    {PT::EnginePart, int(EP::Carburetor), Loc::FrontLeft, false, 142, 3, Node::Engine},
    {PT::EnginePart, int(EP::IntakeManifold), Loc::FrontLeft, true, 219, 3, Node::Engine},
    {PT::EnginePart, int(EP::TimingBelt), Loc::FrontLeft, true, 152, 3, Node::Suspension},
    {PT::EnginePart, int(EP::IgnitionSystem), Loc::FrontLeft, true, 208, 1, Node::Suspension},
    {PT::EnginePart, int(EP::CamshaftBearingBridge), Loc::FrontLeft, true, 158, 2, Node::Suspension},
    {PT::EnginePart, int(EP::OilPan), Loc::FrontLeft, true, 208, 4, Node::Engine},
    {PT::EnginePart, int(EP::GearBox), Loc::FrontLeft, true, 163, 2, Node::Gearbox},
    {PT::EnginePart, int(EP::Compressor), Loc::FrontLeft, true, 178, 2, Node::Engine},
    {PT::EnginePart, int(EP::DriveshaftL), Loc::FrontLeft, true, 100, 2, Node::Engine},
    {PT::EnginePart, int(EP::DriveshaftR), Loc::FrontLeft, true, 100, 2, Node::Engine},
    {PT::EnginePart, int(EP::DriveshaftRWD), Loc::FrontLeft, true, 100, 2, Node::Engine},
    {PT::EnginePart, int(EP::ExhaustHighway), Loc::FrontLeft, true, 105, 1, Node::Exhaust},
    {PT::EnginePart, int(EP::ExhaustManifold), Loc::FrontLeft, true, 158, 3, Node::Exhaust},
    {PT::EnginePart, int(EP::ExhaustManifold), Loc::FrontLeft, false, 166, 3, Node::Exhaust},
    {PT::EnginePart, int(EP::CompressorPiping), Loc::FrontLeft, true, 113, 2, Node::Engine},
    {PT::EnginePart, int(EP::Clutch), Loc::FrontLeft, true, 183, 3, Node::Clutch},
    {PT::EnginePart, int(EP::ValvesCover), Loc::FrontLeft, true, 203, 2, Node::Engine},
    {PT::SuspensionPart, int(SP::BrakeDisk), Loc::RearLeft, false, 120, 1, Node::Brakes},
    {PT::SuspensionPart, int(SP::Absorber), Loc::FrontRight, false, 295, 1, Node::Suspension},
    {PT::SuspensionPart, int(SP::Wheel), Loc::RearRight, false, 105, 1, Node::Wheels},
    {PT::SuspensionPart, int(SP::Hub), Loc::FrontLeft, false, 150, 3, Node::Suspension},
    {PT::SuspensionPart, int(SP::Hub), Loc::FrontRight, false, 150, 3, Node::Suspension},
    {PT::SuspensionPart, int(SP::Hub), Loc::RearLeft, false, 150, 2, Node::Suspension},
    {PT::SuspensionPart, int(SP::Hub), Loc::RearRight, false, 150, 2, Node::Suspension},
    {PT::SuspensionPart, int(SP::Arm), Loc::FrontLeft, false, 85, 2, Node::Suspension},
    {PT::SuspensionPart, int(SP::BeamAxle), Loc::FrontLeft, false, 380, 2, Node::Suspension},
    {PT::SuspensionPart, int(SP::Caliper), Loc::FrontRight, false, 50, 2, Node::Brakes},
};

// Each row gets its own engine block and a part under it. MakePart runs the creation steps before
// it returns, so the block is complete before its child is created, and all checks read finished
// values.
TEST_F(PartTest, PricesDifficultiesAndNodesOfEveryKind) {
  for (const PriceCase& c : kPriceCases) {
    CarPart& block = MakePart([&](CarPart& p) {
      p.parttype = PT::EnginePart;
      p.engineparttype = EP::EngineBlock;
      // The drive is set on the block, not on the part under test, so a row passes only if the
      // part takes its price from the block above it: a cylinder head is 271 under RWD and 327
      // under FWD. Suspension rows get an FWD block as well.
      p.DriveType = c.inRwdBlock ? CarPart::Drive::RWD : CarPart::Drive::FWD;
    });
    CarPart& part = MakePart(
        [&](CarPart& p) {
          p.parttype = c.family;
          p.location = c.location;
          // Only the enum field that matches the family is filled; the other keeps its default.
          if (c.family == PT::EnginePart) p.engineparttype = static_cast<EP>(c.kind);
          if (c.family == PT::SuspensionPart) p.suspensionparttype = static_cast<SP>(c.kind);
        },
        &block.gameObject());
    // The kind appears as its number, so a failure is matched to its row by family, number, corner
    // and drive.
    std::string label = engine::EnumToString(c.family) + " " + std::to_string(c.kind) + " at " +
                        engine::EnumToString(c.location) + (c.inRwdBlock ? " (RWD)" : " (FWD)");
    // The cast drops the fraction instead of rounding: an air filter's 93 * 1.5 = 139.5 becomes
    // 139.
    int price = static_cast<int>(static_cast<float>(c.basePrice) * 1.5f);
    EXPECT_EQ(part.BasePrice(), c.basePrice) << label;
    EXPECT_EQ(part.Difficulty(), c.difficulty) << label;
    EXPECT_EQ(part.NodeType(), c.node) << label;
    EXPECT_EQ(part.Price, price) << label;
    // Multiplication comes before the integer division, and the fraction is dropped again. For the
    // air filter, 1 * 139 / 10 gives 13; for a cylinder head in an RWD block, 5 * 406 / 10 gives
    // 203.
    EXPECT_EQ(part.WorkPrice(), c.difficulty * price / 10) << label;
    // The sum of the two already truncated amounts, so the air filter costs 139 + 13 = 152.
    EXPECT_EQ(part.FullPrice(), price + c.difficulty * price / 10) << label;
  }
}

// Covers what the table leaves out: the engine blocks themselves, and parts whose supplied price
// must survive creation.
TEST_F(PartTest, BlockPricesAndKindsThatKeepTheirSuppliedPrice) {
  CarPart& rwd = MakePart([](CarPart& p) {
    p.parttype = PT::EnginePart;
    p.engineparttype = EP::EngineBlock;
    p.DriveType = CarPart::Drive::RWD;
  });
  EXPECT_EQ(rwd.Price, 472);
  // Half of 472, which is what a difficulty of 5 gives: 5 * 472 / 10 = 236. The full price is then
  // 472 + 236 = 708.
  EXPECT_EQ(rwd.WorkPrice(), 236);
  EXPECT_EQ(rwd.FullPrice(), 708);
  CarPart& awd = MakePart([](CarPart& p) {
    p.parttype = PT::EnginePart;
    p.engineparttype = EP::EngineBlock;
    p.DriveType = CarPart::Drive::AWD;
  });
  EXPECT_EQ(awd.BasePrice(), 397);

  // Outside an engine block a drive-dependent kind keeps its supplied base price.
  CarPart& head = MakePart([](CarPart& p) {
    // No parent is passed, so there is no block to choose between the 271 and 327 of the table.
    // The difficulty depends on the kind alone and is still 5.
    p.parttype = PT::EnginePart;
    p.engineparttype = EP::CylinderHead;
    p.SetBasePrice(77);
  });
  EXPECT_EQ(head.BasePrice(), 77);
  EXPECT_EQ(head.Difficulty(), 5);
  // This kind has no row in the price table, so the 40 set before creation has to remain.
  CarPart& wider = MakePart([](CarPart& p) {
    p.parttype = PT::SuspensionPart;
    p.suspensionparttype = SP::Wider;
    p.SetBasePrice(40);
  });
  EXPECT_EQ(wider.BasePrice(), 40);
  CarPart& hood = MakePart([](CarPart& p) {
    p.bodyparttype = CarPart::BodyPartType::Hood;
    // Sets the final price directly; 130 must come out unchanged, not multiplied to 195.
    p.Price = 130;
  });
  EXPECT_EQ(hood.Price, 130) << "body parts keep their supplied price";
  EXPECT_EQ(hood.BreakingDescription(), "");
}

// The fixture's world holds only the model "Test". Setup runs after MakePart has filled in that
// name, so it can replace it with one that finds no model.
TEST_F(PartTest, APartForAMissingCarModelKeepsItsPriceAndSaysSo) {
  CarPart& p = MakePart([](CarPart& part) {
    part.parttype = PT::SuspensionPart;
    part.suspensionparttype = SP::Wheel;
    part.SuspensionType = "NoSuchCar";
    part.Price = 99;
  });
  // With a known model the wheel would have been repriced to 157, from 105 * 1.5 = 157.5.
  EXPECT_EQ(p.Price, 99);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fits car model \"NoSuchCar\""));
  EXPECT_EQ(p.BreakingDescription(), "Пробито колесо") << "the later creation steps still ran";
}

// Breaking picks a varying condition, so the test repeats it and checks the bounds on each draw
// and the spread over all of them.
TEST_F(PartTest, BreakingAndRepairingSetTheCondition) {
  CarPart& p = MakePart([](CarPart& part) { part.bodyparttype = CarPart::BodyPartType::Hood; });
  EXPECT_EQ(p.Condition(), 100);
  std::set<float> seen;
  for (int i = 0; i < 300; ++i) {
    // There is no repair between rounds: breaking an already broken part must draw a new
    // condition, or `seen` would hold a single value.
    p.SetIsBroken(true);
    EXPECT_TRUE(p.IsBroken());
    EXPECT_GE(p.Condition(), 0);
    EXPECT_LE(p.Condition(), 80);
    // The round trip through int changes any fraction, so this demands a whole number although the
    // condition is a float.
    EXPECT_EQ(p.Condition(), static_cast<float>(static_cast<int>(p.Condition())));
    seen.insert(p.Condition());
  }
  // Whole numbers from 0 to 80 allow 81 different values; 300 draws must hit more than half of
  // them.
  EXPECT_GT(seen.size(), 40u);
  p.SetIsBroken(false);
  EXPECT_EQ(p.Condition(), 100);
  // The state is set before the creation steps run, and the finished part must be below 30 even
  // though 100 is passed here. Breaking a finished part, as above, allows up to 80.
  CarPart& broken = MakePart([](CarPart& part) { part.SetBrokenState(true, 100); });
  EXPECT_LT(broken.Condition(), 30) << "a part supplied broken starts below 30";
}

struct SymptomCase {
  PT family;
  int kind;
  Loc location;
  // Every text the kind may show at that corner. A kind without symptoms is written as {""}, not
  // as an empty set, because each sampled part adds its text, even an empty one.
  std::set<std::string> texts;
};

// Compares whole sets, so both an unexpected text and one that never turns up fail the case.
TEST_F(PartTest, SymptomsByKindAndCorner) {
  const SymptomCase cases[] = {
      {PT::EnginePart, int(EP::Pistons), Loc::FrontLeft, {"Стучит под капотом"}},
      {PT::EnginePart, int(EP::OilPan), Loc::FrontLeft, {"Капает масло"}},
      {PT::EnginePart, int(EP::ValvesCover), Loc::FrontLeft, {""}},
      {PT::EnginePart, int(EP::GearBox), Loc::FrontLeft, {"Выпадает передача", "Хрустит при переключении скорости"}},
      {PT::SuspensionPart, int(SP::Wheel), Loc::RearRight, {"Пробито колесо"}},
      {PT::SuspensionPart, int(SP::Wider), Loc::RearRight, {""}},
      {PT::SuspensionPart,
       int(SP::BrakeDisk),
       Loc::FrontLeft,
       {"Свист при торможении спереди слева", "Увеличился тормозной путь"}},
      {PT::SuspensionPart,
       int(SP::Absorber),
       Loc::RearRight,
       {"Гремит кузов сзади справа при езде по кочкам", "Долго качается после кочки"}},
      {PT::SuspensionPart, int(SP::Hub), Loc::RearLeft, {"Гул от заднего левого колеса", "Колесо ходит когда еду"}},
      {PT::SuspensionPart, int(SP::Caliper), Loc::RearLeft, {"Свист при торможении", "Воняет при торможении"}},
  };
  for (const SymptomCase& c : cases) {
    std::set<std::string> seen;
    // Each new part gives one sample of the text. If two texts are equally likely, 40 samples miss
    // one of them with a chance of 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
      CarPart& p = MakePart([&](CarPart& part) {
        part.parttype = c.family;
        part.location = c.location;
        if (c.family == PT::EnginePart) part.engineparttype = static_cast<EP>(c.kind);
        if (c.family == PT::SuspensionPart) part.suspensionparttype = static_cast<SP>(c.kind);
      });
      seen.insert(p.BreakingDescription());
    }
    EXPECT_EQ(seen, c.texts) << engine::EnumToString(c.family) << " " << c.kind;
  }
}

// The part is created with valid settings and its fields are changed afterwards, so each exception
// comes from the single step called here and not from creation.
TEST_F(PartTest, KindsOutsideTheirRangeAreRefused) {
  CarPart& p = MakePart([](CarPart& part) {
    part.parttype = PT::SuspensionPart;
    part.suspensionparttype = SP::Arm;
    part.location = Loc::FrontLeft;
  });
  p.location = Loc::RearLeft;
  EXPECT_THROW(p.GetBreakingDescription(), engine::ArgumentOutOfRange) << "arms exist only at the front";
  p.suspensionparttype = static_cast<SP>(12);
  EXPECT_THROW(p.SetNode(), engine::ArgumentOutOfRange);
  // Switching the family makes the engine kind the one that counts; the invalid suspension kind
  // left from the step above no longer matters.
  p.parttype = PT::EnginePart;
  p.engineparttype = static_cast<EP>(40);
  EXPECT_THROW(p.SetBasePrice(), engine::ArgumentOutOfRange);
}

}  // namespace
}  // namespace wrenchly::testing
