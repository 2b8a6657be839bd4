#include "engine/scene/component.h"

#include <map>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// A function-local static exists by the first call, so types can register during static
// initialisation in any order.
std::map<std::string, const ComponentType*, std::less<>>& TypesByName() {
  static std::map<std::string, const ComponentType*, std::less<>> types;
  return types;
}
}  // namespace

const ComponentType* ComponentType::Find(std::string_view name) {
  auto& types = TypesByName();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second;
}

// Keeps a pointer, so the type must outlive the table; a second type of the same name replaces the
// first.
void ComponentType::Register(const ComponentType& type) { TypesByName()[std::string(type.name)] = &type; }

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  world().CountStructureChange();
  // On a hidden object or before Awake, only the flag and the structure count change.
  if (!object_->activeInHierarchy() || !awoken_) return;
  if (on)
    world().ActivateComponent(*this);
  else
    world().DisableComponent(*this, false);
}

bool Component::isActiveAndEnabled() const { return enabled_ && awoken_ && object_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine, std::string label) {
  if (!object_->activeInHierarchy()) {
    // A hidden object cannot run routines; starting one there is a mistake worth seeing.
    Log::Errorf("Routine '{}' couldn't be started because the object '{}' is inactive", label, object_->name());
    return {};
  }
  if (label.empty()) label = std::string(TypeName()) + " on '" + object_->name() + "'";
  return world().routines().Start(GetHandle(), std::move(routine), std::move(label));
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopAll(GetHandle()); }

void Component::InvokeImpl(std::string key, std::function<void()> fn, float seconds) {
  world().AddTimedCall(GetHandle(), std::move(key), std::move(fn), seconds);
}
bool Component::IsInvokingImpl(const std::string& key) const { return world().HasTimedCall(GetHandle(), &key); }
void Component::CancelInvokeImpl(const std::string& key) { world().CancelTimedCalls(GetHandle(), &key); }
// With no key, the calls are chosen by owner alone.
void Component::CancelInvoke() { world().CancelTimedCalls(GetHandle(), nullptr); }

}  // namespace engine
