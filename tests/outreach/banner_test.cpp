// The cross-promotion banner against the test's own HTTP server on 127.0.0.1: the list read,
// the game's own line dropped, one picture shown and its store page opened on a tap; a failed,
// oversized or unsafe download shows nothing.
#include <stb/stb_image_write.h>

#include "engine/core/state_dump.h"
#include "engine/render/memory_pictures.h"
#include "outreach/cross_promo_banner.h"
#include "outreach/http_fetch.h"
#include "outreach/links.h"
#include "tests/outreach/local_http_server.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

using Game = CrossPromoBanner::CrossGame;

// Makes a PNG of one flat grey in memory, so the tests need no picture files. The pixels are three
// bytes each with no padding between rows, hence the stride of width * 3.
std::string Png(int width, int height) {
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3, 200);
  std::string out;
  // The library takes a plain function pointer, so the lambda captures nothing and gets the output
  // string through context. It appends, which works however many pieces the writer hands over.
  stbi_write_png_to_func([](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  }, &out, width, height, 3, rgb.data(), width * 3);
  return out;
}

// The text given to Init and the entries that must be left in tempBase, in order.
struct ParseCase {
  const char* what;
  std::string text;
  std::vector<Game> expected;
};

TEST(CrossPromoList, LinesAreReadAsTheirFields) {
  const std::string store = "https://store.example/details?id=";
  // Puts the store address into each expected entry, so the comparison also checks that Init
  // copies it from the banner.
  auto game = [&](std::string img, std::string bundle, std::string ios = "") {
    return Game{std::move(img), std::move(bundle), std::move(ios), store};
  };
  // The running game is matched by exact letters, which is why the entry in capitals stays in the
  // list. Blank lines and lines without a second field are dropped without spoiling their
  // neighbours.
  const std::vector<ParseCase> cases = {
      {"two fields leave the other store's id empty", "https://a/1.png;com.quillmarsh.fishing", {game("https://a/1.png", "com.quillmarsh.fishing")}},
      {"three fields", "https://a/1.png,com.quillmarsh.fishing,12345", {game("https://a/1.png", "com.quillmarsh.fishing", "12345")}},
      {"CR, LF and both end lines; blank lines go",
       "https://a/1.png;com.q.one\r\nhttps://a/2.png;com.q.two\n\nhttps://a/3.png;com.q.three\r",
       {game("https://a/1.png", "com.q.one"), game("https://a/2.png", "com.q.two"), game("https://a/3.png", "com.q.three")}},
      {"\";\" and \",\" mixed on a line", "https://a/1.png;com.q.one,777", {game("https://a/1.png", "com.q.one", "777")}},
      {"a line of one field is skipped", "https://a/1.png\nhttps://a/2.png;com.q.two", {game("https://a/2.png", "com.q.two")}},
      {"the running game is removed, every line of it",
       "https://a/1.png;com.quillmarsh.wrenchly\nhttps://a/2.png;com.q.two\nhttps://a/3.png;COM.QUILLMARSH.WRENCHLY;x",
       {game("https://a/2.png", "com.q.two"), game("https://a/3.png", "COM.QUILLMARSH.WRENCHLY", "x")}},
      {"only the running game: nothing left", "https://a/1.png;com.quillmarsh.wrenchly", {}},
      {"a package identifier that would change the store address is skipped", "https://a/1.png;com.q&x=1", {}},
  };
  engine::World world;
  engine::LogCapture log;
  // One banner serves every case, so Init must replace the entries of the call before, not add to
  // them.
  auto& banner = world.CreateObject("Banner").AddComponent<CrossPromoBanner>();
  // The identifier and the store address are set before Init, which uses the first to drop the
  // game's own lines and the second to fill the entries.
  banner.bundle = "com.quillmarsh.wrenchly";
  banner.storeDetailsUrl = store;
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    banner.Init(c.text);
    EXPECT_EQ(banner.tempBase, c.expected);
  }
  // The company is the second label of the identifier: com.quillmarsh.wrenchly gives quillmarsh.
  EXPECT_EQ(banner.GetCompanyName(), "quillmarsh");
  // The address is the store prefix with the identifier joined on as it is. An identifier holding
  // "&" would therefore add a parameter of its own, which is why such lines are skipped above.
  EXPECT_EQ(game("i", "com.q.one").GetUrl(), store + "com.q.one");
}

TEST(FetchRules, OnlyHttpsOrPlainHttpOnThisMachine) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://cdn.example/list.txt", true},
      {"http://127.0.0.1:8080/list.txt", true},
      {"http://127.3.4.5/list.txt", true},
      {"http://localhost/list.txt", true},
      {"http://[::1]:9/list.txt", true},
      {"http://cdn.example/list.txt", false},
      {"http://127.0.0.1.cdn.example/list.txt", false},
      {"http://10.0.0.1/list.txt", false},
      {"ftp://cdn.example/list.txt", false},
      {"file:///etc/passwd", false},
      {"https://user@cdn.example/list.txt", false},
      {"https://cdn.example/list .txt", false},
      {"https://cdn.example/list\r\n.txt", false},
      {"", false},
  };
  for (const auto& [url, allowed] : cases) EXPECT_EQ(IsFetchableUrl(url), allowed) << url;
}

// Runs the banner in a full game against a local server. A test sets the server's answers first,
// then calls Restart() and AwaitBanner(), and reads the result from the state dump.
class BannerTest : public GameTest {
 protected:
  BannerTest() {
    // The server is a member, so it is already running when this body asks for its address. The
    // two placeholders are filled by the banner, giving /quillmarsh/android.txt in these tests.
    adSettings["banner"] = {{"bannerServerURL", server.Url("/{0}/{1}.txt")}};
    LinkOpener::Replace([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The replacement captures this and is held outside the fixture, so it has to be taken away
  // before the fixture is gone.
  ~BannerTest() override { LinkOpener::Replace(nullptr); }
  void SetUp() override {
    // A static flag that outlives the game. It is cleared before the game starts, so that a banner
    // shown by an earlier test does not carry over.
    CrossPromoData::isCrossShowed = false;
    GameTest::SetUp();
  }
  // Needed after the answers or settings change, since SetUp() has already started a game with the
  // earlier ones.
  void Restart() {
    CrossPromoData::isCrossShowed = false;
    StartGame();
  }
  CrossPromoBanner& banner() { return *world().FindFirst<CrossPromoBanner>(true); }
  // Steps the banner's routine through both downloads: each in flight is awaited on the worker
  // for at most a few seconds, never with a fixed sleep.
  void AwaitBanner() {
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      if (HttpFetch* fetch = banner().Pending()) {
        // A fatal failure leaves just this helper, so the test that called it still goes on to its
        // own checks.
        ASSERT_TRUE(fetch->WaitFor(8)) << "the download hangs";
      }
    }
  }
  nlohmann::json Dump() { return engine::StateDump::Build(world())["banner"]; }

  LocalHttpServer server;
  std::vector<std::string> opened;
};

TEST_F(BannerTest, AServedListShowsAnotherGameAndATapOpensItsStorePage) {
  // Two lines with different separators and CR LF endings. The first names the running game, so
  // one entry is left.
  server.Serve("/quillmarsh/android.txt",
               {200, server.Url("/pic.png") + ";com.quillmarsh.wrenchly\r\n" + server.Url("/pic.png") + ",com.quillmarsh.fishing,42\r\n", ""});
  server.Serve("/pic.png", {200, Png(64, 32), ""});
  Restart();
  AwaitBanner();
  // Fatal, because the lines below look up the picture that is shown.
  ASSERT_TRUE(Dump()["shown"]);
  EXPECT_EQ(Dump()["entries"].size(), 1u) << "our own game is not offered";
  EXPECT_EQ(Dump()["url"], "https://play.google.com/store/apps/details?id=com.quillmarsh.fishing");
  // Width and height differ, so a mix-up of the two would be noticed.
  const engine::MemoryPicture shown = engine::MemoryPictures::Find(banner().uiBannerImg.Get()->sprite);
  EXPECT_EQ(shown.width, 64);
  EXPECT_EQ(shown.height, 32);

  Click("CrossPromo/Picture");
  EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quillmarsh.fishing"});
  EXPECT_TRUE(log.Contains("OPEN https://play.google.com/store/apps/details?id=com.quillmarsh.fishing"));
  // The tap also puts the banner away.
  EXPECT_FALSE(Dump()["shown"]);
}

TEST_F(BannerTest, AFailedOrUnsafeDownloadShowsNothing) {
  // The logged text ties each case to its own cause. Without it, a banner that failed for some
  // other reason would pass as well.
  struct Case {
    const char* what;
    LocalHttpServer::Answer list, picture;
    const char* logged;
  };
  const std::string listLine = server.Url("/pic.png") + ";com.quillmarsh.fishing";
  // The oversized answers are one byte past their limits, 65537 and 2097153. The 2049x1 picture is
  // tiny in bytes, so the limit on its sides must be what stops it. The redirect case has no
  // picture, as the list is refused first.
  const std::vector<Case> cases = {
      {"no list", {404, "", ""}, {200, Png(8, 8), ""}, "the server answered 404"},
      {"a list over 64 KiB", {200, std::string(64 * 1024 + 1, 'x'), ""}, {200, Png(8, 8), ""}, "larger than 65536 bytes"},
      {"a list of our own game only", {200, server.Url("/pic.png") + ";com.quillmarsh.wrenchly", ""}, {200, Png(8, 8), ""},
       "names no other game"},
      {"a list moved to plain http elsewhere", {302, "", "Location: http://cdn.example/list.txt\r\n"}, {}, "neither https"},
      {"no picture", {200, listLine, ""}, {500, "", ""}, "the server answered 500"},
      {"a picture over 2 MiB", {200, listLine, ""}, {200, std::string(2 * 1024 * 1024 + 1, 'x'), ""}, "larger than 2097152"},
      {"a picture wider than 2048", {200, listLine, ""}, {200, Png(2049, 1), ""}, "larger than 2048x2048"},
      {"bytes that are no picture", {200, listLine, ""}, {200, "GIF89a? no", ""}, "is not shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Serve("/quillmarsh/android.txt", c.list);
    server.Serve("/pic.png", c.picture);
    // Cleared before the restart, so a message left by the previous case cannot satisfy this one.
    log.Clear();
    Restart();
    AwaitBanner();
    EXPECT_FALSE(Dump()["shown"]);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(BannerTest, WithoutAnEndpointNothingIsAsked) {
  adSettings["banner"] = {{"bannerServerURL", ""}};
  // The game started in SetUp() was given the server's address, so the empty one needs a new
  // start.
  Restart();
  AwaitBanner();
  EXPECT_FALSE(Dump()["shown"]);
  EXPECT_EQ(server.Requests("/quillmarsh/android.txt"), 0);
}

}  // namespace
}  // namespace wrenchly::testing
