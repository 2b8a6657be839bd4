#pragma once
namespace engine {
// Makes the drawing components (mesh filter and renderer, camera, light) known by name to
// content files.
void RegisterRenderTypes();
}  // namespace engine
