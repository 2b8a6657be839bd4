#pragma once
// The content of each screen, popup and card, as scene descriptions (see layout_kit.h). Paths
// in reference fields are relative to the screens' root.
#include "screens/layout_kit.h"

namespace wrenchly::layout {

Json MainScreenLayout();     // the main screen with the orders screen and its details popup
Json MapScreenLayout();
Json ParkingScreenLayout();
Json ParkingPopupsLayout();  // no parking place, repair complete, lose, no money, extend time
Json UnmountScreenLayout();
Json TaskListLayout();
Json StorageScreenLayout();
Json ShopPanelLayout();
Json InventoryScreenLayout();
Json OverlaysLayout();     // money bar, loading, new-order badge, press indicator, unmount canvas, the tip
Json CelebrationLayout();  // the confetti of a paid repair or a won lot, over everything
Json SettingsScreenLayout();  // the settings with the new game's confirmation
Json PausePanelLayout();
Json SettingsGear();          // the main screen's way to the settings

}  // namespace wrenchly::layout
