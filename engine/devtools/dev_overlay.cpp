/*
 * Draws the developer window with ImGui and writes edits straight into the live world. Update runs
 * once per frame: it records the frame time, handles F1 and, when visible, draws the sections from
 * top to bottom. A click in the scene tree stores selected_, which the inspector, drawn later,
 * reads in the same frame. Panels are shared by all overlays and appear in the order they were
 * added.
 */
#include "engine/devtools/dev_overlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "engine/core/dev_actions.h"

namespace engine {

std::vector<std::pair<std::string, DevOverlay::Panel>>& DevOverlay::Panels() {
  // Created on first use, so AddPanel can be called before any overlay exists.
  static std::vector<std::pair<std::string, Panel>> panels;
  return panels;
}

void DevOverlay::AddPanel(std::string title, Panel draw) { Panels().emplace_back(std::move(title), std::move(draw)); }

void DevOverlay::Update(World& world) {
  // Recorded even while hidden, so the graph already has history when the window opens. The array
  // is a ring: after the step below, next_ points at the oldest sample.
  frameMs_[next_] = world.time().unscaledDeltaTime * 1000.0f;
  next_ = (next_ + 1) % frameMs_.size();
  if (world.input().GetKeyDown("f1")) visible = !visible;
  if (!visible) return;
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 640), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Developer (F1)", &visible)) {
    DrawFrameTimes(world);
    float scale = world.time().timeScale;
    // Written only when the slider moves; otherwise the window would keep touching a scale that
    // the game sets itself.
    if (ImGui::SliderFloat("Time scale", &scale, 0, 4)) world.time().timeScale = scale;
    if (!DevActions::All().empty() && ImGui::CollapsingHeader("Game", ImGuiTreeNodeFlags_DefaultOpen)) DrawActions(world);
    // A panel must not call AddPanel while it draws, because growing the vector would invalidate
    // this loop.
    for (auto& [title, draw] : Panels())
      if (ImGui::CollapsingHeader(title.c_str())) draw(world);
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) DrawTree(world);
    if (ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen)) DrawInspector(world);
  }
  // ImGui needs End after every Begin, even when Begin returns false for a collapsed window.
  ImGui::End();
}

void DevOverlay::DrawActions(World& world) {
  // Run after the list is drawn: an action may change the list.
  std::string chosen;
  for (const auto& [name, action] : DevActions::All())
    if (ImGui::Button(name.c_str())) chosen = name;
  if (!chosen.empty()) DevActions::Run(chosen, world);
}

void DevOverlay::DrawFrameTimes(World& world) {
  float worst = *std::max_element(frameMs_.begin(), frameMs_.end());
  char caption[64];
  std::snprintf(caption, sizeof caption, "%.1f ms (worst %.1f)", world.time().unscaledDeltaTime * 1000.0f, worst);
  // Passing next_ as the offset plots the oldest sample first. The top of the scale is at least 34
  // ms, so short frames do not fill the graph; a 120 ms spike raises it to 120.
  ImGui::PlotLines("Frame", frameMs_.data(), static_cast<int>(frameMs_.size()), static_cast<int>(next_), caption, 0,
                   std::max(34.0f, worst), ImVec2(0, 60));
  ImGui::Text("Objects %zu, frame %ld, time %.1f s", world.ObjectCount(), world.time().frameCount, world.time().time);
}

void DevOverlay::DrawTree(World& world) {
  ImGui::BeginChild("tree", ImVec2(0, 220), true);
  for (SceneObject* root : world.Roots()) DrawNode(*root);
  ImGui::EndChild();
}

void DevOverlay::DrawNode(SceneObject& o) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
  // The object's address is the ImGui id, so siblings with the same name open and close
  // separately.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
  // Popped before the children are drawn, so each child chooses its own colour. The condition must
  // match the push above, or ImGui's style stack goes out of balance.
  if (!o.activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the node; a click elsewhere on the row selects the
  // object.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &o;
  if (open) {
    for (Transform* child : o.transform().children()) DrawNode(child->gameObject());
    ImGui::TreePop();
  }
}

namespace {

// One field, edited through its JSON form so every kind the field list knows is covered.
void EditField(const FieldInfo& field) {
  // Read anew on each draw, so the control follows changes the game makes to the field.
  Json value = field.ops->toJson(field.address);
  // Field names can repeat between components, so the address keeps their controls apart.
  ImGui::PushID(field.address);
  bool changed = false;
  std::string label(field.name);
  if (value.is_boolean()) {
    bool b = value.get<bool>();
    if ((changed = ImGui::Checkbox(label.c_str(), &b))) value = b;
  } else if (value.is_number_integer()) {
    // Integers are tested before is_number, which is true for them as well and would send them to
    // the float control.
    int i = value.get<int>();
    if ((changed = ImGui::InputInt(label.c_str(), &i))) value = i;
  } else if (value.is_number()) {
    float f = value.get<float>();
    if ((changed = ImGui::DragFloat(label.c_str(), &f, 0.01f))) value = f;
  } else if (value.is_string() && field.ops->kind != "enum") {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", value.get<std::string>().c_str());
    // The text reaches the field only on Enter, not at each keystroke.
    if ((changed = ImGui::InputText(label.c_str(), buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)))
      value = std::string(buffer);
  } else if (value.is_array() && value.size() >= 2 && value.size() <= 4 && value[0].is_number() &&
             field.ops->kind != "list") {
    // Zero-filled because ColorEdit4 uses four floats even when the value has three. Only the
    // value's own entries are copied back, so its length stays the same.
    float v[4] = {};
    for (size_t i = 0; i < value.size(); ++i) v[i] = value[i].get<float>();
    int n = static_cast<int>(value.size());
    if (field.ops->kind == "color") changed = ImGui::ColorEdit4(label.c_str(), v);
    else if (n == 2) changed = ImGui::DragFloat2(label.c_str(), v, 0.01f);
    else if (n == 3) changed = ImGui::DragFloat3(label.c_str(), v, 0.01f);
    else changed = ImGui::DragFloat4(label.c_str(), v, 0.01f);
    if (changed)
      for (size_t i = 0; i < value.size(); ++i) value[i] = v[i];
  } else {
    // Enumerations, references, lists and records: shown as text.
    ImGui::TextWrapped("%s: %s", label.c_str(), value.dump().substr(0, 200).c_str());
  }
  if (changed) {
    try {
      field.ops->fromJson(field.address, value, FieldReadContext{});
    } catch (const std::exception&) {
      // A value the field refuses keeps the old one.
    }
  }
  ImGui::PopID();
}

}  // namespace

void DevOverlay::DrawInspector(World&) {
  SceneObject* o = selected_.Get();
  if (!o) {
    ImGui::TextDisabled("Choose an object in the scene tree");
    return;
  }
  bool active = o->activeSelf();
  if (ImGui::Checkbox(o->name().c_str(), &active)) o->SetActive(active);
  ImGui::Text("Layer %d, tag %s", o->layer(), o->tag().c_str());
  // Passing &p.x to DragFloat3 relies on Vector3 holding its three floats in a row, starting with
  // x.
  Vector3 p = o->transform().localPosition(), e = o->transform().localEulerAngles();
  if (ImGui::DragFloat3("position", &p.x, 0.01f)) o->transform().SetLocalPosition(p);
  if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) o->transform().SetLocalEulerAngles(e);
  for (auto& c : o->Components()) {
    std::string header(c->TypeName());
    // Two components of the same type share a header text, so the component's address serves as
    // the id.
    ImGui::PushID(c.get());
    if (ImGui::TreeNodeEx(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool on = c->enabled();
      if (ImGui::Checkbox("enabled", &on)) c->SetEnabled(on);
      FieldList fields;
      c->Fields(fields);
      for (const FieldInfo& f : fields.Items()) EditField(f);
      ImGui::TreePop();
    }
    ImGui::PopID();
  }
}

}  // namespace engine
