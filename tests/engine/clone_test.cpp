// Cloning a subtree: declared fields copied, references into the copy re-pointed to the copy,
// references outside kept, creation steps run when the copy is shown.
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;
using enginetest::Corner;
using enginetest::Linker;
using enginetest::Recorder;

namespace {

// Gives each test a fresh car whose Linker holds references both into the car's subtree and out of
// it, which is the distinction cloning has to make.
class CloneTest : public wrenchly::testing::WorldTest {
 protected:
  // car
  //   Body (Recorder)
  //   HubFL
  //   Brain (Linker -> Body, HubFL, outside)
  // Outside
  CloneTest() {
    // The journal is reached through a static call and outlives a single test, so entries left by
    // an earlier one would spoil the exact comparisons.
    Recorder::Journal().clear();
    outside = &Make("Outside");
    car = &Make("Car");
    // A position and rotation away from the defaults let the pose checks notice a copy that was
    // left at the origin.
    car->transform().SetPosition({1, 2, 3});
    car->transform().SetEulerAngles({0, 90, 0});
    body = &Make("Body", car);
    body->AddComponent<Recorder>().tag = "body";
    hub = &Make("HubFL", car);
    hub->transform().SetLocalPosition({0.8f, 0.3f, 1.2f});
    SceneObject& brain = Make("Brain", car);
    linker = &brain.AddComponent<Linker>();
    linker->target = body;
    linker->recorder = body->GetComponent<Recorder>();
    // In both the list and the records, index 0 points inside the car and index 1 outside, so a
    // clone that re-points everything or nothing fails on one of them.
    linker->list = {Ref<SceneObject>(hub), Ref<SceneObject>(outside)};
    linker->corners = {Corner{hub, 0.5f}, Corner{outside, 1.5f}};
    linker->count = 7;
    linker->label = "sedan";
    linker->side = enginetest::Side::Right;
    // A value other than the default, so that finding 0 in the copy proves the field was skipped.
    linker->notDeclared = 99;
  }
  SceneObject *outside, *car, *body, *hub;
  Linker* linker;
};

TEST_F(CloneTest, ReferencesIntoTheCopyPointToTheCopyAndOthersStay) {
  SceneObject& copy = world.Clone(*car);
  auto* l = copy.GetComponentInChildren<Linker>();
  ASSERT_NE(l, nullptr);
  // Without this check a lookup that returned the original Linker would let the value comparisons
  // further down pass for nothing.
  ASSERT_NE(l, linker);
  SceneObject* copyBody = &copy.transform().Find("Body")->gameObject();
  SceneObject* copyHub = &copy.transform().Find("HubFL")->gameObject();

  struct Case {
    const char* what;
    // Objects and components are compared through the common base pointer, so one table covers
    // every kind of reference and names the failing one.
    Object* got;
    Object* want;
  } cases[] = {
      {"object ref", l->target.Get(), copyBody},
      {"component ref", l->recorder.Get(), copyBody->GetComponent<Recorder>()},
      {"list ref inside", l->list[0].Get(), copyHub},
      {"list ref outside", l->list[1].Get(), outside},
      {"record ref inside", l->corners[0].hub.Get(), copyHub},
      {"record ref outside", l->corners[1].hub.Get(), outside},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // The original is untouched.
  EXPECT_EQ(linker->target.Get(), body);
  // Re-pointing must write to the copy's own records; a list shared between the two would change
  // the original here.
  EXPECT_EQ(linker->corners[0].hub.Get(), hub);

  EXPECT_EQ(l->count, 7);
  EXPECT_EQ(l->label, "sedan");
  EXPECT_EQ(l->side, enginetest::Side::Right);
  EXPECT_EQ(l->corners[1].offset, 1.5f);
  EXPECT_EQ(l->notDeclared, 0) << "only declared fields are copied";
  EXPECT_EQ(copyBody->GetComponent<Recorder>()->tag, "body");
}

TEST_F(CloneTest, TheCopyKeepsTheWorldPoseUnderItsNewParent) {
  SceneObject& holder = Make("Holder");
  holder.transform().SetPosition({10, 0, 0});
  // The holder's offset and scale force new local values: to stay at world (1, 2, 3) with scale 1,
  // the copy needs local position ((1 - 10) / 2, 2 / 2, 3 / 2) = (-4.5, 1, 1.5) and local scale
  // 0.5.
  holder.transform().SetLocalScale({2, 2, 2});
  SceneObject& copy = world.Clone(*car, &holder);
  EXPECT_EQ(copy.transform().parent(), &holder.transform());
  EXPECT_TRUE(Vector3::Near(copy.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(Quaternion::Near(copy.transform().rotation(), car->transform().rotation()));
  EXPECT_TRUE(Vector3::Near(copy.transform().lossyScale(), {1, 1, 1}));
  // A child keeps its place only if the root's position, rotation and scale were all compensated,
  // so this catches an error in any of them.
  EXPECT_TRUE(Vector3::Near(copy.transform().Find("HubFL")->position(), hub->transform().position()));
  EXPECT_EQ(copy.name(), "Car");
}

TEST_F(CloneTest, CreationStepsOfAHiddenCopyRunWhenItIsFirstShown) {
  car->SetActive(false);
  // Cleared after hiding the car, so whatever creating and hiding the original recorded is not
  // taken for the copy's steps.
  Recorder::Journal().clear();
  SceneObject& copy = world.Clone(*car);
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_TRUE(Recorder::Journal().empty());
  copy.SetActive(true);
  // The exact list demands that Awake comes before OnEnable and that each runs once.
  EXPECT_EQ(Recorder::Journal(), (std::vector<std::string>{"body.Awake", "body.OnEnable"}));
}

TEST_F(CloneTest, ACopyOfAShownTreeRunsItsCreationStepsWithFieldsAlreadySet) {
  // Awake must see the copied fields (a part computes its prices from them at creation).
  SceneObject& o = Make("Tagged");
  o.AddComponent<enginetest::TagCheck>().tag = "set before";
  SceneObject& copy = world.Clone(o);
  EXPECT_EQ(copy.GetComponent<enginetest::TagCheck>()->seenAtAwake, "set before");
}

TEST_F(CloneTest, AReferenceToADestroyedTargetReadsNullAfterTheFrame) {
  Ref<SceneObject> ref(hub);
  // Destruction is deferred: the reference still reads as set until the frame has been stepped.
  world.Destroy(*hub);
  EXPECT_TRUE(ref);
  Step();
  EXPECT_FALSE(ref);
  // The first list entry was set to the same hub in the fixture, so a reference stored in a
  // component field must clear just like the local one.
  EXPECT_EQ(linker->list[0].Get(), nullptr);
  EXPECT_TRUE(linker->list[0] == nullptr);
  // A new object in the freed slot is not mistaken for the old one.
  SceneObject& fresh = Make("Fresh");
  EXPECT_FALSE(ref);
  EXPECT_NE(ref.Get(), &fresh);
}

}  // namespace
