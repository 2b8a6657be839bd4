#pragma once
// The save controller. Writing and reading the save file live here; for now a save is a log
// line and a count, so the deferred-save rule can be watched.
#include <filesystem>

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

  // --- the start of a run (game_start.cpp) ---
  // Wipes everything when configured, then loads the save or starts a new game.
  void Start() override;
  // The saved game when there is a save file, else a new game.
  void Load();
  // A new game: the tutorial flag, the start money, fresh orders.
  void LoadDefault();
  // Deletes the preferences and the save file.
  void ClearData();
  static std::filesystem::path SaveFilePath();
  void SetClearOnStart(bool on) { _clearOnStart = on; }
  void SetWithoutTutor(bool on) { _withoutTutor = on; }

 private:
  // Restores the game from the save file; false when the file cannot be read.
  bool ReadSaveFile();

  bool _clearOnStart = false;
  bool _withoutTutor = false;
  int _saveCount = 0;
};

}  // namespace wrenchly
