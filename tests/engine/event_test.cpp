/*
 * Checks how an event keeps its handler list correct while handlers come and go. Handlers are
 * added either as an object with a member function, removed by the same pair, or as a lambda,
 * removed by the token that Add returned. Raise calls the remaining ones with its arguments, and
 * must cope with removal during the call and with owners destroyed in the meantime.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;

namespace {

struct Listener {
  // On stores the value as it is and Other stores it negated, so the sign tells which of the two
  // was called.
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
  void Other(int v) { got.push_back(-v); }
};

TEST(Event, RemovingOneHandlerLeavesTheOthers) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::On);
  // A lambda has no object and method pair to be found by, so its token must be kept to remove it.
  EventToken lambda = e.Add([&](int v) { b.got.push_back(v * 10); });
  EXPECT_TRUE(e.Remove(&a, &Listener::On));
  EXPECT_FALSE(e.Remove(&a, &Listener::On)) << "that pair is gone";
  e.Raise(2);
  EXPECT_EQ(a.got, (std::vector<int>{-2}));
  // b hears the value through On first and the lambda second, so raising 2 gives 2 and then 2 * 10
  // = 20.
  EXPECT_EQ(b.got, (std::vector<int>{2, 20}));
  EXPECT_TRUE(e.Remove(lambda));
  EXPECT_TRUE(e.Remove(&a, &Listener::Other));
  EXPECT_TRUE(e.Remove(&b, &Listener::On));
  EXPECT_FALSE(e.HasListeners());
}

TEST(Event, HandlersMayUnsubscribeWhileRaisedAndRemovedOnesAreSkipped) {
  Event<> e;
  int first = 0, second = 0;
  EventToken t2;
  // Declared before the first handler, which captures it by reference and so sees the token
  // assigned after that handler was added.
  e.Add([&] {
    ++first;
    e.Remove(t2);  // removes the next handler before its turn
  });
  t2 = e.Add([&] { ++second; });
  e.Raise();
  // The second raise removes the same token again, which must do no harm.
  e.Raise();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 0);
}

TEST(Event, SubscribingThePairTwiceNeedsTwoRemoves) {
  Event<int> e;
  Listener a;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Raise(1);
  EXPECT_EQ(a.got.size(), 2u);
  // One Remove takes away one of the two entries, so the next raise adds a single value: 2 + 1 =
  // 3.
  e.Remove(&a, &Listener::On);
  e.Raise(1);
  EXPECT_EQ(a.got.size(), 3u);
}

class EventOwner : public wrenchly::testing::WorldTest {};

TEST_F(EventOwner, AHandlerWhoseComponentWasDestroyedIsSkipped) {
  Event<> e;
  auto& counter = Make("C").AddComponent<enginetest::Counter>();
  e.Add(&counter, &enginetest::Counter::Ping);
  e.Raise();
  EXPECT_EQ(counter.timedCalls, 1);
  world.Destroy(counter.gameObject());
  // The component is gone only after the frame ends, so the step is needed before raising again.
  Step();
  e.Raise();  // would touch freed memory if the owner were not checked
  SUCCEED();
}

}  // namespace
