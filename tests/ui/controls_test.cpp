// Toggle, drop-down list and text field driven by the pointer and typed text; the GUI pass.
#include "tests/ui/ui_fixture.h"

namespace wrenchly::testing {
namespace {

using engine::Vector2;

class ControlsTest : public UiTest {};

// The rotation is state that applies to each call made after it, so the needle is recorded at 45
// and the label, drawn after the reset, at 0. The pivot {100, 100} is the middle of the texture's
// rectangle.
class Dial : public engine::Component {
  WRENCHLY_COMPONENT(Dial)
 public:
  void OnGUI() override {
    engine::Gui::RotateAroundPivot(45, {100, 100});
    engine::Gui::DrawTexture({50, 50, 100, 100}, "needle");
    engine::Gui::ResetRotation();
    engine::Gui::Label({0, 0, 200, 30}, "120 km/h");
  }
};


TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheckmark) {
  auto& rt = Widget("Sound", {0, 0}, {60, 60});
  rt.gameObject().AddComponent<engine::Image>();
  engine::SceneObject& mark = Make("Checkmark", &rt.gameObject());
  auto& toggle = rt.gameObject().AddComponent<engine::Toggle>();
  toggle.checkmark = &mark;
  // Set before the listener is added, so `seen` starts empty and holds only what the two taps
  // raise.
  toggle.SetIsOn(true);
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Tap(Point({0, 0}));
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(mark.activeSelf());
  Tap(Point({0, 0}));
  EXPECT_TRUE(mark.activeSelf());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  toggle.SetIsOn(false, false);
  EXPECT_EQ(seen.size(), 2u) << "a quiet change raises nothing";
}

TEST_F(ControlsTest, DropdownOpensAndAnItemChoosesTheValue) {
  auto& rt = Widget("Language", {0, 100}, {300, 50});
  rt.gameObject().AddComponent<engine::Image>();
  engine::SceneObject& caption = Make("Caption", &rt.gameObject());
  caption.AddComponent<engine::RectTransform>().Stretch();
  auto& text = caption.AddComponent<engine::Text>();
  auto& dd = rt.gameObject().AddComponent<engine::Dropdown>();
  dd.options = {"English", "Русский", "Deutsch"};
  dd.captionText = &text;
  dd.RefreshCaption();
  EXPECT_EQ(text.text, "English");
  // -1 is no option's index, so a later 1 can only have come from the event.
  int chosen = -1;
  dd.onValueChanged.AddListener([&](int v) { chosen = v; });

  Tap(Point({0, 100}));
  ASSERT_TRUE(dd.expanded());
  // Items count from zero, so 1 is "Русский". The ASSERT above ends the test early if the list is
  // closed, before its item rectangles are needed.
  Vector2 second = dd.ItemScreenRect(1).center();
  EXPECT_TRUE(events().IsPointerOverWidget(second)) << "the open list takes the pointer";
  Tap(second);
  EXPECT_FALSE(dd.expanded());
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(text.text, "Русский");

  // A press elsewhere only closes the list.
  Tap(Point({0, 100}));
  // The drop-down spans -150 to 150 across and 75 to 125 up from the canvas centre, so this point
  // is well clear of it.
  Tap(Point({500, -300}));
  EXPECT_FALSE(dd.expanded());
  EXPECT_EQ(dd.value, 1);
}

TEST_F(ControlsTest, TextFieldTakesTypedTextWithinItsLimitAndContentType) {
  auto& rt = Widget("Name", {0, 0}, {300, 50});
  rt.gameObject().AddComponent<engine::Image>();
  auto& field = rt.gameObject().AddComponent<engine::InputField>();
  field.characterLimit = 5;
  std::string ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });

  // Text fed without focus is dropped, not held back: after the tap the field contains only
  // letters from the next feed.
  events().FeedText("ignored");
  Step();
  EXPECT_EQ(field.text, "") << "not focused yet";
  Tap(Point({0, 0}));
  ASSERT_TRUE(field.isFocused());
  events().FeedText("Жигули");  // six Cyrillic letters, two bytes each
  Step();
  EXPECT_EQ(field.text, "Жигул") << "the limit counts letters, not bytes";
  // One press removes a whole letter, here two bytes. The key is let go before the next step so
  // that it isn't still held in the frame that handles return.
  world.input().FeedKey("backspace", true);
  Step();
  world.input().FeedKey("backspace", false);
  EXPECT_EQ(field.text, "Жигу");
  world.input().FeedKey("return", true);
  Step();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, "Жигу");

  field.contentType = engine::InputContent::IntegerNumber;
  field.SetText("");
  // Called directly, since return has already taken the focus away. The leading minus stays, while
  // "a", "." and the closing minus are refused. The result has four characters, so the limit of 5
  // plays no part.
  field.Type("-1a2.3-");
  EXPECT_EQ(field.text, "-123");
}

TEST_F(ControlsTest, GuiPassKeepsTheFramesCallsInOrder) {
  Make("Speedometer").AddComponent<Dial>();
  // Two frames draw two calls each; a list carried over from frame to frame would hold four. The
  // ASSERT also guards the indexing below.
  Step(2);
  const auto& calls = engine::Gui::Commands();
  ASSERT_EQ(calls.size(), 2u) << "only this frame's calls";
  EXPECT_EQ(calls[0].kind, engine::GuiCommand::Texture);
  EXPECT_FLOAT_EQ(calls[0].rotation, 45);
  EXPECT_EQ(calls[1].text, "120 km/h");
  EXPECT_FLOAT_EQ(calls[1].rotation, 0);
}

}  // namespace
}  // namespace wrenchly::testing
