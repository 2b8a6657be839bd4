#pragma once
// A downloaded picture made safe to show: decoded only when its header names a size within
// bounds, so a small file claiming a huge picture never gets memory for it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/memory_pictures.h"

namespace wrenchly {

inline constexpr int kMaxBannerSide = 2048;

// The picture as RGBA, or nothing (with `why`) when it cannot be read or is larger than
// kMaxBannerSide either way.
std::optional<engine::MemoryPicture> DecodeBannerPicture(std::string_view bytes, std::string& why);

}  // namespace wrenchly
