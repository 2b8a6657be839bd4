#include "engine/scene/tree_loader.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// One field of a component, read in place (the same errors as ReadFields gives for it).
void ReadField(const FieldList& list, const std::string& name, const Json& value, const FieldReadContext& ctx) {
  const FieldInfo* f = list.Find(name);
  if (!f) throw FieldError("no field named \"" + name + "\"");
  try {
    f->ops->fromJson(f->address, value, ctx);
  } catch (const FieldError& e) {
    throw FieldError(name + ": " + e.what());
  }
}

// A field block waiting for the second pass. The pointer leads into the caller's JSON, which must
// outlive the list; the component is kept by handle and resolved again before use.
struct PendingFields {
  Handle component;
  const Json* fields;
  std::string where;
};

class TreeBuilder {
 public:
  TreeBuilder(World& world, const std::string& source) : world_(world), source_(source) {}

  SceneObject* Build(const Json& d, SceneObject* parent) {
    if (!d.is_object()) {
      Fail(parent ? parent->Path() : "(root)", "an object description must be a JSON object");
      return nullptr;
    }
    std::string name = "GameObject";
    if (auto given = d.find("name"); given != d.end()) {
      if (given->is_string()) name = given->get<std::string>();
      else Fail(parent ? parent->Path() : "(root)", "an object's name must be a string; this one is called \"GameObject\"");
    }
    SceneObject& o = world_.CreateObject(name, parent);
    std::string where = o.Path();
    try {
      FieldReadContext none;
      if (d.contains("position")) FieldTraits<Vector3>::FromJson(pos_, d["position"], none), o.transform().SetLocalPosition(pos_);
      if (d.contains("rotation")) FieldTraits<Quaternion>::FromJson(rot_, d["rotation"], none), o.transform().SetLocalRotation(rot_);
      if (d.contains("scale")) FieldTraits<Vector3>::FromJson(pos_, d["scale"], none), o.transform().SetLocalScale(pos_);
      if (d.contains("layer")) o.SetLayer(d["layer"].get<int>());
      if (d.contains("tag")) o.SetTag(d["tag"].get<std::string>());
      if (d.contains("active")) o.SetActive(d["active"].get<bool>());
    } catch (const std::exception& e) {
      Fail(where, e.what());
    }
    if (d.contains("components")) {
      for (const Json& c : d["components"]) AddComponent(o, c, where);
    }
    if (d.contains("children")) {
      for (const Json& child : d["children"]) Build(child, &o);
    }
    return &o;
  }

  void ReadAllFields(SceneObject* root) {
    FieldReadContext ctx;
    ctx.resolveObject = [&](std::string_view path) -> SceneObject* {
      if (path == ".") return root;
      if (!path.empty() && path[0] == '/') return world_.Find(path.substr(1), true);
      Transform* t = root->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    };
    for (const PendingFields& p : pending_) {
      auto* c = static_cast<Component*>(Object::Resolve(p.component));
      if (!c) continue;
      FieldList list;
      c->Fields(list);
      // One bad field must not cost the others: read them one at a time.
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        try {
          ReadField(list, it.key(), it.value(), ctx);
        } catch (const std::exception& e) {
          Fail(p.where, e.what());
        }
      }
    }
  }

  int errors() const { return errors_; }

 private:
  void AddComponent(SceneObject& o, const Json& c, const std::string& where) {
    // A type that is no string (a damaged file) names no type, and is reported as unknown.
    const auto named = c.is_object() ? c.find("type") : c.end();
    std::string type = c.is_object() && named != c.end() && named->is_string() ? named->get<std::string>() : std::string();
    const ComponentType* t = ComponentType::Find(type);
    if (!t || !t->create) {
      Fail(where, "unknown component type \"" + type + "\"");
      return;
    }
    std::unique_ptr<Component> made = t->create();
    // Set before the component is attached, so the object receives it already in its described
    // state.
    if (c.contains("enabled") && c["enabled"].is_boolean()) made->SetEnabled(c["enabled"].get<bool>());
    Component& added = o.AddComponent(std::move(made));
    if (c.contains("fields")) {
      if (c["fields"].is_object())
        pending_.push_back({added.GetHandle(), &c["fields"], where + " " + type});
      else
        Fail(where + " " + type, "\"fields\" must be an object");
    }
  }

  void Fail(const std::string& where, const std::string& what) {
    ++errors_;
    Log::Errorf("Content {}: {}: {}", source_, where, what);
  }

  World& world_;
  const std::string& source_;
  std::vector<PendingFields> pending_;
  int errors_ = 0;
  Vector3 pos_;
  Quaternion rot_;
};

}  // namespace

TreeLoadResult LoadTree(World& world, const Json& description, SceneObject* parent, const std::string& source) {
  // Must span both passes: its destructor runs after the result is formed and lets the waiting
  // Awake calls go, unless an outer construction is still open.
  World::Construction construction(world);
  TreeBuilder builder(world, source);
  SceneObject* root = builder.Build(description, parent);
  if (root) builder.ReadAllFields(root);
  return {root, builder.errors()};
}

}  // namespace engine
