#pragma once
// The save controller: writes the whole game to the save file when the deferred save fires, and
// at the start of a run restores it (money, stored parts, orders, parking places, auctions) or
// sets up a new game.
#include <filesystem>
#include <vector>

#include "core/run_services.h"
#include "engine/scene/scene.h"
#include "save/save_file_format.h"

namespace wrenchly {

class Auction;
class CarPart;
class Order;
class ParkingPlace;

class SaveDataContainer : public engine::Component, public GameSaver {
  WRENCHLY_COMPONENT(SaveDataContainer)
 public:
  // The first slot's file; the others are named by SlotFileName.
  static constexpr const char* SavePath = "/Wrenchly.dat";
  static SaveDataContainer* Instance(const engine::World& world);

  void Fields(engine::FieldList& f) override {
    f("_clearOnStart", _clearOnStart);
    f("_withoutTutor", _withoutTutor);
  }

  // Writes the file; false when nothing was written (a manager missing, or the write failed:
  // the file on disk is then the previous one, whole).
  bool Save() override;
  int SaveCount() const { return _saveCount; }  // files written this run
  bool SetAsideForNewGame() override;

  // --- building the records (save_data_container.cpp) ---
  SaveData BuildSaveData() const;
  static nrbf::List<CartPartSaveData> SaveInventory(const std::vector<CarPart*>& parts);
  static nrbf::List<OrderSaveData> SaveOrders(const std::vector<Order*>& orders);
  static nrbf::List<ParkingSaveData> SaveParking(const std::vector<ParkingPlace*>& places);
  static nrbf::List<SaveAuc> SaveAuctions(const std::vector<Auction*>& auctions);

  // --- restoring them (save_load.cpp) ---
  void LoadInventory(const nrbf::List<CartPartSaveData>& records);
  void LoadOrders(const nrbf::List<OrderSaveData>& records);
  void LoadParking(const nrbf::List<ParkingSaveData>& records);
  void LoadAuctions(const nrbf::List<SaveAuc>& records);
  // The record and the shop part have the same fitting names and classification.
  static bool IsValidPart(const CartPartSaveData& record, const CarPart& shopPart);

  // --- the start of a run (game_start.cpp) ---
  // Wipes everything when configured, then loads the save or starts a new game.
  void Start() override;
  // The saved game when there is a save file, else a new game.
  void Load();
  // A new game: the tutorial flag, the start money, fresh orders.
  void LoadDefault();
  // A new game in the slot being played, written at once: the garage it held becomes the backup.
  void StartAfresh();
  // Deletes the preferences and the save file of the slot being played.
  void ClearData();
  // The file of the slot being played.
  static std::filesystem::path SaveFilePath();
  void SetClearOnStart(bool on) { _clearOnStart = on; }
  void SetWithoutTutor(bool on) { _withoutTutor = on; }

 private:
  // Restores the game from the save file, or from its backup when the file cannot be loaded;
  // false when neither can (a file that cannot be loaded is moved aside first).
  bool ReadSaveFile();
  // A reason when the saved game cannot be restored into this scene (a car model it names is
  // missing); checked before anything is restored, so a refused file changes nothing.
  std::string CheckAgainstScene(const SaveData& data) const;
  void Restore(const SaveData& data);
  void SaveAfresh();

  bool _clearOnStart = false;
  bool _withoutTutor = false;
  int _saveCount = 0;
};

// Makes the save controller known to the content, which places it on the managers' object.
void RegisterSaveComponents();

}  // namespace wrenchly
