#include "core/content_file.h"

#include "engine/core/log.h"
#include "engine/platform/resources.h"

namespace wrenchly {

std::optional<engine::Json> LoadContentJson(const std::string& relativePath) {
  std::optional<std::string> text = engine::Resources::LoadText(relativePath);
  if (!text) {
    engine::Log::Errorf("Content file {} is missing", relativePath);
    return std::nullopt;
  }
  try {
    return engine::Json::parse(*text);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Content file {} is not valid JSON: {}", relativePath, e.what());
    return std::nullopt;
  }
}

}  // namespace wrenchly
