/*
 * Keeps pictures by name in one process-wide map, with each operation holding the same mutex.
 */
#include "engine/render/memory_pictures.h"

#include <map>

namespace engine {
namespace {

// Callers hold Lock() while they use the returned map.
std::map<std::string, MemoryPicture, std::less<>>& Store() {
  static std::map<std::string, MemoryPicture, std::less<>> store;
  return store;
}

}  // namespace

// The mutex is not recursive: calling Put, Remove, Find or Has while holding it would deadlock.
std::mutex& MemoryPictures::Lock() {
  static std::mutex lock;
  return lock;
}

void MemoryPictures::Put(const std::string& name, MemoryPicture picture) {
  std::lock_guard guard(Lock());
  Store()[name] = std::move(picture);
}

void MemoryPictures::Remove(std::string_view name) {
  std::lock_guard guard(Lock());
  if (auto it = Store().find(name); it != Store().end()) Store().erase(it);
}

// Returns a copy made under the lock, so a later Put or Remove cannot change the caller's pixels.
MemoryPicture MemoryPictures::Find(std::string_view name) {
  std::lock_guard guard(Lock());
  auto it = Store().find(name);
  return it == Store().end() ? MemoryPicture{} : it->second;
}

bool MemoryPictures::Has(std::string_view name) {
  std::lock_guard guard(Lock());
  return Store().find(name) != Store().end();
}

}  // namespace engine
