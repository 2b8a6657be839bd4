// Building scene objects from content descriptions, and what a mistake in content does.
#include "engine/scene/tree_loader.h"
#include "tests/engine/test_components.h"
#include "tests/support/game_fixture.h"

using namespace engine;
using enginetest::Linker;

namespace {

// Adds nothing to WorldTest, whose world and log the tests use directly.
class ContentTest : public wrenchly::testing::WorldTest {};

TEST_F(ContentTest, ATreeWithFieldsAndReferencesByPath) {
  (void)ComponentType::Of<Linker>();
  (void)ComponentType::Of<enginetest::TagCheck>();
  // Reference paths start at the object that holds the component: "." is Car itself and "Body/Hub"
  // goes down from it. They name children described later in the same tree, so they can be
  // resolved only once those objects exist.
  Json d = Json::parse(R"({
    "name": "Car", "position": [0, 1, 0], "rotation": [0, 90, 0],
    "components": [{"type": "Linker", "fields": {
      "target": "Body/Hub", "list": [".", "Body"], "count": 3, "label": "sedan", "side": "Right",
      "corners": [{"hub": "Body/Hub", "offset": 0.25}]}}],
    "children": [{"name": "Body", "layer": 10, "children": [
      {"name": "Hub", "active": false, "components": [{"type": "TagCheck", "fields": {"tag": "hub"}}]}]}]
  })");
  TreeLoadResult r = LoadTree(world, d, nullptr, "test");
  ASSERT_NE(r.root, nullptr);
  EXPECT_EQ(r.errors, 0);
  auto* l = r.root->GetComponent<Linker>();
  SceneObject* hub = &r.root->transform().Find("Body/Hub")->gameObject();
  EXPECT_EQ(l->target.Get(), hub);
  EXPECT_EQ(l->list[0].Get(), r.root);
  EXPECT_EQ(l->corners[0].hub.Get(), hub);
  EXPECT_EQ(l->corners[0].offset, 0.25f);
  EXPECT_EQ(l->side, enginetest::Side::Right);
  EXPECT_EQ(hub->transform().parent()->gameObject().layer(), 10);
  EXPECT_FALSE(hub->activeSelf());
  // A yaw of 90 degrees turns the forward axis from +z to +x, which shows that the rotation is
  // read in degrees.
  EXPECT_TRUE(Vector3::Near(r.root->transform().forward(), {1, 0, 0}));
  // Hub was loaded inactive, so its Awake waits for this call and then records the tag it finds.
  hub->SetActive(true);
  EXPECT_EQ(hub->GetComponent<enginetest::TagCheck>()->seenAtAwake, "hub") << "fields are set before creation";
}

TEST_F(ContentTest, MistakesAreLoggedAndTheRestIsBuilt) {
  (void)ComponentType::Of<Linker>();
  Json d = Json::parse(R"({
    "name": "Car",
    "components": [{"type": "NoSuchThing"}, {"type": {"not": "a name"}}, {"type": "Linker", "fields": {
      "target": "Missing", "count": "three", "label": "kept", "nope": 1}}],
    "children": [{"name": "Body", "layer": 99}, {"name": ["not", "a name"]}]
  })");
  TreeLoadResult r = LoadTree(world, d, nullptr, "cars/broken.json");
  ASSERT_NE(r.root, nullptr);
  EXPECT_EQ(r.errors, 7) << "a type that is no name is an unknown type";
  auto* l = r.root->GetComponent<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->label, "kept") << "one bad field does not cost the good ones";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Content cars/broken.json: Car: unknown component type \"NoSuchThing\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "target: no object at \"Missing\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "count: expected an integer"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no field named \"nope\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Car/Body"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Car: an object's name must be a string"));
  EXPECT_NE(r.root->transform().Find("GameObject"), nullptr) << "built under the name every unnamed object has";
}

TEST_F(ContentTest, FieldsDumpAsJson) {
  SceneObject& o = Make("O");
  auto& l = o.AddComponent<Linker>();
  l.target = &o;
  l.side = enginetest::Side::Right;
  FieldList f;
  // Fields describes the component's members into the list, and the dump is then made from that
  // list alone.
  l.Fields(f);
  Json j = FieldsToJson(f);
  EXPECT_EQ(j["target"], "O");
  EXPECT_EQ(j["side"], "Right");
  // This reference was not set, and it appears as JSON null; the enum above is written by name
  // rather than number.
  EXPECT_EQ(j["recorder"], nullptr);
}

}  // namespace
