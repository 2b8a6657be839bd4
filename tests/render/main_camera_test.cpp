// The main camera follows the scene as it changes: cameras made, tagged, switched off, hidden,
// drawing into a picture or destroyed, and a new world at once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace {

using engine::Camera;

// The checks build on each other: the state left by one change is the start of the next, and
// asking again after each change would show up an answer kept from before.
TEST(MainCamera, FollowsTheSceneAsItChanges) {
  auto world = std::make_unique<engine::World>();
  EXPECT_EQ(Camera::Main(*world), nullptr) << "no camera yet";
  engine::SceneObject& plainObject = world->CreateObject("Plain");
  Camera& plain = plainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &plain) << "the only camera, untagged";
  engine::SceneObject& mainObject = world->CreateObject("Main");
  mainObject.SetTag("MainCamera");
  Camera& tagged = mainObject.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &tagged) << "the tagged one first";
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(*world), &plain) << "a switched-off camera draws nothing";
  tagged.SetEnabled(true);
  plain.targetTexture = "preview";
  mainObject.SetActive(false);
  EXPECT_EQ(Camera::Main(*world), nullptr) << "one hidden, the other drawing a picture";
  // With its picture cleared, plain could be chosen again, so the null below comes from its
  // destruction while the tagged camera is still hidden.
  plain.targetTexture.clear();
  world->DestroyImmediate(plainObject);
  EXPECT_EQ(Camera::Main(*world), nullptr) << "a destroyed camera is gone";
  mainObject.SetActive(true);
  EXPECT_EQ(Camera::Main(*world), &tagged);

  // The new world is built before the assignment destroys the old one, so both exist for a moment.
  // References to the old objects and cameras must not be used after this.
  world = std::make_unique<engine::World>();
  EXPECT_EQ(Camera::Main(*world), nullptr) << "a new world has no camera of the old one";
  Camera& fresh = world->CreateObject("Fresh").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*world), &fresh);
}

}  // namespace
