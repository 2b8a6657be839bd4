// The car pictures on the cards are drawn from the car models, and a car's body style shows in
// its outline: measured on the picture's car pixels (everything off the plate) as the outline's
// height against its length and the height of its top along the length (bonnet, windscreen,
// roof, boot or tail). Each picture is written next to the test for a person to look at.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <filesystem>
#include <map>
#include <set>

#include "car/parameters_keeper.h"
#include "core/game_manager.h"
#include "engine/platform/resources.h"
#include "tests/render/render_fixture.h"
#include "workshop/car_constructor_core.h"

namespace wrenchly::testing {
namespace {

constexpr int kProfileBins = 16;

struct Outline {
  float aspect = 0;  // height over length of the car pixels' box
  bool whole = false;  // the car clear of the picture's edges
  // The top's height (a share of the full height) in stretches along the length, front first.
  std::vector<float> profile = std::vector<float>(kProfileBins, 0.0f);
};

// The picture's rows come bottom first; the car's three-quarter view shows its front on the left.
Outline Measure(const std::vector<unsigned char>& rgba, int w, int h) {
  auto isCar = [&](int x, int y) {
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return std::abs(p[0] - 0x4A) + std::abs(p[1] - 0x56) + std::abs(p[2] - 0x64) > 24;
  };
  std::vector<int> top(w, -1);
  int minX = w, maxX = -1, minY = h, maxY = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (isCar(x, y)) {
        top[x] = std::max(top[x], y);
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  Outline o;
  if (maxX < 0) return o;
  float length = static_cast<float>(maxX - minX + 1), height = static_cast<float>(maxY - minY + 1);
  o.aspect = height / length;
  o.whole = minX > 0 && minY > 0 && maxX < w - 1 && maxY < h - 1;
  for (int x = minX; x <= maxX; ++x) {
    float share = top[x] < 0 ? 0 : static_cast<float>(top[x] - minY + 1) / height;
    int bin = std::min(kProfileBins - 1, static_cast<int>(static_cast<float>(x - minX) / length * kProfileBins));
    o.profile[bin] = std::max(o.profile[bin], share);
  }
  return o;
}

class CarSilhouettes : public GameRenderTest {};

TEST_F(CarSilhouettes, EachBodyStyleGivesTheCardPictureItsOwnOutline) {
  Frame();
  std::map<std::string, std::string> styleOf;
  for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::ContentFolder() / "cars" / "models")) {
    std::ifstream in(entry.path());
    engine::Json model = engine::Json::parse(in);
    styleOf[model.value("CarName", "")] = model.value("style", "sedan");
  }
  auto& textures = runtime->window().renderer().textures();
  auto* cars = GameManager::Instance(world)->ConstructorCore()->CarsContainer.Get();
  ASSERT_NE(cars, nullptr);
  struct Seen {
    std::string car, style;
    Outline outline;
  };
  std::vector<Seen> seen;
  stbi_flip_vertically_on_write(1);
  for (ParametersKeeper* car : cars->GetComponentsInChildren<ParametersKeeper>(true)) {
    std::string name = "cars/" + car->CarName + ".png";
    engine::GlTexture picture = textures.Find(name);
    ASSERT_NE(picture.id, 0u) << name;
    auto rgba = textures.ReadTarget(name);
    std::string file = "car_picture_" + car->CarName + ".png";
    stbi_write_png(file.c_str(), picture.width, picture.height, 4, rgba.data(), picture.width * 4);
    ASSERT_TRUE(styleOf.count(car->CarName)) << car->CarName << " has no model file";
    seen.push_back({car->CarName, styleOf[car->CarName], Measure(rgba, picture.width, picture.height)});
    const Outline& o = seen.back().outline;
    std::printf("%-10s %-9s height/length %.3f, top along the length", car->CarName.c_str(), seen.back().style.c_str(),
                o.aspect);
    for (float p : o.profile) std::printf(" %.2f", p);
    std::printf("\n");
    EXPECT_TRUE(o.whole) << car->CarName << ": the whole car is in the picture";
    EXPECT_GT(o.aspect, 0.2f) << car->CarName;
  }
  std::set<std::string> styles;
  for (const Seen& s : seen) styles.insert(s.style);
  EXPECT_GE(styles.size(), 5u) << "saloon, hatchback, estate, van or 4x4, coupe";
  for (const Seen& a : seen)
    for (const Seen& b : seen) {
      if (a.style == b.style || a.car > b.car) continue;
      float bins = 0;
      for (int i = 0; i < kProfileBins; ++i) bins = std::max(bins, std::abs(a.outline.profile[i] - b.outline.profile[i]));
      float apart = std::max(std::abs(a.outline.aspect - b.outline.aspect) / 0.04f, bins / 0.1f);
      EXPECT_GE(apart, 1.0f) << a.car << " (" << a.style << ") and " << b.car << " (" << b.style
                             << ") have pictures of the same outline";
    }
}

}  // namespace
}  // namespace wrenchly::testing
