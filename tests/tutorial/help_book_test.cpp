// The help book, paged as the player pages it.
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/ui.h"
#include "tests/support/game_fixture.h"
#include "tutorial/tutorial_book.h"

namespace wrenchly::testing {
namespace {

class HelpBookTest : public GameTest {};

TEST_F(HelpBookTest, OpensFromTheMainScreenPagesBothWaysAndCloses) {
  Step(2);
  Click("MainScreen/HelpButton");
  Step();
  auto* book = world().FindFirst<TutorialManager>(true);
  ASSERT_NE(book, nullptr);
  ASSERT_TRUE(book->Shown());
  // The cases share one open book, so their order matters: each press starts from the page the
  // case before left. Left from 1/6 wraps to 6/6, right wraps back to 1/6, and right again gives
  // 2/6.
  struct Case {
    const char* press;
    const char* counter;
  } cases[] = {{nullptr, "1/6"}, {"Book/LeftArrow", "6/6"}, {"Book/RightArrow", "1/6"}, {"Book/RightArrow", "2/6"}};
  for (const Case& c : cases) {
    // The first case presses nothing and checks the page the book opens on.
    if (c.press) Click(c.press);
    Step();
    EXPECT_EQ(book->Counter(), c.counter);
    auto* label = world().Find("Book/Counter")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, c.counter) << "what the player reads";
    int shown = 0;
    // Objects count from Page0 while the counter starts at 1, so 6/6 is Page5. The sum must be one
    // whichever page is shown.
    for (int i = 0; i < 6; ++i) shown += world().Find("Book/Page" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  Click("Book/CloseButton");
  Step();
  EXPECT_FALSE(book->Shown());
}

TEST(HelpBookPages, ASinglePageStaysShownOnBothArrows) {
  engine::RegisterUiTypes();
  engine::World world;
  auto& root = world.CreateObject("Book");
  auto& page = world.CreateObject("Page", &root);
  auto& label = world.CreateObject("Counter", &root).AddComponent<engine::Text>();
  auto& book = root.AddComponent<TutorialManager>();
  // With a single page, the page left and the page entered are the same object; hiding the old one
  // after showing the new would leave the book blank.
  book.SetSlides(&label, {&page});
  EXPECT_EQ(label.text, "1/1");
  book.Left();
  EXPECT_TRUE(page.activeSelf());
  EXPECT_EQ(label.text, "1/1");
  book.Right();
  EXPECT_TRUE(page.activeSelf());
  EXPECT_EQ(label.text, "1/1");
}

}  // namespace
}  // namespace wrenchly::testing
