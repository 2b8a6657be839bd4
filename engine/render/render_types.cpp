/*
 * Asks for each drawing component's type, because the first request is what registers its name;
 * calling this again adds nothing new.
 */
#include "engine/render/render_types.h"

#include "engine/render/ambient_light.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void RegisterRenderTypes() {
  (void)ComponentType::Of<MeshFilter>();
  (void)ComponentType::Of<MeshRenderer>();
  (void)ComponentType::Of<Camera>();
  (void)ComponentType::Of<Light>();
  (void)ComponentType::Of<AmbientLight>();
}

}  // namespace engine
