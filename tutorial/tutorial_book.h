#pragma once
// The help book: a few pages of pictures and text, paged with a left and a right arrow under a
// counter ("2/6"), opened from the main screen's "?" button and closed with its own button.
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphics.h"

namespace wrenchly {

class TutorialManager : public engine::Component {
  WRENCHLY_COMPONENT(TutorialManager)
 public:
  void Fields(engine::FieldList& f) override {
    f("_currentSlideLabel", _currentSlideLabel);
    f("_leftArrow", _leftArrow);
    f("_rightArrow", _rightArrow);
    f("_slides", _slides);
  }
  void Awake() override;

  // What the content links, for a book made in code.
  void SetSlides(engine::Text* label, const std::vector<engine::SceneObject*>& slides) {
    _currentSlideLabel = label;
    _slides.assign(slides.begin(), slides.end());
    WriteCounter();
  }
  void Left();
  void Right();
  void HideAll();
  int CurrentSlideIndex() const { return _currentSlideIndex; }
  std::string Counter() const;
  bool Shown() const { return gameObject().activeInHierarchy(); }

 private:
  void WriteCounter();

  engine::Ref<engine::Text> _currentSlideLabel;
  engine::Ref<engine::Button> _leftArrow, _rightArrow;
  std::vector<engine::Ref<engine::SceneObject>> _slides;
  int _currentSlideIndex = 0;
};

// Opens the book from the main screen's "?" button and closes it with its close button.
class HelpBookToggle : public engine::Component {
  WRENCHLY_COMPONENT(HelpBookToggle)
 public:
  void Fields(engine::FieldList& f) override {
    f("_book", _book);
    f("_closeButton", _closeButton);
    f("_openButtonPath", _openButtonPath);
  }
  void Start() override;
  void Show(bool shown);

 private:
  engine::Ref<engine::SceneObject> _book;
  engine::Ref<engine::Button> _closeButton;
  std::string _openButtonPath;
};

// The book's canvas from content/tutorial/help_book.json.
void BuildTutorialBook(engine::World& world);

}  // namespace wrenchly
