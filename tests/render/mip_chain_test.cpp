// Mipmap levels made on the CPU: sizes down to one pixel, each pixel the mean of what it covers.
#include <gtest/gtest.h>

#include "engine/render/mip_chain.h"

namespace {

using engine::MipLevelsBelow;

std::vector<std::uint8_t> Grey(std::initializer_list<int> values) {
  std::vector<std::uint8_t> rgba;
  for (int v : values)
    for (int k = 0; k < 4; ++k) rgba.push_back(static_cast<std::uint8_t>(k == 3 ? 255 : v));
  return rgba;
}

TEST(MipChain, HalvesDownToOnePixelWhateverTheShape) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  for (const Case& c : std::vector<Case>{{8, 2, {{4, 1}, {2, 1}, {1, 1}}}, {3, 5, {{1, 2}, {1, 1}}}, {1, 1, {}}}) {
    std::vector<std::uint8_t> picture(static_cast<size_t>(c.width * c.height * 4), 7);
    auto levels = MipLevelsBelow(picture.data(), c.width, c.height);
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(std::make_pair(levels[i].width, levels[i].height), c.sizes[i]) << c.width << "x" << c.height << " level " << i + 1;
      EXPECT_EQ(levels[i].rgba.size(), static_cast<size_t>(levels[i].width * levels[i].height * 4));
      EXPECT_EQ(levels[i].rgba, std::vector<std::uint8_t>(levels[i].rgba.size(), 7)) << "a flat picture stays flat";
    }
  }
}

TEST(MipChain, EachPixelIsTheRoundedMeanOfItsSquare) {
  // 4x2: two squares, then one pixel of all eight.
  auto rgba = Grey({0, 100, 10, 20, 200, 255, 30, 41});
  auto levels = MipLevelsBelow(rgba.data(), 4, 2);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].rgba, Grey({139, 25}));  // (0+100+200+255)/4 = 138.75, (10+20+30+41)/4 = 25.25
  EXPECT_EQ(levels[1].rgba, Grey({82}));       // (139+25)/2 from a 2x1 level: the one row counts twice
}

}  // namespace
