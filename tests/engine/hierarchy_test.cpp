// Scene objects: hierarchy order of queries, sibling moves, activity, parenting and paths.
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;
using enginetest::Counter;

namespace {

// Builds a small tree with one hidden leaf, enough to tell depth-first order from level order:
// depth first gives A, A1, B, level by level would give A, B, A1.
class Hierarchy : public wrenchly::testing::WorldTest {
 protected:
  // Root
  //   A (Counter)
  //     A1 (Counter, hidden)
  //   B (Counter)
  Hierarchy() {
    root = &Make("Root");
    a = &Make("A", root);
    a1 = &Make("A1", a);
    b = &Make("B", root);
    for (SceneObject* o : {a, a1, b}) o->AddComponent<Counter>();
    // Hides only the leaf's own flag; its parents stay active, so leaving it out of a query is due
    // to that flag alone.
    a1->SetActive(false);
  }
  static std::vector<std::string> Names(const std::vector<Counter*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
  }
  SceneObject *root, *a, *a1, *b;
};

TEST_F(Hierarchy, QueriesWalkDepthFirstSelfFirstAndSkipHiddenUnlessAsked) {
  EXPECT_EQ(Names(root->GetComponentsInChildren<Counter>(true)), (std::vector<std::string>{"A", "A1", "B"}));
  EXPECT_EQ(Names(root->GetComponentsInChildren<Counter>(false)), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a->GetComponentInChildren<Counter>()->name(), "A");
  EXPECT_EQ(a1->GetComponentInChildren<Counter>(), nullptr) << "a hidden object finds nothing unless asked";
  // The upward search starts at the object itself and, unlike the downward one, finds the
  // component although the object is hidden.
  EXPECT_EQ(a1->GetComponentInParent<Counter>()->name(), "A1");
  EXPECT_EQ(world.FindFirst<Counter>()->name(), "A");
  EXPECT_EQ(world.FindAllOf<Counter>(true).size(), 3u);
}

// Component queries find by class: the class itself, a base class, an interface beside the
// component tree, and a class derived without its own registration, which shares its base's
// type; what one query learnt about a type must not mislead the next.
class Gauge : public engine::Component {
  WRENCHLY_COMPONENT(Gauge)
};
class FuelGauge : public Gauge {
  WRENCHLY_COMPONENT(FuelGauge)
};
class SpareGauge : public Gauge {};
struct Dial {
  virtual ~Dial() = default;
  int hand = 7;
};
class ClockGauge : public Gauge, public Dial {
  WRENCHLY_COMPONENT(ClockGauge)
};

TEST_F(Hierarchy, ComponentQueriesFindByClassWhicheverClassComesFirst) {
  SceneObject& spare = Make("Spare");
  spare.AddComponent<SpareGauge>();
  SceneObject& plain = Make("Plain");
  plain.AddComponent<Gauge>();
  SceneObject& fuel = Make("Fuel");
  fuel.AddComponent<FuelGauge>();
  SceneObject& clock = Make("Clock");
  clock.AddComponent<ClockGauge>();
  struct Expected {
    SceneObject* object;
    bool gauge, fuelGauge, spareGauge, dial;
  };
  const Expected table[] = {
      {&spare, true, false, true, false},
      {&plain, true, false, false, false},
      {&fuel, true, true, false, false},
      {&clock, true, false, false, true},
  };
  // Forwards, then backwards: each type is met first by a different object.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 4; ++i) {
      const Expected& e = table[pass == 0 ? i : 3 - i];
      const std::string& name = e.object->name();
      EXPECT_EQ(e.object->GetComponent<Gauge>() != nullptr, e.gauge) << name;
      EXPECT_EQ(e.object->GetComponent<FuelGauge>() != nullptr, e.fuelGauge) << name;
      EXPECT_EQ(e.object->GetComponent<SpareGauge>() != nullptr, e.spareGauge) << name;
      Dial* dial = e.object->GetComponent<Dial>();
      EXPECT_EQ(dial != nullptr, e.dial) << name;
      if (dial) {
        EXPECT_EQ(dial->hand, 7) << "the interface found where it lies in the object";
      }
    }
  }
  EXPECT_EQ(world.FindAllOf<Gauge>().size(), 4u);
}

TEST_F(Hierarchy, SiblingIndexMovesChangeTheOrder) {
  // Moving B to the front pushes A to index 1, and A1 travels with its parent.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(Names(root->GetComponentsInChildren<Counter>(true)), (std::vector<std::string>{"B", "A", "A1"}));
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  b->transform().SetAsLastSibling();
  EXPECT_EQ(&root->transform().GetChild(1), &b->transform());
  // Root has two children, so the last valid index is 1 and 99 ends up there.
  b->transform().SetSiblingIndex(99);  // clamped to the end
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // Reading a child does not clamp as moving does: index 2 of two children throws.
  EXPECT_THROW(root->transform().GetChild(2), ArgumentOutOfRange);
}

TEST_F(Hierarchy, ActiveInHierarchyNeedsEveryParent) {
  a1->SetActive(true);
  EXPECT_TRUE(a1->activeInHierarchy());
  // Hiding the root leaves the flags below it unchanged; only the combined state of A1 turns
  // false.
  root->SetActive(false);
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_FALSE(a1->activeInHierarchy());
  a1->transform().SetParent(nullptr);
  EXPECT_TRUE(a1->activeInHierarchy()) << "moved out from under the hidden root";
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldPoseByDefault) {
  a->transform().SetPosition({5, 0, 0});
  b->transform().SetPosition({0, 1, 0});
  b->transform().SetEulerAngles({0, 90, 0});
  a1->transform().SetPosition({1, 1, 1});
  // Keeping the world pose rewrites the local one: from B at (0, 1, 0), turned 90 degrees, the
  // point (1, 1, 1) becomes local (-1, 0, 1).
  a1->transform().SetParent(&b->transform());
  EXPECT_TRUE(Vector3::Near(a1->transform().position(), {1, 1, 1}));
  // With false that local pose is carried over as it is, so under A at (5, 0, 0) the object lands
  // at world (4, 0, 1).
  a1->transform().SetParent(&a->transform(), false);
  EXPECT_FALSE(Vector3::Near(a1->transform().position(), {1, 1, 1})) << "local pose kept instead";
  // A1 is still a descendant of Root, so this would close a loop in the tree and must be refused.
  EXPECT_THROW(root->transform().SetParent(&a1->transform()), ArgumentOutOfRange);
}

TEST_F(Hierarchy, PathsAndFind) {
  EXPECT_EQ(a1->Path(), "Root/A/A1");
  // A path may start at an object below the root, and the second argument lets the search see
  // hidden objects.
  EXPECT_EQ(world.Find("A/A1", true), a1);
  EXPECT_EQ(world.Find("A/A1"), nullptr) << "hidden";
  EXPECT_EQ(world.Find("Root/B"), b);
  EXPECT_EQ(world.Find("X/B"), nullptr);
  EXPECT_EQ(root->transform().Find("A/A1"), &a1->transform());
  // Layers run from 0 to 31, so 32 is the first value refused.
  EXPECT_THROW(a->SetLayer(32), ArgumentOutOfRange);
}

}  // namespace
