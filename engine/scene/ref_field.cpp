/*
 * Names a reference's target for dumps: an object by path, a component as path#type, anything else
 * as empty text.
 */
#include "engine/scene/ref_field.h"

namespace engine {

std::string RefTargetPath(const Object* target) {
  if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->Path();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().Path() + "#" + std::string(c->TypeName());
  return {};
}

}  // namespace engine
