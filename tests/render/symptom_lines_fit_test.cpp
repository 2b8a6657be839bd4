// Every customer complaint and its gloss, measured with the fonts the window draws with, fits
// one row of the symptom lines of the order details and the task list, so a line never wraps
// onto the gloss below it.
#include <imgui.h>

#include <fstream>

#include "engine/platform/resources.h"
#include "engine/ui/imgui_painter.h"
#include "screens/symptom_lines.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

// The language file's glossed complaints: keys are the complaints with their spaces as "_".
std::vector<std::pair<std::string, std::string>> Complaints() {
  std::vector<std::pair<std::string, std::string>> out;
  std::ifstream in(engine::Resources::ContentFolder() / "Localization" / "English.txt");
  for (std::string line; std::getline(in, line);) {
    size_t comma = line.find(',');
    if (comma == std::string::npos || static_cast<unsigned char>(line[0]) < 0x80) continue;
    std::string complaint = line.substr(0, comma);
    std::replace(complaint.begin(), complaint.end(), '_', ' ');
    out.emplace_back(complaint, line.substr(comma + 1));
  }
  return out;
}

class SymptomLinesFitTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ImGui::CreateContext();
    fonts.Load();
    ImGui::GetIO().Fonts->Build();
  }
  void TearDown() override {
    ImGui::DestroyContext();
    GameTest::TearDown();
  }
  // The width of `text` as the painter lays it out in one row.
  float Width(const std::string& text, const engine::Text& label) {
    ImFont* font = fonts.Pick(label.fontSize, label.bold);
    return font->CalcTextSizeA(label.fontSize, FLT_MAX, 0, text.c_str()).x;
  }
  engine::UiFonts fonts;
};

TEST_F(SymptomLinesFitTest, EveryComplaintAndItsGlossFitOneRow) {
  const auto complaints = Complaints();
  ASSERT_GT(complaints.size(), 40u);
  for (const char* list : {"OrderDetails/Symptoms/Container/Line1", "TaskList/Symptoms/Container/Line1"}) {
    engine::SceneObject* line = world().Find(list, true);
    ASSERT_NE(line, nullptr) << list;
    auto* text = line->GetComponent<engine::Text>();
    auto* gloss = line->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    const float lineWidth = text->rectTransform()->sizeDelta.x;
    const float glossWidth = gloss->rectTransform()->sizeDelta.x;
    for (const auto& [complaint, english] : complaints) {
      EXPECT_LE(Width(complaint, *text), lineWidth) << list << ": " << complaint;
      EXPECT_LE(Width(english, *gloss), glossWidth) << list << ": " << english;
    }
    // The complaint's row ends above the gloss.
    EXPECT_LE(text->fontSize * 1.3f + gloss->rectTransform()->sizeDelta.y, line->GetComponent<engine::RectTransform>()->sizeDelta.y)
        << list;
  }
}

}  // namespace
}  // namespace wrenchly::testing
