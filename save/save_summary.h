#pragma once
// A save file told in plain text, for a person looking into a player's file without starting the
// game: the money, the orders board, the parking places, the stored parts and the auctions, and
// whether the game would load it or set it aside.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "save/save_file_format.h"

namespace wrenchly {

// Everything the file holds that the game shows or runs on, one item a line, a blank line
// between the sections.
std::string SaveSummary(const SaveData& data);

// Why the game would set the save aside for its cars: the first car model it names that is not
// among `carModels`. Empty when every car is known.
std::string UnknownCarModel(const SaveData& data, std::span<const std::string> carModels);

// The CarName of every car model in the content folder (cars/models/*.json).
std::vector<std::string> ContentCarModelNames();

struct SaveFileCheck {
  std::string summary;  // empty when the file cannot be read at all
  std::string refusal;  // why the game would not load the file; empty when it would
  std::vector<std::string> warnings;
};
// Reads and decodes `file` as the game's start does and checks its cars against `carModels`.
SaveFileCheck CheckSaveFile(const std::filesystem::path& file, std::span<const std::string> carModels);

}  // namespace wrenchly
