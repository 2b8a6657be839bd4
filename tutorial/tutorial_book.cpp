/*
 * Builds the help book from a content file and runs its paging. BuildTutorialBook turns each page
 * of the content into a node, ties nodes to component fields by their paths and hands the whole
 * tree to the loader. From then on TutorialManager keeps one page active and the counter in step
 * with it, while HelpBookToggle switches the book as a whole. The toggle sits on the canvas,
 * outside the book node, which starts hidden.
 */
#include "tutorial/tutorial_book.h"

#include "core/content_file.h"
#include "engine/core/log.h"
#include "engine/scene/tree_loader.h"
#include "engine/scene/world.h"
#include "screens/layout_kit.h"

namespace wrenchly {

void TutorialManager::Awake() {
  if (engine::Button* left = _leftArrow.Get()) left->onClick.AddListener([this] { Left(); });
  if (engine::Button* right = _rightArrow.Get()) right->onClick.AddListener([this] { Right(); });
  WriteCounter();
}

// Steps back and wraps: from index 0 of 6 pages the index drops to -1 and becomes 5. The early
// return matters, since with no pages there would be no valid index to show.
void TutorialManager::Left() {
  if (_slides.empty()) return;
  if (--_currentSlideIndex < 0) _currentSlideIndex = static_cast<int>(_slides.size()) - 1;
  HideAll();
  if (engine::SceneObject* slide = _slides[_currentSlideIndex].Get()) slide->SetActive(true);
  WriteCounter();
}

void TutorialManager::Right() {
  if (_slides.empty()) return;
  // Past the last page the index returns to 0, so with 6 pages a step from index 5 shows the first
  // one.
  if (++_currentSlideIndex >= static_cast<int>(_slides.size())) _currentSlideIndex = 0;
  HideAll();
  if (engine::SceneObject* slide = _slides[_currentSlideIndex].Get()) slide->SetActive(true);
  WriteCounter();
}

// Hides every page and leaves the index alone; Left and Right call it after moving the index and
// before showing the new page, so two pages are not shown together.
void TutorialManager::HideAll() {
  for (auto& slide : _slides)
    if (engine::SceneObject* s = slide.Get()) s->SetActive(false);
}

std::string TutorialManager::Counter() const {
  return std::to_string(_currentSlideIndex + 1) + "/" + std::to_string(_slides.size());
}

void TutorialManager::WriteCounter() {
  if (engine::Text* label = _currentSlideLabel.Get()) label->text = Counter();
}

// The close button is wired first, so it works even when the open button isn't found. An empty
// path, a missing object and an object without a button all end in the same warning.
void HelpBookToggle::Start() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.AddListener([this] { Show(false); });
  engine::SceneObject* open = _openButtonPath.empty() ? nullptr : world().Find(_openButtonPath, true);
  engine::Button* button = open ? open->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    engine::Log::Warningf("The help book has no button to open it ('{}')", _openButtonPath);
    return;
  }
  button->onClick.AddListener([this] { Show(true); });
}

void HelpBookToggle::Show(bool shown) {
  engine::SceneObject* book = _book.Get();
  // A request for the state the book is already in changes nothing and logs nothing.
  if (!book || book->activeSelf() == shown) return;
  book->SetActive(shown);
  engine::Log::Debugf("Help book {}", shown ? "opened" : "closed");
}

namespace {

using namespace layout;

Json Page(int index, const Json& spec, bool shown) {
  Json children = Json::array();
  Json pictures = spec.value("pictures", Json::array());
  // The pictures share a strip 520 wide that starts at -540. Two pictures get 260 each, with
  // centers at -410 and -150, and are drawn 244 wide to leave a gap of 16. The minimum of 1 keeps
  // a page without pictures from dividing by zero.
  const float width = 520.0f / static_cast<float>(std::max<size_t>(1, pictures.size()));
  for (size_t i = 0; i < pictures.size(); ++i)
    children.push_back(Picture("Picture" + std::to_string(i),
                               Rect(-540 + width * (static_cast<float>(i) + 0.5f), 20, width - 16, 260),
                               pictures[i].get<std::string>()));
  children.push_back(Label("Title", Rect(0, 200, 900, 40), "", 28, color::kAccent, "MiddleCenter", true,
                           spec.value("title", "")));
  children.push_back(Label("Text", Rect(300, 20, 440, 280), "", 20, color::kText, "MiddleLeft", false,
                           spec.value("text", "")));
  return Node("Page" + std::to_string(index), {Stretched()}, children, shown);
}

}  // namespace

void BuildTutorialBook(engine::World& world) {
  (void)engine::ComponentType::Of<TutorialManager>();
  (void)engine::ComponentType::Of<HelpBookToggle>();
  Json pages = Json::array();
  // A file that can't be loaded and a file without "pages" both leave the list empty, and then no
  // book is built.
  if (auto content = LoadContentJson("tutorial/help_book.json")) pages = content->value("pages", Json::array());
  if (pages.empty()) {
    engine::Log::Error("The help book has no pages");
    return;
  }
  Json children = Json::array({Node("Panel", {Rect(0, 0, 1160, 600), Fill(color::kPanel, 14, color::kBorder)})});
  Json refs = Json::array();
  for (size_t i = 0; i < pages.size(); ++i) {
    // The first page alone starts shown, to match the manager's starting index of 0.
    children.push_back(Page(static_cast<int>(i), pages[i], i == 0));
    // The path must match the name Page gives the node, as the manager's slides are linked by it.
    refs.push_back("Book/Page" + std::to_string(i));
  }
  Json left = Button("LeftArrow", Rect(-90, -250, 64, 56), "", false, 26);
  Json right = Button("RightArrow", Rect(90, -250, 64, 56), "", false, 26);
  // The arrow captions are written straight into the button's JSON: the first child's second
  // component holds the text. These indices depend on the node layout that the kit's Button
  // produces and must change with it.
  left["children"][0]["components"][1]["fields"]["text"] = "<";
  right["children"][0]["components"][1]["fields"]["text"] = ">";
  children.push_back(left);
  children.push_back(right);
  // "1/1" stands only until the manager's Awake writes the real count, such as "1/6".
  children.push_back(Label("Counter", Rect(0, -250, 100, 56), "1/1", 24, color::kText, "MiddleCenter", true));
  children.push_back(Button("CloseButton", Rect(540, 260, 56, 56), "Close", false, 22));
  Json book = Node("Book",
                   {Stretched(), Fill(color::kVeil),
                    Component("TutorialManager", {{"_currentSlideLabel", "Book/Counter"},
                                                  {"_leftArrow", "Book/LeftArrow"},
                                                  {"_rightArrow", "Book/RightArrow"},
                                                  {"_slides", refs}})},
                   children, false);
  // Over the tutorial's slides, under the developer panels.
  Json tree = Node("HelpBook",
                   {Component("Canvas", {{"sortingOrder", 15}}), Component("RectTransform"),
                    Component("HelpBookToggle", {{"_book", "Book"},
                                                 {"_closeButton", "Book/CloseButton"},
                                                 {"_openButtonPath", "MainScreen/HelpButton"}})},
                   {book});
  engine::LoadTree(world, tree, nullptr, "tutorial/help_book.json");
}

}  // namespace wrenchly
