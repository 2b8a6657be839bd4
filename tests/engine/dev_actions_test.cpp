// Developer actions: a game built again into a new world registers its actions again, which
// must replace the old ones in place rather than pile up buttons in the overlay.
#include "engine/core/dev_actions.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

class DevActionsTest : public WorldTest {
 protected:
  ~DevActionsTest() override {
    engine::DevActions::Unregister("test: first");
    engine::DevActions::Unregister("test: second");
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const auto& [name, action] : engine::DevActions::All())
      if (name.starts_with("test: ")) out.push_back(name);
    return out;
  }
};

TEST_F(DevActionsTest, ARegistrationAgainReplacesTheActionInItsPlace) {
  std::vector<std::string> ran;
  engine::DevActions::Register("test: first", [&](engine::World&) { ran.push_back("old first"); });
  engine::DevActions::Register("test: second", [&](engine::World&) { ran.push_back("second"); });
  engine::DevActions::Register("test: first", [&](engine::World& w) {
    ran.push_back(&w == &world ? "new first" : "another world");
    // An action may change the list while it runs.
    engine::DevActions::Unregister("test: second");
  });
  EXPECT_EQ(Names(), (std::vector<std::string>{"test: first", "test: second"}));

  EXPECT_TRUE(engine::DevActions::Run("test: first", world));
  EXPECT_FALSE(engine::DevActions::Run("test: second", world)) << "unregistered by the first";
  EXPECT_FALSE(engine::DevActions::Run("test: none", world));
  EXPECT_EQ(ran, (std::vector<std::string>{"new first"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"test: first"}));
}

}  // namespace
}  // namespace wrenchly::testing
