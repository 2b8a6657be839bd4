// What the runtime costs: cloning a car-sized subtree, resolving references, raising events,
// stepping a frame. Figures only; nothing here asserts.
#include <benchmark/benchmark.h>

#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Carries a single object reference, a list of them and a component reference beside plain values.
// Fields has to name each member that should be visited through the field list.
class Part : public Component {
  WRENCHLY_COMPONENT(Part)
 public:
  Ref<SceneObject> anchor;
  std::vector<Ref<SceneObject>> dependsOn;
  Ref<Component> sibling;
  float price = 100;
  std::string name;
  void Fields(FieldList& f) override {
    f("anchor", anchor);
    f("dependsOn", dependsOn);
    f("sibling", sibling);
    f("price", price);
    f("name", name);
  }
};

// Update does a single addition, so the frame benchmark mostly measures the cost of reaching the
// components.
class Ticker : public Component {
  WRENCHLY_COMPONENT(Ticker)
 public:
  float t = 0;
  void Update() override { t += world().time().deltaTime; }
};

// 200 objects with three components each, every one pointing at others in the tree.
SceneObject& BuildCar(World& w) {
  World::Construction c(w);
  SceneObject& root = w.CreateObject("Car");
  std::vector<SceneObject*> objects{&root};
  // Each object hangs under number i / 4, which already exists: 1 to 3 under the root, 4 to 7
  // under object 1, and 199 under 49, four levels below the root.
  for (int i = 1; i < 200; ++i) objects.push_back(&w.CreateObject("P" + std::to_string(i), objects[static_cast<size_t>(i / 4)]));
  for (size_t i = 0; i < objects.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      auto& p = objects[i]->AddComponent<Part>();
      p.anchor = objects[(i * 7 + static_cast<size_t>(k)) % objects.size()];
      p.dependsOn = {objects[(i + 1) % objects.size()], objects[(i + 13) % objects.size()]};
      p.name = "part";
    }
  }
  // A second pass, because the object three places on has no Part until the first loop has
  // finished.
  for (size_t i = 0; i < objects.size(); ++i)
    for (Part* p : objects[i]->GetComponents<Part>()) p->sibling = objects[(i + 3) % objects.size()]->GetComponent<Part>();
  return root;
}

// Each copy is destroyed with the clock paused, so the world doesn't grow from one iteration to
// the next and only the cloning is timed.
void BM_Clone200Objects600Components(benchmark::State& state) {
  World w;
  SceneObject& car = BuildCar(w);
  for (auto _ : state) {
    SceneObject& copy = w.Clone(car);
    benchmark::DoNotOptimize(&copy);
    state.PauseTiming();
    w.DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Clone200Objects600Components)->Unit(benchmark::kMicrosecond);

// The target stays alive throughout, so this times only references that resolve.
void BM_ResolveRef(benchmark::State& state) {
  World w;
  SceneObject& car = BuildCar(w);
  Ref<Part> ref(car.GetComponent<Part>());
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
}
BENCHMARK(BM_ResolveRef);

struct Handler {
  int hits = 0;
  void On(int v) { hits += v; }
};

void BM_RaiseEventTenHandlers(benchmark::State& state) {
  Event<int> e;
  Handler handlers[10];
  for (auto& h : handlers) e.Add(&h, &Handler::On);
  for (auto _ : state) e.Raise(1);
  benchmark::DoNotOptimize(handlers[0].hits);
}
BENCHMARK(BM_RaiseEventTenHandlers);

void BM_Frame2000Components(benchmark::State& state) {
  World w;
  for (int i = 0; i < 2000; ++i) w.CreateObject("T" + std::to_string(i)).AddComponent<Ticker>();
  // One untimed step first, so that the work of starting 2000 components stays out of the figure.
  w.Step(1.0f / 60);
  for (auto _ : state) w.Step(1.0f / 60);
}
BENCHMARK(BM_Frame2000Components)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
