// Finding the component that implements an interface: the one lookup a lower floor of the game
// uses to reach a higher one, cached across calls but never across worlds.
#include "engine/scene/scene_interface.h"
#include "tests/support/game_fixture.h"

namespace {

// The interface has no tie to Component, so the lookup has to find a component that also happens
// to implement it.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string Greeting() const = 0;
};

class EnglishGreeter : public engine::Component, public Greeter {
  WRENCHLY_COMPONENT(EnglishGreeter)
 public:
  std::string Greeting() const override { return "hello"; }
};

// A component without the interface, which the search must pass over.
class Silent : public engine::Component {
  WRENCHLY_COMPONENT(Silent)
};

using SceneInterface = wrenchly::testing::WorldTest;

TEST_F(SceneInterface, FindsTheImplementerOnHiddenObjectsAndOnlyInTheWorldAsked) {
  // This miss must not be remembered, since the same question succeeds once an implementer has
  // been added.
  EXPECT_EQ(engine::SceneInterface<Greeter>(world), nullptr);
  world.CreateObject("Quiet").AddComponent<Silent>();
  engine::SceneObject& hidden = world.CreateObject("Greeter");
  hidden.SetActive(false);
  auto& greeter = hidden.AddComponent<EnglishGreeter>();
  ASSERT_EQ(engine::SceneInterface<Greeter>(world), &greeter);
  EXPECT_EQ(engine::SceneInterface<Greeter>(world)->Greeting(), "hello");

  engine::World other;
  EXPECT_EQ(engine::SceneInterface<Greeter>(other), nullptr) << "the cached implementer belongs to another world";
  auto& otherGreeter = other.CreateObject("Greeter").AddComponent<EnglishGreeter>();
  EXPECT_EQ(engine::SceneInterface<Greeter>(other), &otherGreeter);
  // Asking about the other world in between must not leave its greeter as the answer for this one.
  EXPECT_EQ(engine::SceneInterface<Greeter>(world), &greeter);
}

TEST_F(SceneInterface, ADestroyedImplementerIsNotFoundAgain) {
  engine::SceneObject& first = world.CreateObject("First");
  first.AddComponent<EnglishGreeter>();
  auto& second = world.CreateObject("Second").AddComponent<EnglishGreeter>();
  // The lookup runs before the destruction so that the cache is already filled with something
  // other than `second`.
  ASSERT_NE(engine::SceneInterface<Greeter>(world), &second);
  world.Destroy(first);
  // Destruction waits for the end of the frame, so the first greeter is gone only after this step.
  Step();
  EXPECT_EQ(engine::SceneInterface<Greeter>(world), &second);
}

}  // namespace
