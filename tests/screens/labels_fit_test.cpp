// Every label of every screen and popup, in English and in Russian, laid out with the fonts the
// window draws with: no text runs past its box, and none breaks onto a line its box has no room
// for (a phrase wrapped mid-way).
#include <imgui.h>

#include "engine/ui/imgui_painter.h"
#include "core/widgets.h"
#include "localization/localization_service.h"
#include "tests/screens/player_fixture.h"

namespace wrenchly::testing {
namespace {

class LabelsFitTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    ImGui::CreateContext();
    fonts_.Load();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);  // builds the atlas, no GPU
  }
  void TearDown() override {
    ImGui::DestroyContext();
    PlayerTest::TearDown();
  }

  void ExpectEveryLabelFits(const std::string& state) {
    SCOPED_TRACE(state);
    Step();
    int labels = 0;
    for (engine::Text* label : world().FindAllOf<engine::Text>(false)) {
      auto* rt = label->GetComponent<engine::RectTransform>();
      if (!label->isActiveAndEnabled() || !rt || label->text.empty() || label->color.a <= 0) continue;
      ++labels;
      // On the reference canvas, which the test's screen matches: canvas units are pixels.
      const engine::Rect box = rt->CanvasRect();
      const engine::TextLines lines =
          engine::BreakText(fonts_, label->text, label->fontSize, label->bold, box.width, label->wrap);
      const std::string where = label->gameObject().Path() + " \"" + label->text + "\"";
      EXPECT_LE(lines.widest(), box.width + 1) << where << " is wider than its box";
      EXPECT_LE(lines.height(), box.height + 1)
          << where << " takes " << lines.lines.size() << " lines; its box holds "
          << static_cast<int>(box.height / lines.lineHeight);
      // A list's lines may scroll out of its view; every other label stays on the screen.
      if (label->gameObject().GetComponentInParent<engine::ScrollRect>() == nullptr) {
        EXPECT_TRUE(box.x >= -1 && box.y >= -1 && box.xMax() <= 1281 && box.yMax() <= 721) << where << " leaves the screen";
      }
    }
    EXPECT_GT(labels, 0);
  }
  void PlayEveryScreenIn(const char* language) {
    LocalizationService::Instance(world()).SetLocalizationName(language);
    VisitEveryScreen([this](const std::string& state) { ExpectEveryLabelFits(state); });
  }

  engine::UiFonts fonts_;
};

// Every part of every car model has its name in each language, and the name fits the part
// cards' name box (the inventory's and the storage list's) and the shop panel's.
TEST_F(LabelsFitTest, EveryPartsNameIsTranslatedAndFitsItsCards) {
  const engine::SceneObject& card = *world().Find("InventoryScreen/Templates/InventoryItemTemplate/NameValueLabel", true);
  const engine::SceneObject& shop = *world().Find("ShopPanel/NameValueLabel", true);
  int parts = 0;
  for (const char* language : {"English", "Russian"}) {
    LocalizationService::Instance(world()).SetLocalizationName(language);
    for (ParametersKeeper* car : core().CarsContainer->GetComponentsInChildren<ParametersKeeper>(true))
      for (CarPart* part : car->gameObject().GetComponentsInChildren<CarPart>(true)) {
        if (part->IsFake() || part->showedname.empty()) continue;
        ++parts;
        const std::string name = PartNameInLanguage(world(), part->showedname);
        if (std::string(language) == "Russian") {
          EXPECT_NE(name, part->showedname) << part->showedname << " has no Russian name";
        }
        for (const engine::SceneObject* box : {&card, &shop}) {
          auto* label = box->GetComponent<engine::Text>();
          const engine::Vector2 size = box->GetComponent<engine::RectTransform>()->Size();
          const engine::TextLines lines = engine::BreakText(fonts_, name, label->fontSize, label->bold, size.x, label->wrap);
          EXPECT_LE(lines.height(), size.y + 1) << language << ": " << name << " in " << box->Path();
        }
      }
  }
  EXPECT_GT(parts, 0);
}

TEST_F(LabelsFitTest, EveryLabelFitsItsBoxInEnglish) { PlayEveryScreenIn("English"); }

TEST_F(LabelsFitTest, EveryLabelFitsItsBoxInRussian) { PlayEveryScreenIn("Russian"); }

}  // namespace
}  // namespace wrenchly::testing
