/*
 * Reads JSON content files and builds scene trees from them, reporting failures in the log instead
 * of throwing.
 */
#include "core/content_file.h"

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/scene/tree_loader.h"

namespace wrenchly {

std::optional<engine::Json> LoadContentJson(const std::string& relativePath) {
  std::optional<std::string> text = engine::Resources::LoadText(relativePath);
  if (!text) {
    engine::Log::Errorf("Content file {} is missing", relativePath);
    return std::nullopt;
  }
  // The parser throws on malformed text; catching it here means callers have only the empty
  // optional to handle.
  try {
    return engine::Json::parse(*text);
  } catch (const std::exception& e) {
    engine::Log::Errorf("Content file {} is not valid JSON: {}", relativePath, e.what());
    return std::nullopt;
  }
}

void LoadScreenInto(engine::World& world, engine::SceneObject* panel, const char* file) {
  auto description = LoadContentJson(file);
  // No message is needed, as LoadContentJson has already logged the reason.
  if (!description) return;
  if (!panel) engine::Log::Errorf("The interface has no panel for {}; it is built on its own", file);
  engine::LoadTree(world, *description, panel, file);
}

}  // namespace wrenchly
