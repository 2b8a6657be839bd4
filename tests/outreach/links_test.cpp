// The About panel's links as the player taps them, the addresses refused, and the programs the
// links start getting their arguments as they are, with no shell between.
#include <filesystem>

#include "outreach/hx_social_buttons.h"
#include "outreach/link_settings.h"
#include "outreach/links.h"
#include "outreach/spawn.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

// Catches the addresses passed to LinkOpener in a list, so that no test starts a real browser.
class LinksTest : public GameTest {
 protected:
  LinksTest() {
    LinkOpener::Replace([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Undoes the replacement, which captures this and would otherwise point at a destroyed fixture.
  ~LinksTest() override { LinkOpener::Replace(nullptr); }
  // Clears the list first, so an address from an earlier tap is not taken for this one. A button
  // that opens nothing gives a readable text, not a read from an empty list.
  std::string Tap(const std::string& button) {
    opened.clear();
    Click(button);
    return opened.empty() ? std::string("(nothing opened)") : opened.back();
  }
  std::vector<std::string> opened;
};

TEST_F(LinksTest, EachButtonOfTheAboutPanelOpensItsPage) {
  Step();
  Click("AboutButton");
  ASSERT_TRUE(world().Find("MainScreen/OutreachControls/AboutPanel")) << "the panel opens";
  Step();
  // Percent-encoded because it travels as a parameter of another address: ":" becomes %3A and "/"
  // becomes %2F.
  const std::string store = "https%3A%2F%2Fplay.google.com%2Fstore%2Fapps%2Fdetails%3Fid%3Dcom.quillmarsh.wrenchly";
  EXPECT_EQ(Tap("PrivacyButton"), "https://quillmarsh.example/privacy");
  EXPECT_EQ(Tap("ShareButtonA"), "https://www.facebook.com/sharer/sharer.php?u=" + store);
  EXPECT_EQ(Tap("ShareButtonB"), "https://twitter.com/intent/tweet?url=" + store + "&title=Wrenchly");
  EXPECT_EQ(Tap("MoreGamesButton"), "https://play.google.com/store/search?c=apps&q=pub:Quillmarsh+Games");
  EXPECT_EQ(Tap("RateButton"), "https://play.google.com/store/apps/details?id=com.quillmarsh.wrenchly");
  Click("AboutPanel/Window/CloseButton");
  // Find without the true argument passes over hidden objects, so a null result means the panel is
  // closed.
  EXPECT_FALSE(world().Find("MainScreen/OutreachControls/AboutPanel")) << "and closes";
}

TEST_F(LinksTest, TheShareTextsAreEscapedAndAnUnknownAccountHasNoPrivacyPage) {
  auto& social = world().CreateObject("Social").AddComponent<HxSocialButtons>();
  social.bundle = "com.quillmarsh.wrenchly";
  social.title = "Fix & sell";
  social.description = "cars, fast";
  // Compares from "&title" onwards. The "&" and the comma inside the texts must be escaped, or
  // they could be read as part of the address.
  EXPECT_EQ(social.GetShareURLB().substr(social.GetShareURLB().find("&title")), "&title=Fix%20%26%20sell&description=cars%2C%20fast");
  // One identifier with another company in it, and one with no second label at all. Both give an
  // empty address and a warning.
  for (const char* bundle : {"org.other.game", "short"}) {
    log.Clear();
    social.bundle = bundle;
    EXPECT_EQ(social.GetPrivacyURL(), "") << bundle;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Quillmarsh.Utilites.HxSocialButtons: Unknown account"));
  }
  auto& more = world().CreateObject("More").AddComponent<URLButton>();
  more.bundle = "com.q";
  more.companyName = "Before";
  more.SetCompanyName();
  EXPECT_EQ(more.companyName, "Before") << "a short identifier leaves the name as it was";
}

TEST(LinkRules, OnlyHttpAddressesWithoutControlCharactersAreOpened) {
  engine::LogCapture log;
  std::vector<std::string> opened;
  LinkOpener::Replace([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // Besides other schemes, the list has addresses without a host and one that starts with a dash,
  // which a program could read as an option.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a.example/x y", "https://a.example/\x1b[2J",
                          "https://a.example/\n--help", "-https://a.example", "https://", "https:///path", "", "xdg-open"})
    EXPECT_FALSE(LinkOpener::OpenURL(bad)) << bad;
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(log.Contains("\x1b")) << "a refused address is logged without its escapes";
  // The scheme is matched whatever its case, and the address is passed on unchanged.
  EXPECT_TRUE(LinkOpener::OpenURL("HTTPS://a.example/page?x=1&y=2"));
  EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://a.example/page?x=1&y=2"});
  // There is no fixture here to do this, and the replacement refers to the local list.
  LinkOpener::Replace(nullptr);
}

TEST(Spawn, ArgumentsReachTheProgramAsTheyAreWithNoShell) {
  const auto marker = std::filesystem::temp_directory_path() / "wrenchly-spawn-marker";
  // A marker left by an earlier run would make the check below fail.
  std::filesystem::remove(marker);
  // Holds two ways to make a shell create the marker, a substitution and a second command. The
  // program test exits with 0 when both copies arrive whole and equal.
  const std::string sneaky = "$(touch " + marker.string() + "); touch " + marker.string();
  EXPECT_EQ(RunToEnd({"test", sneaky, "=", sneaky}), 0) << "one argument, word for word";
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EQ(RunToEnd({"false"}), 1);
  // -1 marks a program that could not be started, which keeps it apart from the exit status 1
  // above.
  EXPECT_EQ(RunToEnd({"wrenchly-no-such-program"}), -1);
}

}  // namespace
}  // namespace wrenchly::testing
