#pragma once
// The outreach: the ads manager with its providers and panels, the notifications, the
// cross-promotion banner, and what the main screen gains (the earn button, the About panel and
// the banner's place), built from content/outreach. The settings files there say which ad
// provider plays, where the links lead and where the banner's list comes from.
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace wrenchly {

void BuildOutreach(engine::World& world);

// Settings laid over the outreach's content files when the game is built: {"ads": {...},
// "banner": {...}} with the files' own keys. Tests use them; the game leaves them empty. An ads
// provider of "none" gives a game with no advertisement at all.
engine::Json& OutreachSettingsOverride();

// The environment variable that, when set, replaces the banner's list endpoint.
inline constexpr const char* kBannerEndpointVariable = "WRENCHLY_CROSS_PROMO_URL";

}  // namespace wrenchly
