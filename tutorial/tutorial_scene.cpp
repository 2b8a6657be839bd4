/*
 * Turns the slide list of a content file into one tree of scene nodes and loads it as the
 * tutorial's canvas. A slide's entry names fields of TutorialManager1 for its buttons; while the
 * nodes are built, the path of each such button is written under that field name, so the manager
 * and its script find the buttons without searching. The field table must therefore be complete
 * before the canvas component takes it. The slides come first in the tree, in file order, then the
 * hint and the skip confirmation, and the script picks slides by their index.
 */
#include "tutorial/tutorial_scene.h"

#include <string>

#include "core/content_file.h"
#include "engine/core/log.h"
#include "engine/scene/tree_loader.h"
#include "screens/layout_kit.h"
#include "tutorial/fake_tutor_elem.h"
#include "tutorial/slide_focus.h"
#include "tutorial/tutorial_book.h"
#include "tutorial/tutorial_dump.h"
#include "tutorial/tutorial_manager1.h"

namespace wrenchly {
namespace {

using namespace layout;

// Black at about 65 percent opacity: A6 is 166 of 255.
constexpr const char* kDim = "#000000A6";

// Where the card sits on the slide, and where its text and two buttons sit inside the card.
struct CardPlace {
  Json rect;
  Json text, ok, skip;
};

// A wide strip for the top, bottom and middle; a tall card at the sides.
CardPlace PlaceFor(const std::string& where) {
  if (where == "left" || where == "right") {
    // The offset changes sign with the side, so the card stays 24 units in from either edge.
    const float x = where == "left" ? 24 : -24;
    return {Anchored(where == "left" ? 0.0f : 1.0f, 0.5f, x, 60, 420, 280), Rect(0, 40, 380, 170),
            Rect(100, -98, 160, 52), Rect(-100, -98, 170, 40)};
  }
  // Low enough at the top to leave a popup's first line (the order's first complaint) in view.
  // At the top it stays left of the money, which the player watches while buying.
  Json rect = where == "top"      ? Anchored(0.5f, 1, -100, -8, 680, 104)
              : where == "bottom" ? Anchored(0.5f, 0, 0, 14, 680, 104)
                                  : Rect(0, 60, 680, 140);
  // Both strips and the middle card share this inner layout; a word other than the four tested
  // above gives the middle card.
  return {rect, Rect(-80, 0, 500, 96), Rect(250, -22, 140, 48), Rect(250, 28, 140, 34)};
}

Json Slide(int index, const Json& spec, Json& managerFields) {
  const std::string name = "Slide" + std::to_string(index);
  const std::string p = name + "/";
  const CardPlace place = PlaceFor(spec.value("card", "middle"));
  Json children = Json::array();
  Json veils = Json::array();
  // The four veils must stay the first children: the script puts its copies at sibling index 4,
  // which is just after them and before the ring.
  for (int i = 0; i < 4; ++i) {
    children.push_back(Node("Veil" + std::to_string(i), {Rect(0, 0, 0, 0), Fill(kDim)}));
    veils.push_back(p + "Veil" + std::to_string(i));
  }
  Json ring = Fill("#00000000", 12, color::kAccent);
  ring["fields"]["borderWidth"] = 5;
  // The ring is drawn over the element to press, so it must let the touch through to it.
  ring["fields"]["raycastTarget"] = false;
  children.push_back(Node("Ring", {Rect(0, 0, 0, 0), ring}));
  Json focus = {{"_focusPath", spec.value("focus", "")}, {"_veils", veils}, {"_ring", p + "Ring"}};
  if (spec.contains("press")) {
    // Clear: the lit element shows through; the press lands on the slide's button.
    children.push_back(Node("Press", {Rect(0, 0, 0, 0), Fill("#00000000"), Component("Button")}));
    focus["_press"] = p + "Press";
    // The entry's value is the manager's field name: on slide 0, "_fakeOrderButton" would store
    // "Slide0/Press" under that field.
    managerFields[spec["press"].get<std::string>()] = p + "Press";
  }
  Json card = Json::array({Label("Text", place.text, "", 21, color::kText, "MiddleLeft", false,
                                 spec.value("text", ""))});
  if (spec.contains("ok")) {
    card.push_back(Button("OkButton", place.ok, "Ok"));
    managerFields[spec["ok"].get<std::string>()] = p + "Card/OkButton";
  }
  if (spec.contains("next")) {
    // Takes the same rect as the OK button, so a slide should have one or the other.
    card.push_back(Button("NextButton", place.ok, spec.value("caption", "TutorNext")));
    managerFields[spec["next"].get<std::string>()] = p + "Card/NextButton";
  }
  card.push_back(Button("SkipButton", place.skip, "TutorSkip", false, 14));
  managerFields["_skipButtons"].push_back(p + "Card/SkipButton");
  children.push_back(Node("Card", {place.rect, Fill(color::kPanel, 14, color::kAccent)}, card));
  return Node(name, {Stretched(), Component("SlideFocus", focus)}, children, false);
}

// The names Yes and No are part of the paths in TutorialTree, so a rename here needs one there
// too.
Json SkipConfirm() {
  return Popup("SkipConfirm", 560, 300, "TutorSkipTitle", Json::array(),
               {Label("Message", Rect(0, 20, 500, 90), "", 20, color::kTextDim, "MiddleCenter", false,
                      "TutorSkipText"),
                Button("No", Rect(-120, -90, 200, 56), "TutorKeepGoing", false),
                Button("Yes", Rect(120, -90, 200, 56), "TutorSkipYes")});
}

Json Hint() {
  // Takes no touches: the player works in the game through it.
  Json fill = Fill(color::kPanel, 12, color::kAccent);
  fill["fields"]["raycastTarget"] = false;
  return Node("Hint", {Anchored(0.5f, 0, 180, 90, 560, 44), fill},
              {Label("HintText", Stretched(8), "", 19, color::kAccent, "MiddleCenter", true)}, false);
}

Json TutorialTree(const Json& slides) {
  Json fields = {{"_slides", Json::array()}, {"_skipButtons", Json::array()}, {"_hint", "Hint"},
                 {"_hintLabel", "Hint/HintText"}, {"_skipConfirm", "SkipConfirm"},
                 {"_skipYes", "SkipConfirm/Yes"}, {"_skipNo", "SkipConfirm/No"}};
  Json children = Json::array();
  int index = 0;
  // Slide() adds button paths to `fields` as it goes, and the entry's position becomes both the
  // node name and the index in _slides.
  for (const Json& spec : slides) {
    children.push_back(Slide(index, spec, fields));
    fields["_slides"].push_back("Slide" + std::to_string(index));
    ++index;
  }
  children.push_back(Hint());
  children.push_back(SkipConfirm());
  // Over the screens, under the help book and the developer panels.
  return Node("Tutorial",
              {Component("Canvas", {{"sortingOrder", 10}}), Component("RectTransform"),
               Component("TutorialManager1", fields)},
              children);
}

}  // namespace

void BuildTutorial(engine::World& world) {
  (void)engine::ComponentType::Of<TutorialManager1>();
  (void)engine::ComponentType::Of<FakeTutorElem>();
  (void)engine::ComponentType::Of<SlideFocus>();
  // Without the file or its "slides" list this stays empty: the error below is logged and the
  // canvas is still built, with no slides.
  Json slides = Json::array();
  if (auto content = LoadContentJson("tutorial/slides.json")) slides = content->value("slides", Json::array());
  if (static_cast<int>(slides.size()) < TutorialManager1::kSlideCount)
    engine::Log::Errorf("The tutorial has {} slides of the {} its script shows", slides.size(),
                        TutorialManager1::kSlideCount);
  engine::LoadTree(world, TutorialTree(slides), nullptr, "tutorial/slides.json");
  BuildTutorialBook(world);
  RegisterTutorialDump();
}

}  // namespace wrenchly
