// The guided tutorial played through the real game: slides pressed where they ring, parts held
// where the camera sees them.
#include <gtest/gtest.h>

#include "car/car_part.h"
#include "core/game_manager.h"
#include "core/static_data.h"
#include "engine/input/screen_locator.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "orders/orders_manager.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"
#include "tutorial/fake_tutor_elem.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly::testing {
namespace {

class TutorialTest : public GameTest {
 protected:
  void SetUp() override {
    tutorialSlides = true;
    StartGame();
  }
  TutorialManager1& tutor() { return *TutorialManager1::Instance(world()); }
  Game game() { return {world()}; }
  void Press(const std::string& target) {
    Click(target);
    Step(2);
  }
  // The front-left brake order to the lift: steps 0 to 10.
  void PlayToTheLift() {
    StepSeconds(1.1f);
    ASSERT_EQ(tutor().ShownSlide(), 0);
    Press("Slide0/Press");
    Press("Slide1/Card/OkButton");
    Press("Slide2/SimpleCard");
    Press("Slide3/Card/OkButton");
    ASSERT_EQ(tutor().ShownSlide(), 5);
    Press("Slide5/OrderDetails/RepairButton");
    StepSeconds(1.5f);
    ASSERT_EQ(tutor().ShownSlide(), 6) << tutor().WaitingFor();
    Press("Slide6/Card/OkButton");
    Press("Slide7/Card/NextButton");
    Press("Slide8/Card/NextButton");
    Press("Slide9/Card/OkButton");
  }
  // The slide shown, with what the script waits for when it is another.
  void ExpectSlide(int slide) {
    ASSERT_EQ(tutor().ShownSlide(), slide) << "step " << tutor().Step() << " waits for " << tutor().WaitingFor();
  }
  // Presses the pointer where the camera sees `part` and keeps it down for `seconds`.
  void PressPart(CarPart* part, float seconds) {
    ASSERT_NE(part, nullptr);
    auto at = engine::ScreenLocator::objectScreenPoint(part->gameObject());
    ASSERT_TRUE(at.has_value()) << part->gameObject().name() << " is not on screen";
    auto& in = world().input();
    in.FeedPointerMove(*at);
    in.FeedPointerDown(0);
    StepSeconds(seconds);
    in.FeedPointerUp(0);
    Step(2);
  }
  // As the workshop asks: tap the part (the camera turns to it), then hold it.
  void TapPart(CarPart* part) {
    ASSERT_NO_FATAL_FAILURE(PressPart(part, 0.1f));
    StepSeconds(0.6f);
  }
  void HoldPart(CarPart* part, float seconds) {
    ASSERT_NO_FATAL_FAILURE(TapPart(part));
    Script("hold-part " + part->gameObject().name() + " " + std::to_string(seconds));
    Step(2);
  }
  // The loose placeholder the workshop left where `kind` came off at the front left.
  CarPart* Placeholder(CarPart::SuspensionPartType kind) {
    for (auto& ref : game().workshop().InactiveCarParts())
      if (CarPart* p = ref.Get(); p && p->gameObject().activeInHierarchy() && p->suspensionparttype == kind &&
                                  p->location == CarPart::Location::FrontLeft && p->parttype == CarPart::PartType::SuspensionPart)
        return p;
    return nullptr;
  }
  // The path of the tutorial's copy in `slide` (it sits over the veil's four panes and the ring).
  std::string CopyIn(int slide) {
    engine::SceneObject* s = tutor().Slides().at(static_cast<size_t>(slide)).Get();
    return "Slide" + std::to_string(slide) + "/" + s->transform().GetChild(4).gameObject().name();
  }
  // Holds the empty place of `kind` and picks the first part the storage offers for it.
  void MountFromStorage(CarPart::SuspensionPartType kind) {
    ASSERT_NO_FATAL_FAILURE(HoldPart(Placeholder(kind), 1.0f));
    engine::SceneObject* list = world().Find("StorageScreen/ScrollRect/Container");
    ASSERT_TRUE(list && list->transform().childCount() > 0) << "the storage offers a part";
    Click("Container/" + list->transform().GetChild(0).gameObject().name());
    Step(2);
  }
  CarPart* Part(CarPart::SuspensionPartType kind, CarPart::Location at) {
    for (CarPart* p : game().workshop().Car->GetComponentsInChildren<CarPart>(false))
      if (p->parttype == CarPart::PartType::SuspensionPart && p->suspensionparttype == kind && p->location == at)
        return p;
    return nullptr;
  }
};

TEST_F(TutorialTest, TheFirstSlideComesAfterASecondAndOnlyOneSlideShowsAtATime) {
  StepSeconds(0.9f);
  EXPECT_EQ(tutor().ShownSlide(), -1);
  StepSeconds(0.2f);
  EXPECT_EQ(tutor().ShownSlide(), 0);
  EXPECT_EQ(tutor().WaitingFor(), "_orderButtonPressed");
  EXPECT_TRUE(log.Contains("ShowSlide 0"));
  // Pressing what the ring shows opens the real orders screen under the next slide.
  Press("Slide0/Press");
  EXPECT_TRUE(world().Find("MainScreen/OrdersScreen") != nullptr);
  EXPECT_EQ(tutor().ShownSlide(), 1);
  int shown = 0;
  for (auto& s : tutor().Slides()) shown += s->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
}

TEST_F(TutorialTest, TheOrderIsTakenThroughTheCopiesAndSlideFourIsPassedOver) {
  PlayToTheLift();
  EXPECT_FALSE(log.Contains("ShowSlide 4"));
  EXPECT_TRUE(log.Contains("BBBBBBBBBBBBBBBB"));
  EXPECT_TRUE(log.Contains("ORDER FOR TUTOR"));
  ParkingPlace& place = game().place(0);
  EXPECT_FALSE(place.IsEmpty()) << "the order went to the car park";
  EXPECT_EQ(tutor().Step(), 11);
  EXPECT_EQ(tutor().ShownSlide(), -1);
}

TEST_F(TutorialTest, OnlyTheFrontLeftWheelAndABrokenDiskMoveTheWorkshopSteps) {
  PlayToTheLift();
  ASSERT_EQ(tutor().WaitingFor(), "_wheelUnmounted");
  CarConstructorCore& core = game().workshop();
  CarPart* right = Part(CarPart::SuspensionPartType::Wheel, CarPart::Location::FrontRight);
  ASSERT_NE(right, nullptr);
  std::vector<CarPart*> off;
  UnmountWithDependants(core, *right, off);
  Step(2);
  EXPECT_EQ(tutor().WaitingFor(), "_wheelUnmounted") << "the front-right wheel is not the one";
  // A disk that is not broken does not count as the broken one taken off.
  CarPart* rightDisk = Part(CarPart::SuspensionPartType::BrakeDisk, CarPart::Location::FrontRight);
  ASSERT_NE(rightDisk, nullptr);
  ASSERT_FALSE(rightDisk->IsBroken());
  UnmountWithDependants(core, *rightDisk, off);
  CarPart* left = Part(CarPart::SuspensionPartType::Wheel, CarPart::Location::FrontLeft);
  ASSERT_NE(left, nullptr);
  UnmountWithDependants(core, *left, off);
  Step(2);
  EXPECT_EQ(tutor().ShownSlide(), 10);
  Press("Slide10/Card/OkButton");
  CarPart* caliper = Part(CarPart::SuspensionPartType::Caliper, CarPart::Location::FrontLeft);
  ASSERT_NE(caliper, nullptr);
  UnmountWithDependants(core, *caliper, off);
  Step(2);
  EXPECT_EQ(tutor().ShownSlide(), 11);
}

TEST_F(TutorialTest, ANewPlayerPlaysTheWholeTutorialByPressingWhatEachSlideRings) {
  using Kind = CarPart::SuspensionPartType;
  const auto FL = CarPart::Location::FrontLeft;
  PlayToTheLift();
  ASSERT_FALSE(HasFatalFailure());
  // The front-left brake disk through its wheel and caliper.
  HoldPart(Part(Kind::Wheel, FL), 1.0f);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(10));
  Press("Slide10/Card/OkButton");
  HoldPart(Part(Kind::Caliper, FL), 1.0f);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(11));
  Press("Slide11/Card/OkButton");
  CarPart* disk = Part(Kind::BrakeDisk, FL);
  ASSERT_TRUE(disk && disk->IsBroken()) << "the tutor's order breaks the front-left disk";
  TapPart(disk);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(12));
  const int32_t before = StaticData::Gold();
  Press("Slide12/ShopPanel/BuyButton");
  EXPECT_LT(StaticData::Gold(), before) << "the copy's buy button bought the disk";
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(13));
  Press("Slide13/Card/OkButton");
  HoldPart(disk, 1.0f);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(14));
  Press("Slide14/Press");
  EXPECT_EQ(GameManager::Instance(world())->CurrentGameMode(), GameMode::Mount);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(15));
  Press("Slide15/Card/OkButton");
  HoldPart(Placeholder(Kind::BrakeDisk), 1.0f);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(16));
  Press(CopyIn(16));
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(17));
  Press("Slide17/Card/OkButton");
  // The caliper and the wheel go back on from storage; the order is done.
  ASSERT_NO_FATAL_FAILURE(MountFromStorage(Kind::Caliper));
  ASSERT_NO_FATAL_FAILURE(MountFromStorage(Kind::Wheel));
  ASSERT_EQ(tutor().WaitingFor(), "_win");
  Press("RepairCompletePopup/CloseButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(18));
  // A parking place, then the auction.
  Press("Slide18/Press");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(19));
  const size_t places = game().parking().ParkingSlots().size();
  (void)places;
  Press("Slide19/BuyForGold");
  EXPECT_TRUE(log.Contains("buyButton"));
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(20));
  Press("Slide20/Press");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(21));
  Press("Slide21/Press");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(22));
  EXPECT_TRUE(log.Contains("fakeAuctionItem"));
  Press("Slide22/Card/OkButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(23));
  EXPECT_NE(world().Find("Slide23/Lot1"), nullptr) << "the lot's copy moved on with the slides";
  Press("Slide23/Card/OkButton");
  Press("Slide24/Card/OkButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(25));
  Press("Slide25/Press");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(26));
  Press("Slide26/Card/OkButton");
  ASSERT_EQ(tutor().WaitingFor(), "_parkingButtonPressed") << "step 26 cleared the flag of the first opening";
  Press("Lot1/WinContainer/Parking");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(27));
  Press(CopyIn(27));
  StepSeconds(1.5f);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(28));
  Press("Slide28/Card/OkButton");
  if (tutor().WaitingFor() == "_unmountScreenOpened") Press("LeftPanel/ShowDetailsButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(29));
  Press("Slide29/Card/OkButton");
  RepairCarInWorkshop(game().workshop());
  ASSERT_FALSE(HasFatalFailure());
  Step(2);
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(30));
  Press("Slide30/Card/OkButton");
  Press("LeftPanel/TaskListButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(31));
  Press("Slide31/Press");
  for (int slide = 32; slide <= 36; ++slide) {
    ASSERT_NO_FATAL_FAILURE(ExpectSlide(slide));
    Press("Slide" + std::to_string(slide) + "/Card/OkButton");
  }
  Press("SellScreen/Quick/QuickButton");
  ASSERT_NO_FATAL_FAILURE(ExpectSlide(37));
  log.Clear();
  Press("Slide37/Card/OkButton");
  EXPECT_EQ(tutor().ShownSlide(), -1);
  EXPECT_FALSE(tutor().ScriptRunning());
  EXPECT_EQ(tutor().Step(), 48);
  EXPECT_TRUE(log.Contains("Tutorial finished"));

  // The fixed course ends with the tutorial: the simple order the tutorial dealt is dealt
  // afresh, as a customer's own, and so is every one after it.
  EXPECT_FALSE(tutor().TutorStarted);
  EXPECT_TRUE(log.Contains("simple orders dealt afresh"));
  EXPECT_FALSE(log.Contains("ORDER FOR TUTOR"));
  game().board().Init();
  EXPECT_FALSE(log.Contains("ORDER FOR TUTOR"));
}

TEST_F(TutorialTest, SkippingAsksFirstThenEndsTheTutorialAndItsFixedCourse) {
  StepSeconds(1.1f);
  Press("Slide0/Card/SkipButton");
  ASSERT_TRUE(world().Find("Tutorial/SkipConfirm") != nullptr);
  Press("SkipConfirm/No");
  EXPECT_EQ(tutor().ShownSlide(), 0) << "No keeps the tutorial";
  Press("Slide0/Card/SkipButton");
  log.Clear();
  Press("SkipConfirm/Yes");
  EXPECT_FALSE(log.Contains("ORDER FOR TUTOR")) << "the board's simple order is dealt afresh, not rigged";
  EXPECT_TRUE(log.Contains("simple orders dealt afresh"));
  EXPECT_TRUE(tutor().Skipped());
  EXPECT_FALSE(tutor().TutorStarted) << "the tutor's order and auction end with it";
  EXPECT_EQ(tutor().ShownSlide(), -1);
  StepSeconds(2);
  EXPECT_FALSE(tutor().ScriptRunning());
}

}  // namespace
}  // namespace wrenchly::testing

namespace wrenchly::testing {
namespace {

// A copy on a canvas of its own, following a widget of another: it moves with the widget and
// stays where it last was once the widget is destroyed.
class TutorCopyTest : public WorldTest {
 protected:
  engine::RectTransform& Widget(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& o = Make(name, parent);
    if (!parent) o.AddComponent<engine::Canvas>();
    auto& rect = o.AddComponent<engine::RectTransform>();
    if (!parent) rect.Stretch();
    return rect;
  }
};

TEST_F(TutorCopyTest, ACopyFollowsItsElementAndStaysWhenTheElementIsDestroyed) {
  engine::RegisterUiTypes();
  auto& screens = Widget("Screens");
  auto& card = Widget("Card", &screens.gameObject());
  card.sizeDelta = {200, 100};
  card.anchoredPosition = {-300, 50};
  auto& slide = Widget("Slide");
  auto& copy = Widget("Copy", &slide.gameObject());
  copy.sizeDelta = {200, 100};
  copy.gameObject().AddComponent<FakeTutorElem>().Init(&card.gameObject());
  auto centre = [](engine::RectTransform& r) { return r.CanvasRect().center(); };
  EXPECT_EQ(centre(copy), centre(card));
  card.anchoredPosition = {120, -80};
  Step();
  EXPECT_EQ(centre(copy), centre(card)) << "the copy moved with its element";
  const engine::Vector2 last = centre(copy);
  world.Destroy(card.gameObject());
  Step(2);
  EXPECT_EQ(centre(copy), last) << "the copy stays where its element last was";
  EXPECT_EQ(copy.GetComponent<FakeTutorElem>()->BaseObject(), nullptr);
}

}  // namespace
}  // namespace wrenchly::testing
