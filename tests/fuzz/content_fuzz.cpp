// libFuzzer target over content files: any JSON builds a scene or is refused with log lines,
// and the scene then runs a frame and is taken down, never a crash, a hang or a leak.
#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_types.h"
#include "engine/scene/tree_loader.h"
#include "engine/scene/world.h"
#include "engine/ui/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)registered;
  const engine::Json description = engine::Json::parse(data, data + size, nullptr, false);
  if (description.is_discarded()) return 0;
  {
    engine::World world;
    engine::LoadTree(world, description, nullptr, "fuzz.json");
    world.Step(1.0f / 60.0f);
  }
  engine::Log::ClearHistory();  // the log keeps every line; a long run must not grow with it
  return 0;
}
