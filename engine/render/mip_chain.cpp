/*
 * Shrinks a picture level by level, each one averaged from the level before it, until both sides
 * are one pixel. A 5x1 picture gives 2x1 and then 1x1; a 1x1 picture gives no levels.
 */
#include "engine/render/mip_chain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<MipLevel> MipLevelsBelow(const std::uint8_t* rgba, int width, int height) {
  std::vector<MipLevel> levels;
  const std::uint8_t* above = rgba;
  int aw = width, ah = height;
  while (aw > 1 || ah > 1) {
    MipLevel level{std::max(1, aw / 2), std::max(1, ah / 2), {}};
    level.rgba.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    for (int y = 0; y < level.height; ++y) {
      // A side of one pixel has no second row or column to take.
      const int y0 = 2 * y, y1 = std::min(2 * y + 1, ah - 1);
      for (int x = 0; x < level.width; ++x) {
        const int x0 = 2 * x, x1 = std::min(2 * x + 1, aw - 1);
        auto at = [&](int px, int py) { return above + (static_cast<std::size_t>(py) * static_cast<std::size_t>(aw) + static_cast<std::size_t>(px)) * 4; };
        const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
        std::uint8_t* out = &level.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x)) * 4];
        // The added 2 rounds to nearest: 1, 2, 2, 2 sums to 7 and gives 9 / 4 = 2, where plain
        // division would give 1.
        for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    levels.push_back(std::move(level));
    // Taken after the move, since the local level dies with this pass while its pixels live on in
    // levels.
    above = levels.back().rgba.data();
    aw = levels.back().width;
    ah = levels.back().height;
  }
  return levels;
}

}  // namespace engine
