#include "car/car_model_builder.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "car/car_shapes.h"
#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace wrenchly {

using engine::FieldError;
using engine::Json;
using engine::Vector3;

namespace {

struct Corner {
  const char* location;  // the part's Location value
  const char* wheel;     // the corner's WheelLocation value
  const char* upper;     // for display names at the start of a sentence
  const char* lower;
  // Signs multiplied into coordinates: side is -1 on the left and 1 on the right, end is 1 at the
  // front and -1 at the rear.
  float side, end;
};
constexpr Corner kCorners[] = {
    {"FrontLeft", "FL", "Front left", "front left", -1, 1},
    {"FrontRight", "FR", "Front right", "front right", 1, 1},
    {"RearLeft", "RL", "Rear left", "rear left", -1, -1},
    {"RearRight", "RR", "Rear right", "rear right", 1, -1},
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not expanded again. The searched text must not be empty, as an empty match would be found
  // at every step.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

Json Vec(Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Vector3 Add(Vector3 a, Vector3 b) { return a + b; }

// One part as the builder plans it before writing the trees.
struct PlannedPart {
  std::string key;     // "Wheel_FrontLeft", "EngineBlock"
  std::string name;    // scene object name (the key)
  std::string family, kind;
  const Corner* corner = nullptr;
  // Borrowed from the assembly list, not owned.
  const Json* spec = nullptr;
  std::string holder;  // path of the holder in the car ("Suspension/Hub_FrontLeft")
  std::vector<std::string> dependsOn;  // keys
  PartLook look;
  // Filled in at the end of Plan, once the holder's own position is known; look.position is the
  // offset from the holder.
  Vector3 carPosition;  // position relative to the car (holders carry no rotation)
};

bool WantedBy(const std::string& when, const std::string& drive, const Json& options) {
  if (when.empty()) return true;
  // AWD passes both this test and the rear one, so such a car gets the parts of both axles.
  if (when == "frontDrive") return drive != "RWD";
  if (when == "rearDrive") return drive != "FWD";
  // An explicit option wins; without one, FWD and AWD cars have it and RWD cars do not.
  if (when == "bearingBridge") return options.value("bearingBridge", drive != "RWD");
  // Any other condition is the name of an option, and an option the model leaves out counts as
  // off.
  return options.value(when, false);
}

struct Planner {
  const Json& model;
  CarDimensions dims;
  std::string carName, drive;
  float multiplier = 1;
  std::vector<PlannedPart> parts;
  // Holds indexes rather than pointers, because parts grows and is then sorted. Plan rebuilds the
  // map after the sort.
  std::map<std::string, size_t> byKey;

  const PlannedPart* Find(const std::string& key) const {
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : &parts[it->second];
  }
  std::string PathOf(const std::string& key) const {
    const PlannedPart* p = Find(key);
    return p->holder + "/" + p->name;
  }
  // Holders are parts (placed before the parts they hold, `placed` by path) or anchors of the car.
  Vector3 HolderPosition(const std::string& holder, const std::map<std::string, Vector3>& placed) const {
    if (auto it = placed.find(holder); it != placed.end()) return it->second;
    if (holder == "Engine") return {};
    if (holder == "Body" || holder == "Suspension") return {};
    if (holder == "Body/SteeringWheelDummy") return SteeringWheelAnchor(dims);
    if (holder == "Suspension/BeamAxleDummy") return BeamAxleAnchor(dims);
    return {};
  }
};

// Where a part of this kind hangs in the car, following how the workshop places it.
std::string HolderOf(const std::string& family, const std::string& kind, const Corner* c) {
  std::string corner = c ? c->location : "";
  if (family == "BodyPart") return kind == "SteeringWheel" ? "Body/SteeringWheelDummy" : "Body";
  if (family == "EnginePart") return kind == "EngineBlock" ? "Engine" : "Engine/EngineBlock";
  if (kind == "BeamAxle") return "Suspension/BeamAxleDummy";
  if (kind == "Hub") return "Suspension";
  // These sit one level deeper than other corner parts. A front left wheel gets
  // "Suspension/Hub_FrontLeft/BrakeDisk_FrontLeft", which must match the names Plan builds from
  // key and location.
  if (kind == "Wheel" || kind == "Wider") return "Suspension/Hub_" + corner + "/BrakeDisk_" + corner;
  return "Suspension/Hub_" + corner;
}

Json PartFields(const Planner& plan, const PlannedPart& p) {
  const Json& spec = *p.spec;
  // Starts from the fields given in the assembly list; the assignments below replace entries of
  // the same name.
  Json f = spec.value("fields", Json::object());
  f["parttype"] = p.family;
  if (p.family == "BodyPart") f["bodyparttype"] = p.kind;
  if (p.family == "SuspensionPart") f["suspensionparttype"] = p.kind;
  if (p.family == "EnginePart") f["engineparttype"] = p.kind;
  if (p.corner) f["location"] = p.corner->location;
  std::string shown = spec.value("showedname", p.kind);
  // For the front left corner "{Corner} wheel" becomes "Front left wheel" and "Left {corner}"
  // style text gets the lower-case form.
  if (p.corner) shown = Replace(Replace(shown, "{Corner}", p.corner->upper), "{corner}", p.corner->lower);
  f["showedname"] = shown;
  // Without a description the finished display name is used. A description that is given is taken
  // as it stands, with no corner text filled in.
  f["Description"] = spec.value("description", shown);
  (p.family == "BodyPart" ? f["BodyType"] : p.family == "EnginePart" ? f["EngineType"] : f["SuspensionType"]) =
      plan.carName;
  f["unMountable"] = spec.value("unMountable", true);
  f["havingmass"] = spec.value("mass", 0) > 0;
  f["mass"] = spec.value("mass", 0);
  f["_partSprite"] = "parts/" + Replace(p.kind, " ", "") + ".png";
  // The cast drops the fraction: a price of 99 with a multiplier of 1.5 gives 148.
  if (p.family == "BodyPart") f["Price"] = static_cast<int>(spec.value("price", 0) * plan.multiplier);
  if (p.kind == "EngineBlock") f["DriveType"] = plan.drive;
  if (p.kind == "Wheel") f["WheelColliderOffset"] = p.corner->side * 0.06f;
  Json deps = Json::array();
  // Prerequisites are stored as paths from the car's root, so a change to HolderOf changes these
  // strings too.
  for (const auto& key : p.dependsOn) deps.push_back(plan.PathOf(key));
  f["DependsOn"] = deps;
  f["Dependent"] = !p.dependsOn.empty();
  f["DependsOnAll"] = spec.value("dependsOnAll", false);
  return f;
}

// A part's object, all but its look.
Json PartObject(const PlannedPart& p, Json fields, Vector3 position) {
  Json components = Json::array();
  components.push_back({{"type", "CarPart"}, {"fields", std::move(fields)}});
  // The shapes and materials are handed over as they are once the objects exist (PartLooks):
  // a trip through JSON would cost more than the rest of the part.
  components.push_back({{"type", "MeshFilter"}});
  components.push_back({{"type", "MeshRenderer"}});
  if (p.spec->value("unMountable", true)) components.push_back({{"type", "MeshCollider"}, {"fields", {{"convex", true}}}});
  Json o = Json::object();
  o["name"] = p.name;
  o["layer"] = 10;
  o["position"] = Vec(position);
  o["components"] = std::move(components);
  o["children"] = Json::array();
  if (p.look.rotation.x != 0 || p.look.rotation.y != 0 || p.look.rotation.z != 0) o["rotation"] = Vec(p.look.rotation);
  return o;
}

// Finds (or makes) the object at `path` below `root`, walking names.
Json& NodeAt(Json& root, const std::string& path) {
  Json* at = &root;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    // For "Engine/EngineDummy" the first pass takes "Engine" and restarts at index 7; the second
    // finds no slash and takes the rest.
    std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Json& children = (*at)["children"];
    Json* next = nullptr;
    for (auto& c : children)
      if (c["name"] == name) next = &c;
    if (!next) {
      children.push_back({{"name", name}, {"children", Json::array()}});
      next = &children.back();
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return *at;
}

// Every value the model leaves out keeps the default already in d.
void ReadDimensions(const Json& model, CarDimensions& d) {
  const Json size = model.value("size", Json::object());
  d.length = size.value("length", d.length);
  d.width = size.value("width", d.width);
  d.height = size.value("height", d.height);
  d.wheelBase = size.value("wheelBase", d.wheelBase);
  d.track = size.value("track", d.track);
  d.wheelRadius = size.value("wheelRadius", d.wheelRadius);
  d.wheelWidth = size.value("wheelWidth", d.wheelWidth);
  d.engineSize = size.value("engineSize", d.engineSize);
  d.style = model.value("style", d.style);
  if (!IsBodyStyle(d.style)) {
    engine::Log::Warningf("Car model \"{}\" has an unknown body style \"{}\"; it is built as a sedan",
                          model.value("CarName", ""), d.style);
    d.style = "sedan";
  }
  const Json colors = model.value("colors", Json::object());
  d.paint = colors.value("paint", d.paint);
  d.interior = colors.value("interior", d.interior);
  d.rim = colors.value("rim", d.rim);
}

void Plan(Planner& plan, const Json& assembly) {
  const Json options = plan.model.value("options", Json::object());
  std::set<std::string> omitted;
  for (const auto& k : plan.model.value("omit", Json::array())) omitted.insert(k.get<std::string>());
  if (!assembly.contains("parts") || !assembly["parts"].is_array()) throw FieldError("the assembly list has no parts");
  plan.parts.reserve(assembly["parts"].size() * std::size(kCorners));  // at most one a corner: never moved
  for (const Json& spec : assembly["parts"]) {
    std::string key = spec.value("key", "");
    if (key.empty() || omitted.count(key) || !WantedBy(spec.value("when", ""), plan.drive, options)) continue;
    std::vector<const Corner*> corners;
    if (spec.contains("corners")) {
      for (const auto& c : spec["corners"])
        for (const Corner& k : kCorners)
          if (c == k.location) corners.push_back(&k);
    } else {
      corners.push_back(nullptr);
    }
    for (const Corner* c : corners) {
      PlannedPart p;
      p.key = c ? key + "_" + c->location : key;
      p.name = p.key;
      p.family = spec.value("family", "BodyPart");
      p.kind = spec.value("kind", key);
      p.corner = c;
      p.spec = &spec;
      p.holder = HolderOf(p.family, p.kind, c);
      p.look = LookOf(p.kind, plan.dims, c ? c->side : 0, c ? c->end : 0);
      if (p.kind == "Hub") p.look.position = HubAnchor(plan.dims, c->side, c->end);
      if (p.kind == "EngineBlock") p.look.position = EngineAnchor(plan.dims);
      plan.byKey[p.key] = plan.parts.size();
      plan.parts.push_back(std::move(p));
    }
  }
  // Holders before the parts they hold: an arm hangs on its hub, so the hub is written first.
  auto depth = [](const PlannedPart& p) { return std::count(p.holder.begin(), p.holder.end(), '/'); };
  std::stable_sort(plan.parts.begin(), plan.parts.end(),
                   [&](const PlannedPart& a, const PlannedPart& b) { return depth(a) < depth(b); });
  plan.byKey.clear();
  for (size_t i = 0; i < plan.parts.size(); ++i) plan.byKey[plan.parts[i].key] = i;
  // Prerequisites name other parts by key; a corner part's "BrakeDisk" is the one at its corner.
  for (PlannedPart& p : plan.parts) {
    Json deps = p.spec->value("dependsOn", Json::array());
    if (deps.is_object()) deps = deps.value(p.corner && p.corner->end > 0 ? "front" : "rear", Json::array());
    for (const auto& d : deps) {
      std::string k = d.get<std::string>();
      if (p.corner && plan.byKey.count(k + "_" + p.corner->location)) k += std::string("_") + p.corner->location;
      if (plan.byKey.count(k)) p.dependsOn.push_back(k);  // a part this model does without needs nothing
    }
  }
  std::map<std::string, Vector3> placed;
  for (PlannedPart& p : plan.parts) {
    p.carPosition = Add(plan.HolderPosition(p.holder, placed), p.look.position);
    placed.try_emplace(p.holder + "/" + p.name, p.carPosition);
  }
}

// The anchors that hold parts without being parts, where the car and the shop both have them.
void PlaceHolderAnchors(Json& root, const CarDimensions& d) {
  // Creates the three groups even when no part hangs in them. They get no position, so offsets
  // directly inside them are also offsets from the car.
  for (const char* group : {"Body", "Suspension", "Engine"}) NodeAt(root, group);
  NodeAt(root, "Body/SteeringWheelDummy")["position"] = Vec(SteeringWheelAnchor(d));
  NodeAt(root, "Suspension/BeamAxleDummy")["position"] = Vec(BeamAxleAnchor(d));
}

// Every part hung on its holder at its place there. The shop's templates are laid out the same
// way as the car's parts, so the pose a template keeps relative to its holder is the pose a
// bought copy takes on the car (a disk template hangs on the hub template, as the disk on the
// hub), and engine templates sit inside the block template, so their prices follow its drive.
void HangParts(Json& root, Planner& plan) {
  for (PlannedPart& p : plan.parts)
    NodeAt(root, p.holder)["children"].push_back(PartObject(p, PartFields(plan, p), p.look.position));
}

Json CarTree(Planner& plan) {
  const CarDimensions& d = plan.dims;
  Json root = {{"name", plan.carName}, {"layer", 0}, {"children", Json::array()}};
  PlaceHolderAnchors(root, d);
  NodeAt(root, "Engine/EngineDummy")["position"] = Vec(EngineAnchor(d));
  NodeAt(root, "CameraDriverPosition")["position"] = Vec(DriverEye(d));
  // The floor between the wheel arches: what rests on the lift's pads. Touch rays pass through it.
  Json& floorpan = NodeAt(root, "Floorpan");
  floorpan["position"] = Vec({0, SillHeight(d) + 0.02f, 0});
  floorpan["layer"] = 2;
  floorpan["components"] = Json::array(
      {{{"type", "BoxCollider"},
        {"fields", {{"size", Vec({d.width, 0.04f, d.wheelBase - 2 * d.wheelRadius - 0.16f})}}}}});
  Json wheels = Json::array();
  for (const Corner& c : kCorners) {
    std::string cornerPath = std::string("Suspension/Corner") + c.wheel;
    NodeAt(root, cornerPath + "/HubDummy")["position"] = Vec(HubAnchor(d, c.side, c.end));
    Json& collider = NodeAt(root, std::string("WheelColliders/WheelCollider") + c.wheel);
    collider["position"] = Vec({c.side * d.track / 2, d.wheelRadius, c.end * d.wheelBase / 2});
    collider["components"] = Json::array({{{"type", "WheelCollider"}, {"fields", {{"radius", d.wheelRadius}}}}});
    Json w = {{"wheelLocation", c.wheel},
              {"WheelCollider", std::string("WheelColliders/WheelCollider") + c.wheel},
              {"HubDummy", cornerPath + "/HubDummy"},
              {"steering", c.end > 0},
              {"handbrake", c.end < 0},
              {"BrakingEfficiency", 650.0f}};
    if (plan.byKey.count(std::string("Arm_") + c.location)) {
      NodeAt(root, cornerPath + "/ArmDummy")["position"] = Vec(ArmAnchor(d, c.side, c.end));
      w["ArmDummy"] = cornerPath + "/ArmDummy";
    }
    wheels.push_back(w);
  }
  Json engineRecord = {{"EngineDummy", "Engine/EngineDummy"}};
  for (const char* shaft : {"DriveshaftL", "DriveshaftR", "DriveshaftRWD"}) {
    const PlannedPart* p = plan.Find(shaft);
    if (!p) continue;
    std::string dummy = std::string("Engine/") + shaft + "Dummy";
    NodeAt(root, dummy)["position"] = Vec(p->carPosition);
    engineRecord[std::string(shaft) + "Dummy"] = dummy;
  }
  HangParts(root, plan);
  Json bodyRecord = {{"SteeringWheelDummy", "Body/SteeringWheelDummy"}};
  auto bodySlot = [&](const char* field, const char* key) {
    if (plan.Find(key)) bodyRecord[field] = plan.PathOf(key);
  };
  bodySlot("CarBody", "CarBody");
  bodySlot("SteeringWheel", "SteeringWheel");
  bodySlot("BrakeLightLeft", "BrakelightLeft");
  bodySlot("BrakeLightRight", "BrakelightRight");
  bodySlot("DriverSeat", "DriverSeat");
  int mass = 0;
  for (const PlannedPart& p : plan.parts) mass += p.spec->value("mass", 0);
  Json keeper = {{"_basePrice", plan.model.value("basePrice", 0)},
                 {"_multiplier", plan.multiplier},
                 {"_tier", plan.model.value("tier", 1)},
                 {"carSprite", plan.model.value("carSprite", "cars/" + plan.carName + ".png")},
                 {"CarName", plan.carName},
                 {"ShowedName", plan.model.value("ShowedName", plan.carName)},
                 {"Wheels", wheels},
                 {"Engine", engineRecord},
                 {"Body", bodyRecord},
                 {"BeamAxleDummy", "Suspension/BeamAxleDummy"},
                 {"CameraDriverPosition", "CameraDriverPosition"}};
  root["components"] = Json::array({{{"type", "ParametersKeeper"}, {"fields", keeper}},
                                    {{"type", "Rigidbody"}, {"fields", {{"mass", static_cast<float>(mass)}}}},
                                    {{"type", "AnimatedCarParts"}},
                                    {{"type", "CarController"}}});
  return root;
}

// The shop's anchors, waiting for the parts the car lends it once it is built.
Json ShopAnchors(const Planner& plan) {
  Json root = {{"name", plan.carName + "Parts"}, {"children", Json::array()}};
  PlaceHolderAnchors(root, plan.dims);
  return root;
}

// Moves the children of `from` named in `names` to the end of `to`'s children, in their order.
void MoveChildren(Json& from, Json& to, const std::set<std::string>& names) {
  Json& children = from["children"];
  Json kept = Json::array();
  for (Json& child : children) {
    if (names.count(child.value("name", std::string())))
      to["children"].push_back(std::move(child));
    else
      kept.push_back(std::move(child));
  }
  children = std::move(kept);
}

// Where the shop takes a part from: the holder group or anchor both trees have, and the name of
// the child of it the part hangs in (itself, or the part that holds it).
std::pair<std::string, std::string> ShopPlace(const PlannedPart& p) {
  std::string path = p.holder + "/" + p.name;
  size_t start = path.find('/') + 1;
  for (const char* anchor : {"Body/SteeringWheelDummy/", "Suspension/BeamAxleDummy/"})
    if (path.rfind(anchor, 0) == 0) start = std::char_traits<char>::length(anchor);
  size_t end = path.find('/', start);
  return {path.substr(0, start - 1), path.substr(start, end == std::string::npos ? std::string::npos : end - start)};
}

}  // namespace

CarModelTrees BuildCarModelTrees(const Json& model, const Json& assembly) {
  if (!model.is_object()) throw FieldError("a car model must be a JSON object");
  Planner plan{model, {}, model.value("CarName", ""), model.value("drive", "FWD"), model.value("multiplier", 1.0f), {}, {}};
  if (plan.carName.empty()) throw FieldError("the car model has no CarName");
  if (plan.drive != "FWD" && plan.drive != "RWD" && plan.drive != "AWD")
    throw FieldError("drive must be FWD, RWD or AWD, not \"" + plan.drive + "\"");
  ReadDimensions(model, plan.dims);
  Plan(plan, assembly);
  CarModelTrees trees;
  trees.carName = plan.carName;
  trees.shop = ShopAnchors(plan);
  for (const PlannedPart& p : plan.parts) {
    auto [holder, child] = ShopPlace(p);
    trees.shopParts[holder].insert(child);
  }
  trees.car = CarTree(plan);
  trees.looks.reserve(plan.parts.size());
  for (PlannedPart& p : plan.parts)
    trees.looks.push_back({p.holder + "/" + p.name, std::move(p.look.shapes), std::move(p.look.materials)});
  return trees;
}

void CarModelTrees::GiveLooks(engine::SceneObject& root, bool last) {
  for (PartLookAt& look : looks) {
    engine::Transform* at = root.transform().Find(look.path);
    if (!at) {
      engine::Log::Errorf("Car model \"{}\": the part {} is missing from its tree; it stays without a look", carName,
                          look.path);
      continue;
    }
    if (auto* filter = at->gameObject().GetComponent<engine::MeshFilter>())
      filter->shapes = last ? std::move(look.shapes) : look.shapes;
    if (auto* renderer = at->gameObject().GetComponent<engine::MeshRenderer>())
      renderer->materials = last ? std::move(look.materials) : look.materials;
  }
  if (last) looks.clear();
}

// The shop's templates are the car's parts laid out the same way: each moves from its holder in
// the car to the same holder in the shop, so the car's tree is loaded first.
engine::Json CarModelTrees::TakeShopTree() {
  for (const auto& [holder, names] : shopParts) MoveChildren(NodeAt(car, holder), NodeAt(shop, holder), names);
  shopParts.clear();
  return std::move(shop);
}

}  // namespace wrenchly
