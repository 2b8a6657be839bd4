/*
 * Builds the three places where parts are handled: the storage side panel, the small shop panel
 * and the full inventory screen. Storage and inventory both take their card from PartCard and keep
 * it as an inactive template beside an empty scrolling container, and their components receive the
 * paths of both. The card is then adapted through its extra widgets or by index, so the order of
 * its components matters. The shop panel has no list and shows one part between two arrows.
 */
#include <string>

#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

// A part card: condition, name, sale value and picture; `extra` adds the card's own widgets.
Json PartCard(const std::string& name, const std::string& component, const std::string& p, Json fields,
              Json extra, bool pictureLast) {
  // Names here must match the paths the callers put in fields, since PartCard does not derive
  // those paths itself, apart from the broken badge's.
  Json children = Json::array({Label("ConditionValueLabel", Rect(-50, 110, 116, 30), "", 22, color::kPositive,
                                     "MiddleLeft", true),
                               // Two lines for the longer names (a corner's part in Russian).
                               Label("NameValueLabel", Rect(0, -34, 224, 42), "", 16, color::kText, "MiddleCenter",
                                     true),
                               Label("PriceValueLabel", Rect(0, -72, 220, 30), "", 22, color::kAccent,
                                     "MiddleCenter", true)});
  // The flag decides the picture's name as well as its place: true gives PartImage, false gives
  // RenderImage. The caller's image field has to follow, _partImage for storage and _renderImage
  // for the inventory.
  Json picture = Picture(pictureLast ? "PartImage" : "RenderImage", Rect(0, 40, 180, 110));
  // Appended after the three labels, or put ahead of them as the first child.
  if (pictureLast) children.push_back(picture);
  else children.insert(children.begin(), picture);
  for (auto& e : extra) children.push_back(e);
  // Shown on a broken part's card beside its red condition.
  children.push_back(Node("BrokenBadge", {Rect(56, 110, 104, 26), Fill(color::kNegative, 8)},
                          {Label("Caption", Stretched(2), "", 14, color::kText, "MiddleCenter", true, "BrokenBadge")},
                          false));
  // Added here so both kinds of card get it. p must be the card's full path with a closing slash,
  // or the field would point nowhere.
  fields["_brokenBadge"] = p + "BrokenBadge";
  // The rectangle is component 0, and StorageScreenLayout overwrites it by that index, so it has
  // to stay first.
  return Node(name, {Rect(0, 0, 240, 280), Fill(color::kCard, 10, color::kBorder), Component(component.c_str(), fields)},
              children, false);
}

}  // namespace

Json StorageScreenLayout() {
  const std::string t = "StorageScreen/Templates/StorageItemTemplate/";
  Json card = PartCard("StorageItemTemplate", "StorageItem", t,
                       {{"_conditionValueLabel", t + "ConditionValueLabel"},
                        {"_nameValueLabel", t + "NameValueLabel"},
                        {"_priceValueLabel", t + "PriceValueLabel"},
                        {"_partImage", t + "PartImage"}},
                       Json::array(), true);
  // Makes the whole storage card clickable; the inventory card carries a SellButton instead.
  card["components"].push_back(Component("Button"));
  // Replaces the 240 by 280 rectangle with a wider, lower one. The children keep their offsets and
  // still fit: the highest, ConditionValueLabel, ends at 125, under the new top edge of 130.
  card["components"][0] = Rect(0, 0, 300, 260);
  // Anchored along the parent's top edge with the pivot on it, so the container takes the full
  // width and grows downward from a height of 0 as fitContentHeight makes room for cards.
  Json content = Node("Container", {Component("RectTransform", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                                {"pivot", {0.5, 1}}, {"sizeDelta", {0, 0}}}),
                                    Component("VerticalLayoutGroup", {{"spacing", 12}, {"fitContentHeight", true},
                                                                      {"padding", {{"left", 10}, {"right", 10},
                                                                                   {"top", 10}, {"bottom", 10}}}}),
                                    Component("LayoutElement")});
  // The panel is 360 by 640, so the view is 336 by 540. Shifted down by 38, it starts 50 + 38 = 88
  // below the top, clear of the back button that ends at 64, and stops 12 above the bottom. Its
  // 336 less 20 of padding leaves 316 for cards 300 wide.
  Json view = Node("ScrollRect", {Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                                              {"sizeDelta", {-24, -100}},
                                                              {"anchoredPosition", {0, -38}}}),
                                  Component("ScrollRect", {{"content", "StorageScreen/ScrollRect/Container"}})},
                   {content});
  // Below the money bar, which stays on top of every screen.
  return Node("StorageScreen",
              {Anchored(1, 0.5f, 0, -40, 360, 640), Fill(color::kPanel, 14),
               Component("StorageScreen", {{"_backButton", "StorageScreen/BackButton"},
                                           {"_itemTemplate", "StorageScreen/Templates/StorageItemTemplate"},
                                           {"_container", "StorageScreen/ScrollRect/Container"}})},
              {Label("Title", Anchored(0, 1, 20, -14, 200, 44), "", 26, color::kText, "MiddleLeft", true, "Storage"),
               Button("BackButton", Anchored(1, 1, -12, -12, 120, 52), "Back", false), view,
               Node("Templates", {Rect(0, 0, 10, 10)}, {card}, false)},
              false);
}

Json ShopPanelLayout() {
  // Covers the panel's own widgets. _confirmPanel and _okButton use no prefix because they point
  // to NoMoneyPopup, a separate root built by ParkingPopupsLayout.
  const std::string p = "ShopPanel/";
  // The row is tightly packed: left arrow -158 to -102, picture -100 to 20, condition 22 to 98,
  // right arrow 102 to 158. Widening any of them makes it overlap its neighbour.
  Json left = Button("LeftArrow", Rect(-130, 8, 56, 56), "", false, 24);
  Json right = Button("RightArrow", Rect(130, 8, 56, 56), "", false, 24);
  // The arrows are created with an empty key and get their sign as plain text. The path goes to
  // the button's first child, its caption, and there to component 1, after the rectangle, so it
  // depends on how Button builds its caption.
  left["children"][0]["components"][1]["fields"]["text"] = "<";
  right["children"][0]["components"][1]["fields"]["text"] = ">";
  // Bottom left, a corner the workshop's screens keep free for it and where the car on the lift
  // rarely is. Not enough money opens the interface's no-money popup, which pauses the game
  // like every notice.
  return Node("ShopPanel",
              {Anchored(0, 0, 16, 16, 380, 196), Fill(color::kPanel, 14, color::kBorder),
               Component("ShopPanel", {{"_conditionValueLabel", p + "ConditionValueLabel"},
                                       {"_priceValueLabel", p + "PriceValueLabel"},
                                       {"_nameValueLabel", p + "NameValueLabel"},
                                       {"_leftArrow", p + "LeftArrow"},
                                       {"_rightArrow", p + "RightArrow"},
                                       {"_buyButton", p + "BuyButton"},
                                       {"_partImage", p + "PartImage"},
                                       {"_confirmPanel", "NoMoneyPopup"},
                                       {"_okButton", "NoMoneyPopup/CloseButton"},
                                       {"_closeButton", p + "CloseButton"}})},
              {Label("NameValueLabel", Rect(-24, 70, 292, 30), "", 17, color::kText, "MiddleLeft", true),
               Picture("PartImage", Rect(-40, 10, 120, 84)),
               // The condition of the part the buy button buys, beside its picture and apart from
               // the price below.
               Label("NewPartCaption", Rect(60, 22, 76, 22), "", 15, color::kTextDim, "MiddleCenter", false,
                     "NewPartCaption"),
               Label("ConditionValueLabel", Rect(60, -2, 76, 28), "", 22, color::kPositive, "MiddleCenter", true),
               // The buy button is the fifth child: the tutorial's copy of the panel finds it there.
               Button("BuyButton", Rect(72, -62, 200, 56), "Buy"), left, right,
               Button("CloseButton", Rect(158, 68, 48, 48), "Close", false, 20),
               Label("PriceValueLabel", Rect(-112, -62, 120, 40), "", 24, color::kAccent, "MiddleLeft", true)},
              false);
}

Json InventoryScreenLayout() {
  const std::string p = "InventoryScreen/";
  const std::string t = p + "Templates/InventoryItemTemplate/";
  // Passes false for pictureLast, so the image is named RenderImage and comes first. The
  // SellButton spans y -136 to -92, under the price, which ends at -87, and inside the card's
  // lower edge at -140.
  Json card = PartCard("InventoryItemTemplate", "InventoryItem", t,
                       {{"_conditionValueLabel", t + "ConditionValueLabel"},
                        {"_nameValueLabel", t + "NameValueLabel"},
                        {"_priceValueLabel", t + "PriceValueLabel"},
                        {"_renderImage", t + "RenderImage"},
                        {"_sellButton", t + "SellButton"}},
                       Json::array({Button("SellButton", Rect(0, -114, 200, 44), "SellPart", true, 18)}), false);
  // Each pair holds a node name and a text key, and the two may differ, as in GearBox and
  // NodeGearbox. The node names are repeated in the paths of the InventoryScreen fields below.
  const char* filters[][2] = {{"AllDetails", "FilterAll"}, {"Engine", "NodeEngine"},   {"GearBox", "NodeGearbox"},
                              {"Brakes", "NodeBrakes"},    {"Suspension", "NodeSuspension"},
                              {"Clutch", "NodeClutch"},    {"Wheels", "NodeWheels"}, {"Exhaust", "NodeExhaust"}};
  Json bar = Json::array();
  // Must count as many rounds as there are pairs. Centres go from -525 to 385 in steps of 130,
  // leaving 8 between buttons 122 wide, and i == 0 sets AllDetails apart from the other seven.
  for (int i = 0; i < 8; ++i)
    bar.push_back(Button(filters[i][0], Rect(-525 + i * 130.0f, 0, 122, 52), filters[i][1], i == 0, 16));
  // Check is centred on Box, 20 units inside 30, so a rim of 5 stays visible when the toggle is
  // on.
  Json toggle = Node("ThisCarToggle", {Anchored(0, 1, 420, -10, 220, 52), Fill(color::kCard, 10, color::kBorder),
                                       Component("Toggle", {{"checkmark", p + "ThisCarToggle/Check"}})},
                     {// The box the check fills, so the toggle reads as one while off.
                      Node("Box", {Rect(-84, 0, 30, 30), Fill(color::kDark, 7, color::kBorder)}),
                      Node("Check", {Rect(-84, 0, 20, 20), Fill(color::kAccent, 5)}),
                      Label("Caption", Rect(26, 0, 160, 44), "", 18, color::kText, "MiddleLeft", true, "ThisCar")});
  // The cellSize repeats the 240 by 280 of PartCard; a new card size has to be set in both.
  Json content = Node("Container", {Component("RectTransform", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}},
                                                                {"pivot", {0.5, 1}}, {"sizeDelta", {0, 0}}}),
                                    Component("GridLayoutGroup", {{"cellSize", {240, 280}}, {"cellSpacing", {16, 16}},
                                                                  {"fitContentHeight", true},
                                                                  {"padding", {{"left", 20}, {"top", 10},
                                                                               {"bottom", 10}}}})});
  // The view is 170 lower than the screen and shifted down by 70, so it begins 85 + 70 = 155 from
  // the top and ends 15 from the bottom. The filter bar ends at 84 + 56 = 140, which leaves 15
  // between them.
  Json view = Node("ScrollRect", {Component("RectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
                                                              {"sizeDelta", {-40, -170}},
                                                              {"anchoredPosition", {0, -70}}}),
                                  Component("ScrollRect", {{"content", p + "ScrollRect/Container"}})},
                   {content});
  // Has no component of its own: its buttons and picture are fields of InventoryScreen, which also
  // gets the panel's path. The PartImage here is the popup's picture, not the card's, which is
  // called RenderImage.
  Json confirm = Popup("ConfirmPanel", 520, 380, "SellPartTitle", Json::array(),
                       {Picture("PartImage", Rect(0, 30, 220, 150)),
                        Button("NoButton", Rect(-120, -120, 200, 56), "No", false),
                        Button("YesButton", Rect(120, -120, 200, 56), "Sell")});
  return ScreenPanel(
      "InventoryScreen", "Inventory",
      {Component("InventoryScreen", {{"_backButton", p + "BackButton"},
                                     {"_inventoryItemTemplate", p + "Templates/InventoryItemTemplate"},
                                     {"_container", p + "ScrollRect/Container"},
                                     {"_allDetails", p + "Filters/AllDetails"},
                                     {"_engine", p + "Filters/Engine"},
                                     {"_gearBox", p + "Filters/GearBox"},
                                     {"_brakes", p + "Filters/Brakes"},
                                     {"_suspension", p + "Filters/Suspension"},
                                     {"_clutch", p + "Filters/Clutch"},
                                     {"_wheels", p + "Filters/Wheels"},
                                     {"_exhaust", p + "Filters/Exhaust"},
                                     {"_thisCarToggle", p + "ThisCarToggle"},
                                     {"_scrollRect", p + "ScrollRect"},
                                     {"_confirmPanel", p + "ConfirmPanel"},
                                     {"_yesButton", p + "ConfirmPanel/YesButton"},
                                     {"_noButton", p + "ConfirmPanel/NoButton"},
                                     {"_partImage", p + "ConfirmPanel/PartImage"},
                                     {"_emptyLabel", p + "EmptyLabel"}})},
      {Node("Filters", {Anchored(0.5f, 1, 0, -84, 1060, 56)}, bar), toggle, view,
       Label("EmptyLabel", Rect(0, -40, 600, 60), "", 28, color::kTextDim, "MiddleCenter", false, "InventoryEmpty"),
       Node("Templates", {Rect(0, 0, 10, 10)}, {card}, false), confirm,
       BackButton()});
}

}  // namespace wrenchly::layout
