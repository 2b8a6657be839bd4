// The orders board on the real content: a new game's board, the jobs it gives, the refill on
// time-out, and the arithmetic of a job on a car made by hand.
#include <set>

#include "core/car_restore.h"
#include "engine/core/state_dump.h"
#include "orders/order_records.h"
#include "outreach/hx_notifications.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {
namespace {

using PT = CarPart::PartType;

// Helpers for driving the orders board in the real game. StartRun steps the first frame, on which
// the board gets its orders, so a test that alters the car models or the seed does so before
// calling it. The counting helpers then tell car models from the copies that belong to orders.
class OrdersTest : public GameTest {
 protected:
  // Built anew from the current world on each call, so no test holds a wrapper across a
  // StartGame().
  Game game() { return Game{world()}; }
  // Runs the start of the run (the first frame), optionally without the tutorial.
  void StartRun(bool withoutTutor) {
    // Must be set before the step, because the first frame is where the tutorial either starts or
    // is left out.
    game().save().SetWithoutTutor(withoutTutor);
    Step();
  }
  // The true argument takes in inactive objects too. Without it the orders' copies, which wait
  // hidden, would be missed.
  size_t CarRecords() {
    return game().workshop().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true).size();
  }
  // Counts the same records as CarRecords() but leaves out the copies, so the difference between
  // the two is the number of cars held by orders.
  size_t Models() {
    size_t n = 0;
    for (auto* car : game().workshop().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
      n += IsCarCopy(car->gameObject()) ? 0 : 1;
    return n;
  }
  void TimeOut(Order& order) {
    // A sliver shorter than one frame rather than zero, so that the order's own countdown crosses
    // the end during the steps, as it would in play.
    order.SetTimeProgress(0.001f);
    Step(2);
  }
};

TEST_F(OrdersTest, NewGameFillsTheBoardAndFlagsTheTutorial) {
  StartRun(false);
  EXPECT_EQ(StaticData::Gold(), 10000);
  EXPECT_TRUE(TutorialManager1::Running(world()));
  EXPECT_TRUE(log.Contains("INIT"));
  EXPECT_TRUE(log.Contains("LOAD DEFAULT"));
  EXPECT_TRUE(log.Contains("INIT DEFAUL"));
  EXPECT_TRUE(log.Contains("ORDER FOR TUTOR"));

  // A set drops repeated names, so it reaches three entries just when no two orders share a model.
  std::set<std::string> cars;
  for (Order* order : game().board().Orders()) {
    // Fatal checks, since the lines below dereference the order's car.
    ASSERT_TRUE(order->Initialized());
    ASSERT_NE(order->CarForOrder(), nullptr);
    cars.insert(order->CarForOrder()->CarName);
    EXPECT_FLOAT_EQ(order->TimeLimit(), Order::TimeLimitFor(order->OrderDifficulty()));
    EXPECT_EQ(order->BrokenParts().size(), order->BreakingsList().size());
    EXPECT_FALSE(order->CarForOrder()->gameObject().activeSelf()) << "an order's car waits hidden";
    EXPECT_GE(order->OwnerAvatarIndex(), 0);
    EXPECT_LT(order->OwnerAvatarIndex(), static_cast<int>(GameManager::Instance(world())->OwnerSprites().size()));
    int reward = 0, parts = 0, works = 0;
    for (const auto& ref : order->BrokenParts()) {
      const CarPart& p = *ref;
      EXPECT_TRUE(p.IsBroken());
      EXPECT_EQ(p.Condition(), 0);
      const float m = order->CarForOrder()->Multiplier(), b = static_cast<float>(p.BasePrice()),
                  d = static_cast<float>(p.Difficulty());
      // Each amount is cut to a whole number per part before it is added, so the sums here must be
      // built the same way. With m = 1.5, b = 15 and d = 3 the reward is 29 (from 29.25), while
      // parts and works give 22 + 6 = 28: the two shares need not add up to the reward.
      reward += static_cast<int>(m * b + m * b * d / 10);
      parts += static_cast<int>(m * b);
      works += static_cast<int>(m * b * d / 10);
    }
    EXPECT_EQ(order->Reward(), reward);
    EXPECT_EQ(order->SparePartsCost(), parts);
    EXPECT_EQ(order->WorksCost(), works);
  }
  EXPECT_EQ(cars.size(), 3u) << "the three orders use three different car models";

  // While the tutorial runs the simple order is the front-left brake disk, nothing else.
  const Order& simple = game().order(OrderType::Simple);
  // Fatal, because the next two lines index the first part.
  ASSERT_EQ(simple.BrokenParts().size(), 1u);
  EXPECT_EQ(simple.BrokenParts()[0]->suspensionparttype, CarPart::SuspensionPartType::BrakeDisk);
  EXPECT_EQ(simple.BrokenParts()[0]->location, CarPart::Location::FrontLeft);

  auto& notes = Hx_Notifications::instance(world())->ScheduledNotifications();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].title, " ");
  EXPECT_EQ(notes[0].message, "The client is waiting for the car to be fixed");
  EXPECT_EQ(notes[0].delay, 5184000);
}

TEST_F(OrdersTest, WithoutTheTutorialJobsFollowTheirDifficulty) {
  // The jobs are drawn at random, so the same rules are tried on five different draws.
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    StartGame(seed);
    StartRun(true);
    EXPECT_FALSE(TutorialManager1::Running(world()));
    EXPECT_EQ(StaticData::Gold(), 10000);
    EXPECT_FALSE(log.Contains("ORDER FOR TUTOR"));
    // Both bounds are inclusive: a Medium job may have 4 or 5 broken parts.
    struct Rule {
      OrderType type;
      size_t min, max;
    };
    for (Rule r : {Rule{OrderType::Simple, 1, 2}, Rule{OrderType::Medium, 4, 5}, Rule{OrderType::Hard, 7, 9}}) {
      const Order& order = game().order(r.type);
      EXPECT_GE(order.BrokenParts().size(), r.min) << engine::EnumToString(r.type);
      EXPECT_LE(order.BrokenParts().size(), r.max) << engine::EnumToString(r.type);
      for (const auto& p : order.BrokenParts()) {
        // Body parts are left out of the draw at every difficulty, and a Simple job is narrowed
        // further to suspension parts.
        EXPECT_NE(p->parttype, PT::BodyPart);
        if (r.type == OrderType::Simple) {
          EXPECT_EQ(p->parttype, PT::SuspensionPart);
        }
      }
    }
    // Emptied so that the next seed's check for the tutorial line reads just its own run.
    log.Clear();
  }
}

TEST_F(OrdersTest, CountdownRunsOnScaledTimeAndStopsWhilePaused) {
  StartRun(true);
  Order& hard = game().order(OrderType::Hard);
  StepSeconds(10);
  // 2700 is the full time of a Hard order. The tolerance of 0.1 leaves room for a few frames
  // beyond the ten seconds.
  EXPECT_NEAR(hard.TimeProgress(), 2700 - 10, 0.1);
  world().time().timeScale = 0;
  // At 60 frames a second this is two seconds of real time. A countdown that ignored the time
  // scale would drop to about 2688, far outside the tolerance.
  Step(120);
  EXPECT_NEAR(hard.TimeProgress(), 2700 - 10, 0.1);
  world().time().timeScale = 1;
}

TEST_F(OrdersTest, TimedOutOrderGetsANewJobOnAnotherModelAndItsOldCarGoes) {
  StartRun(true);
  // Taken once the board is full, so these totals already include one copy per order and must stay
  // the same through every replacement.
  const size_t records = CarRecords();
  const size_t models = Models();
  EXPECT_EQ(records, models + 3) << "one copy per order";
  Order& medium = game().order(OrderType::Medium);
  // Repeated because the new model is picked at random and because a leak would grow: one copy
  // left behind per round would soon show in the totals.
  for (int round = 0; round < 12; ++round) {
    // A Ref tests false once its object is destroyed, which is what the check below relies on. A
    // raw pointer would be left dangling.
    engine::Ref<ParametersKeeper> old = medium.CarForOrder();
    TimeOut(medium);
    ASSERT_TRUE(medium.Initialized()) << "the new job's countdown runs";
    // The full time of a Medium order, less at most the few frames that have run since the refill.
    EXPECT_NEAR(medium.TimeProgress(), 1800, 0.1);
    EXPECT_FALSE(old) << "the previous job's car is gone";
    std::set<std::string> names;
    for (Order* o : game().board().Orders()) names.insert(o->CarForOrder()->CarName);
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(CarRecords(), records) << "copies do not pile up under the cars";
    EXPECT_EQ(Models(), models) << "a copy never becomes a model";
  }
  EXPECT_TRUE(log.Contains("ChooseCurrentOrder"));
}

TEST_F(OrdersTest, StateDumpListsTheBoard) {
  StartRun(false);
  nlohmann::json dump = engine::StateDump::Build(world());
  ASSERT_TRUE(dump["orders"].is_array());
  // Fatal, since the lines below index into the array. Its order is that of the difficulties, with
  // Simple at 0 and Hard at 2.
  ASSERT_EQ(dump["orders"].size(), 3u);
  const auto& simple = dump["orders"][0];
  EXPECT_EQ(simple["difficulty"], "Simple");
  EXPECT_EQ(simple["car"], game().order(OrderType::Simple).CarForOrder()->CarName);
  // One part for certain, as the tutorial is on in this run. The name in the dump joins the part's
  // type and its location.
  EXPECT_EQ(simple["brokenParts"].size(), 1u);
  EXPECT_EQ(simple["brokenParts"][0], "BrakeDisk_FrontLeft");
  EXPECT_EQ(simple["symptoms"].size(), 1u);
  for (const char* key : {"reward", "sparePartsCost", "worksCost", "timeLimit", "timeLeft", "initialized"})
    EXPECT_TRUE(simple.contains(key)) << key;
  EXPECT_EQ(dump["orders"][2]["difficulty"], "Hard");
}

TEST_F(OrdersTest, WithFewerModelsThanOrdersTheBoardSharesAModelAndWithNoneItStaysEmpty) {
  // Destroys the models from index keep onwards. It has to run before StartRun, while the
  // container holds no order copies, or copies would be counted among the models. The list is
  // fetched once, so destroying cars does not shift the indexes.
  auto keepModels = [&](size_t keep) {
    auto cars = game().workshop().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true);
    for (size_t i = keep; i < cars.size(); ++i) world().DestroyImmediate(cars[i]->gameObject());
  };
  keepModels(2);
  StartRun(true);
  // Two models for three orders: a refusal to repeat a model would leave one order empty, so
  // sharing is the fallback.
  for (Order* order : game().board().Orders()) EXPECT_TRUE(order->Initialized());
  EXPECT_TRUE(log.Contains("Every car model is in use on the orders board; the new order shares one"));

  // A new game brings the models back before they are all removed for the second half.
  StartGame();
  keepModels(0);
  StartRun(true);
  for (Order* order : game().board().Orders()) EXPECT_FALSE(order->Initialized());
  EXPECT_TRUE(log.Contains("There is no car model for a new order; the order stays empty"));
  StepSeconds(1);  // the game goes on
}

TEST_F(OrdersTest, ASavedOrderNamingAnUnknownCarGetsAFreshJob) {
  StartRun(true);
  // One entry for each order on the board, filled from the live orders so that the entry spoiled
  // below differs from a valid one in its car name alone.
  std::vector<OrderSaveData> saved(3);
  for (size_t i = 0; i < saved.size(); ++i) {
    Order& order = *game().board().Orders()[i];
    saved[i]._orderDifficulty = order.OrderDifficulty();
    saved[i]._timeLimit = order.TimeLimit();
    // Far from the full times of 1800 and 2700, so a restored countdown cannot be mistaken for a
    // fresh one.
    saved[i]._timeProgress = 42;
    saved[i]._carForOrder = CarForOrderSaveData(*order.CarForOrder());
    saved[i]._breakingsList.items = order.BreakingsList();
  }
  saved[1]._carForOrder->CarName = "NoSuchCar";
  // The board already has jobs here, so Init has to replace them and give up their cars as well.
  game().board().Init(saved);
  EXPECT_FLOAT_EQ(game().board().Orders()[0]->TimeProgress(), 42) << "restored where it was saved";
  EXPECT_TRUE(game().board().Orders()[1]->Initialized());
  EXPECT_FLOAT_EQ(game().board().Orders()[1]->TimeProgress(), 1800) << "a fresh job instead";
  EXPECT_TRUE(log.Contains("which no car model has"));
  // The count waits two frames, as a replaced job's car need not be gone the moment Init returns.
  Step(2);
  EXPECT_EQ(CarRecords(), Models() + 3) << "the cars of the replaced jobs are gone";
}

// A job on a car made by hand: one RWD engine block on a car of multiplier 1.5.
class OrderOnHandMadeCar : public WorldTest {};

// The draw asks for more parts than the car has and must settle for the single candidate.
TEST_F(OrderOnHandMadeCar, RewardSharesAndFewerCandidatesThanTheDraw) {
  auto& model = Make("Car");
  auto& keeper = model.AddComponent<ParametersKeeper>();
  keeper.CarName = "Hand";
  keeper.SetMultiplier(1.5f);
  auto& engineGroup = Make("Engine", &model);
  auto& block = Make("EngineBlock", &engineGroup).AddComponent<CarPart>();
  block.parttype = PT::EnginePart;
  block.engineparttype = CarPart::EnginePartType::EngineBlock;
  block.DriveType = CarPart::Drive::RWD;
  block.EngineType = "Hand";
  auto& order = Make("Order").AddComponent<Order>();
  order.SetOrderDifficulty(OrderType::Medium);  // draws 4 or 5 parts from a car that has one
  // Gives the components made above their first frame before the order reads them.
  Step();
  order.Init(&keeper);
  ASSERT_EQ(order.BrokenParts().size(), 1u);
  // The three figures fit a base price of 315 and a difficulty of 5: 1.5 * 315 = 472.5 is cut to
  // 472, half of that, 236.25, to 236, and the sum, 708.75, to 708.
  EXPECT_EQ(order.Reward(), 708);
  EXPECT_EQ(order.SparePartsCost(), 472);
  EXPECT_EQ(order.WorksCost(), 236);
  EXPECT_FALSE(block.IsBroken()) << "the model itself stays whole; its copy is broken";
  EXPECT_TRUE(IsCarCopy(order.CarForOrder()->gameObject()));
}

}  // namespace
}  // namespace wrenchly::testing
