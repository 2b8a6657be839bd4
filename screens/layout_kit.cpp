#include "screens/layout_kit.h"

#include <string>
#include <utility>

namespace wrenchly::layout {

// The builders below move what they are given into the node: a screen's tree is built bottom up,
// and copying each subtree at every level above it made the copies most of the building.
Json Component(const char* type, Json fields) {
  Json c = Json::object();
  c["type"] = type;
  c["fields"] = std::move(fields);
  return c;
}

Json Rect(float x, float y, float w, float h) {
  return Component("RectTransform", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}

// One point serves as both anchors and the pivot, so (x, y) is the offset between matching points:
// Anchored(1, 1, -232, -8, 160, 56) puts the top right corner 232 to the left of the parent's and
// 8 below it.
Json Anchored(float ax, float ay, float x, float y, float w, float h) {
  return Component("RectTransform", {{"anchorMin", {ax, ay}}, {"anchorMax", {ax, ay}}, {"pivot", {ax, ay}},
                                     {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}});
}

// With the anchors at opposite corners, sizeDelta is added to the parent's size, so the inset
// counts twice: 6 gives -12, and a 160x56 button leaves its caption 148x44.
Json Stretched(float inset) {
  return Component("RectTransform",
                   {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-2 * inset, -2 * inset}}});
}

Json Node(const std::string& name, Json components, Json children, bool active) {
  Json n = Json::object();
  n["name"] = name;
  n["active"] = active;
  n["components"] = std::move(components);
  n["children"] = std::move(children);
  return n;
}

Json Fill(const char* c, float radius, const char* border) {
  Json f = {{"color", c}, {"cornerRadius", radius}};
  if (border) {
    f["borderColor"] = border;
    f["borderWidth"] = 2;
  }
  return Component("Image", std::move(f));
}

Json Label(const std::string& name, Json rect, const std::string& text, float size, const char* c,
           const char* align, bool bold, const std::string& key) {
  Json components = {std::move(rect), Component("Text", {{"text", text}, {"fontSize", size}, {"color", c},
                                              {"alignment", align}, {"bold", bold}})};
  if (!key.empty()) components.push_back(Component("UILocalization", {{"_key", key}}));
  return Node(name, std::move(components));
}

Json Button(const std::string& name, Json rect, const std::string& key, bool primary, float fontSize) {
  Json fill = primary ? Fill(color::kAccent, 10) : Fill(color::kCard, 10, color::kBorder);
  Json caption = Label("Caption", Stretched(6), "", fontSize, primary ? color::kDark : color::kText, "MiddleCenter",
                       true, key);
  Json components = Json::array();
  components.push_back(std::move(rect));
  components.push_back(std::move(fill));
  components.push_back(Component("Button"));
  Json children = Json::array();
  children.push_back(std::move(caption));
  return Node(name, std::move(components), std::move(children));
}

Json Picture(const std::string& name, Json rect, const std::string& sprite) {
  // Until its picture is there, a picture shows as a quiet card-coloured plate.
  return Node(name, {rect, Component("Image", {{"sprite", sprite}, {"preserveAspect", true}, {"color", "#FFFFFF"},
                                               {"plateColor", color::kBorder}, {"cornerRadius", 10},
                                               {"raycastTarget", false}})});
}

// Sized for the title bar of ScreenPanel: 8 from the top plus 56 high ends at 64, which leaves 8
// of the bar's 72 below it.
Json BackButton() { return Button("BackButton", Anchored(1, 1, -232, -8, 160, 56), "Back", false); }

Json ScreenPanel(const std::string& name, const std::string& titleKey, Json components, Json children) {
  components.insert(components.begin(), Fill(color::kSolidPanel));
  components.insert(components.begin(), Stretched());
  Json bar = Node("TitleBar", {Component("RectTransform", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                           {"pivot", {0.5, 1}}, {"sizeDelta", {0, 72}}}),
                               Fill(color::kDark)},
                  {Label("Title", Anchored(0, 0.5f, 32, 0, 600, 60), "", 34, color::kText, "MiddleLeft", true,
                         titleKey)});
  children.insert(children.begin(), std::move(bar));
  return Node(name, std::move(components), std::move(children), false);
}

Json Popup(const std::string& name, float w, float h, const std::string& titleKey, Json components, Json children) {
  // The panel and the title come first, so the popup's own widgets are its children from 2 on.
  Json all = Json::array();
  all.push_back(Node("Panel", {Rect(0, 0, w, h), Fill(color::kSolidPanel, 14, color::kBorder)}));
  all.push_back(Label("Title", Rect(0, h / 2 - 40, w - 48, 44), "", 26, color::kText, "MiddleCenter", true,
                      titleKey));
  for (auto& c : children) all.push_back(std::move(c));
  components.insert(components.begin(), Fill(color::kVeil));
  components.insert(components.begin(), Stretched());
  return Node(name, std::move(components), std::move(all), false);
}

Json SymptomList(const std::string& path, Json rect, int count, float width) {
  // One row for the complaint and one below it for the gloss: the widest complaint of the game
  // fits one row at this size, so a line never runs into its gloss.
  constexpr float kLineHeight = 44;
  Json lines = Json::array();
  Json refs = Json::array();
  for (int k = 0; k < count; ++k) {
    std::string name = "Line" + std::to_string(k + 1);
    refs.push_back(path + "Container/" + name);
    lines.push_back(Node(name,
                         {Rect(0, 0, width, kLineHeight),
                          Component("Text", {{"fontSize", 19}, {"color", color::kText}, {"alignment", "UpperLeft"}}),
                          Component("LayoutElement", {{"preferredHeight", kLineHeight}})},
                         {Label("Gloss", Anchored(0, 0, 16, 0, width - 16, 18), "", 15, color::kTextDim,
                                "LowerLeft")},
                         false));
  }
  Json container = Node("Container", {Component("RectTransform", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                                  {"pivot", {0.5, 1}}, {"sizeDelta", {0, 0}}}),
                                      Component("VerticalLayoutGroup", {{"spacing", 4}, {"fitContentHeight", true}})},
                        std::move(lines));
  // The clear backing lets a drag or the wheel scroll a list longer than its box.
  Json view = Node("Symptoms", {rect, Component("Image", {{"color", "#00000000"}}),
                                Component("ScrollRect", {{"content", path + "Container"}})},
                   Json::array({std::move(container)}));
  Json list = Json::object();
  list["view"] = std::move(view);
  list["refs"] = std::move(refs);
  return list;
}

}  // namespace wrenchly::layout
