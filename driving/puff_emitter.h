#pragma once
// A simple particle effect made of scene objects: soft balls that leave the emitter, drift,
// grow and fade (exhaust, tyre smoke, steam), or flat drops that stay where they fall (oil).
#include <vector>

#include "engine/scene/scene.h"

namespace engine {
class MeshRenderer;
}

namespace wrenchly {

class PuffEmitter : public engine::Component {
  WRENCHLY_COMPONENT(PuffEmitter)
 public:
  engine::Color color{0.6f, 0.6f, 0.62f, 0.45f};
  float rate = 8;        // puffs a second while playing
  float lifetime = 1.2f; // seconds
  float startSize = 0.12f, endSize = 0.5f;
  engine::Vector3 drift{0, 0.6f, 0};  // world metres a second
  // Drops fall to the ground and stay (until the emitter goes) instead of fading.
  bool drops = false;
  int maxPuffs = 24;

  void Fields(engine::FieldList& f) override;
  void Update() override;
  void OnDestroy() override;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  // Stops emitting and takes the emitter's object away `seconds` later.
  void StopAndDestroyAfter(float seconds) {
    playing_ = false;
    dieIn_ = seconds;
  }
  bool isPlaying() const { return playing_; }
  // Puffs (or drops) in the scene now.
  size_t Count() const { return puffs_.size(); }
  // Removes every puff and drop at once.
  void Clear();

 private:
  struct Puff {
    engine::Ref<engine::SceneObject> object;
    float age = 0;
    engine::Vector3 velocity;
  };
  void Emit();
  std::vector<Puff> puffs_;
  float owed_ = 0;
  bool playing_ = false;
  float dieIn_ = -1;
};

}  // namespace wrenchly
