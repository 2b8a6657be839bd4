#pragma once
// Small components for testing the runtime: they record what happened to them.
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace enginetest {

// Every callback appends "<tag>.<callback>" to a shared journal.
class Recorder : public engine::Component {
  WRENCHLY_COMPONENT(Recorder)
 public:
  std::string tag;
  void Fields(engine::FieldList& f) override { f("tag", tag); }

  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { Journal().push_back(tag + "." + what); }
};

struct Corner {
  engine::Ref<engine::SceneObject> hub;
  float offset = 0;
  void Fields(engine::FieldList& f) {
    f("hub", hub);
    f("offset", offset);
  }
};

enum class Side { Left, Right };
WRENCHLY_ENUM_NAMES(Side, "Left", "Right")

// Holds references of every shape: to an object, to a component, in a list, in a nested record.
class Linker : public engine::Component {
  WRENCHLY_COMPONENT(Linker)
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> recorder;
  std::vector<engine::Ref<engine::SceneObject>> list;
  std::vector<Corner> corners;
  int count = 0;
  std::string label;
  Side side = Side::Left;
  int notDeclared = 0;  // runtime state: not copied by a clone

  void Fields(engine::FieldList& f) override {
    f("target", target);
    f("recorder", recorder);
    f("list", list);
    f("corners", corners);
    f("count", count);
    f("label", label);
    f("side", side);
  }
};

// Remembers what its field held when its creation step ran.
class TagCheck : public engine::Component {
  WRENCHLY_COMPONENT(TagCheck)
 public:
  std::string tag;
  std::string seenAtAwake;
  void Fields(engine::FieldList& f) override { f("tag", tag); }
  void Awake() override { seenAtAwake = tag; }
};

class Thrower : public engine::Component {
  WRENCHLY_COMPONENT(Thrower)
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

class Counter : public engine::Component {
  WRENCHLY_COMPONENT(Counter)
 public:
  int updates = 0, timedCalls = 0;
  void Update() override { ++updates; }
  void Ping() { ++timedCalls; }
};

}  // namespace enginetest
