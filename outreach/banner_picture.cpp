/*
 * Turns downloaded image bytes into an RGBA picture in two passes of stb_image: the header alone
 * is read and its size checked, and only then are the pixels decoded.
 */
#include "outreach/banner_picture.h"

#include <stb/stb_image.h>

#include <climits>
#include <cstring>

namespace wrenchly {

std::optional<engine::MemoryPicture> DecodeBannerPicture(std::string_view bytes, std::string& why) {
  // stb_image takes the length as an int, so a size beyond INT_MAX has to be turned away before
  // the cast below.
  if (bytes.empty() || bytes.size() > INT_MAX) {
    why = "the picture is empty";
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
    why = std::string("the picture cannot be read: ") + stbi_failure_reason();
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxBannerSide || h > kMaxBannerSide) {
    why = "the picture is " + std::to_string(w) + "x" + std::to_string(h) + ", larger than " +
          std::to_string(kMaxBannerSide) + "x" + std::to_string(kMaxBannerSide);
    return std::nullopt;
  }
  // The final 4 forces four channels whatever the file holds, while `channels` receives the file's
  // own count. The copy below relies on that 4: a 100x50 picture gives 20000 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) {
    why = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
    return std::nullopt;
  }
  engine::MemoryPicture picture;
  picture.width = w;
  picture.height = h;
  picture.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  std::memcpy(picture.rgba.data(), pixels, picture.rgba.size());
  stbi_image_free(pixels);
  return picture;
}

}  // namespace wrenchly
