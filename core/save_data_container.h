#pragma once
// The save controller. Writing and reading the save file live here; for now a save is a log
// line and a count, so the deferred-save rule can be watched.
#include "engine/scene/scene.h"

namespace wrenchly {

class SaveDataContainer : public engine::Component {
  WRENCHLY_COMPONENT(SaveDataContainer)
 public:
  static constexpr const char* SavePath = "/Wrenchly.dat";
  static SaveDataContainer* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override {
    f("_clearOnStart", _clearOnStart);
    f("_withoutTutor", _withoutTutor);
  }

  void Save();
  int SaveCount() const { return _saveCount; }

 private:
  bool _clearOnStart = false;
  bool _withoutTutor = false;
  int _saveCount = 0;
};

}  // namespace wrenchly
