#pragma once
// Text resources and other content files under content/. The folder is found, in order: the
// WRENCHLY_CONTENT environment variable, a "content" folder beside the executable, the content
// an install put beside it (<prefix>/share/games/wrenchly/content from <prefix>/bin), the source
// tree the game was built from.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  static const std::filesystem::path& ContentFolder();
  static void SetContentFolder(std::filesystem::path dir);
  // The content file at a relative path; null when it is missing, or when the path tries to
  // leave the content folder.
  static std::optional<std::filesystem::path> Locate(std::string_view relativePath);
  // A text resource by name without extension ("Localization/English" reads
  // content/Localization/English.txt), or by a name with its extension.
  static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
