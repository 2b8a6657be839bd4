#pragma once
// The smaller levels of a picture's mipmap, made on the CPU. A software rasteriser generates
// mipmaps by drawing with a shader it first has to compile, which costs more than the picture
// itself; the box filter here gives the same levels (each pixel the mean of the 2x2 it covers)
// and uploads the same way on every driver.
#include <cstdint>
#include <vector>

namespace engine {

struct MipLevel {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// Levels 1 .. n of an RGBA picture of width x height (level 0 is the picture itself), down to
// 1x1; each level is half the one above, rounded down, at least one pixel.
std::vector<MipLevel> MipLevelsBelow(const std::uint8_t* rgba, int width, int height);

}  // namespace engine
