/*
 * Builds the parking screen, the notices and questions shown as popups, the small overlays such as
 * the money bar, and the confetti. ParkingScreenLayout and CelebrationLayout each return one tree,
 * while ParkingPopupsLayout and OverlaysLayout return arrays of separate roots, so paths into
 * those start at the popup's or overlay's own name. Some popups are built by a helper and then
 * adjusted by index, which ties that code to the order of children and components. Most pieces
 * start inactive and are there to be switched on later.
 */
#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

// A template, inactive and kept under Templates, so its paths name that place. The field
// PressToWinButton has no leading underscore, unlike the other fields of its component, and the
// key must stay as written.
Json SlotCard() {
  const std::string p = "ParkingScreen/Templates/SlotItemTemplate/";
  // Centred at -150 like the Countdown label, so a change to the position of one usually concerns
  // the other. The caption is given as text, not as a key.
  Json sell = Node("SellButton", {Rect(0, -150, 220, 56), Fill(color::kPositive, 10), Component("Button")},
                   {Label("Caption", Stretched(), "SELL", 20, color::kDark, "MiddleCenter", true)});
  return Node("SlotItemTemplate",
              {Rect(0, 0, 270, 380), Fill(color::kCard, 10, color::kBorder), Component("Button"),
               Component("ParkingSlotItem", {{"PressToWinButton", p + "PressToWinButton"},
                                             {"_parkingImage", p + "ParkingImage"},
                                             {"_carShadow", p + "CarShadow"},
                                             {"_carName", p + "CarName"},
                                             {"_statusText", p + "StatusBadge/StatusText"},
                                             {"_sellButton", p + "SellButton"},
                                             {"_countdown", p + "Countdown"}})},
              {Label("CarName", Rect(0, 150, 240, 36), "", 24, color::kText, "MiddleCenter", true),
               Node("StatusBadge", {Rect(0, 108, 150, 32), Fill(color::kBorder, 10)},
                    {Label("StatusText", Stretched(), "", 16, color::kWaiting, "MiddleCenter", true)}),
               Label("Lot", Rect(0, -90, 240, 26), "P", 18, color::kTextDim, "MiddleCenter", true),
               // The time a customer's car has left, while it waits or is in work: where the sell
               // button of a repaired car stands, as the two never show together.
               Label("Countdown", Rect(0, -150, 220, 40), "", 26, color::kText, "MiddleCenter", true),
               Node("CarShadow", {Rect(0, -40, 220, 26), Component("Image", {{"color", "#00000066"},
                                                                               {"cornerRadius", 13},
                                                                               {"raycastTarget", false}})}),
               Picture("ParkingImage", Rect(0, 20, 240, 140)), sell,
               Button("PressToWinButton", Rect(0, -200, 200, 40), "Win", false, 16)},
              false);
}

// A popup with a message, one button and optional extra children. With pauses true the button also
// becomes the close button of a PopupPanel; with false the popup gets no component from here, and
// the caller has to wire the button itself.
Json SimplePopup(const std::string& name, const std::string& titleKey, const std::string& textKey,
                 const std::string& buttonName, const std::string& buttonKey, Json extra = Json::array(),
                 bool pauses = true) {
  // The message comes first, the button second and the extras after them. The callers below reach
  // the message as children[2], since Popup puts two children of its own ahead of these; changing
  // the order here would make them move the wrong widget.
  Json children = Json::array({Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false,
                                     textKey),
                               Button(buttonName, Rect(0, -110, 240, 60), buttonKey)});
  for (auto& e : extra) children.push_back(e);
  Json components = Json::array();
  // The path is the popup's name and the button's name, as in NoMoneyPopup/CloseButton, which
  // ShopPanelLayout also uses for its _okButton.
  if (pauses) components.push_back(Component("PopupPanel", {{"_closeButtons", Json::array({name + "/" + buttonName})}}));
  return Popup(name, 600, 340, titleKey, components, children);
}

}  // namespace

Json ParkingScreenLayout() {
  // The grid's cellSize of 270 by 380 repeats the size of SlotCard, so change them together. Four
  // cells need 15 + 4 * 270 + 3 * 20 = 1155 of the container's 1200 units, and one row needs 10 +
  // 380 = 390 of its 400, so a fifth slot in the row or a second row would not fit inside.
  return ScreenPanel(
      "ParkingScreen", "Parking",
      {Component("ParkingScreen", {{"_backButton", "ParkingScreen/BackButton"},
                                   {"_slotContainer", "ParkingScreen/SlotContainer"},
                                   {"_slotItemTemplate", "ParkingScreen/Templates/SlotItemTemplate"},
                                   {"_buyForGold", "ParkingScreen/BuyForGold"},
                                   {"_buyPlacePriceValue", "ParkingScreen/BuyForGold/BuyPlacePriceValue"}})},
      {Node("SlotContainer", {Rect(0, 10, 1200, 400),
                              Component("GridLayoutGroup", {{"cellSize", {270, 380}}, {"cellSpacing", {20, 20}},
                                                            {"padding", {{"left", 15}, {"top", 10}}}})}),
       Node("Templates", {Rect(0, 0, 10, 10)}, {SlotCard()}, false),
       Node("BuyForGold", {Anchored(0.5f, 0, 0, 24, 360, 64), Fill(color::kAccent, 10), Component("Button")},
            {Label("Caption", Rect(-50, 0, 240, 56), "", 20, color::kDark, "MiddleCenter", true, "BuyPlace"),
             Label("BuyPlacePriceValue", Rect(108, 0, 110, 56), "", 22, color::kDark, "MiddleRight", true)}),
       BackButton()});
}

Json ParkingPopupsLayout() {
  // PopupPanel has no _closeButtons here: both buttons are handed to the NoParkingPlacePopup
  // component. The spelling BuyParkinglPace is shared by the node and the path, and has to stay
  // the same in both.
  Json noPlace = Popup(
      "NoParkingPlacePopup", 600, 340, "NoParkingTitle",
      {Component("NoParkingPlacePopup", {{"_closeParkingPlacePopup", "NoParkingPlacePopup/CloseParkingPlacePopup"},
                                         {"_buyParkinglPace", "NoParkingPlacePopup/BuyParkinglPace"}}),
       Component("PopupPanel")},
      {Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false, "NoParkingText"),
       Button("CloseParkingPlacePopup", Rect(-140, -110, 240, 60), "NotNow", false),
       Button("BuyParkinglPace", Rect(140, -110, 240, 60), "BuyPlace")});
  // The default message box spans y -20 to 60 and would cover RewardText, which spans -17 to 33.
  // Moved to 62 with a height of 40, it spans 42 to 82 and clears the amount.
  Json complete = SimplePopup("RepairCompletePopup", "RepairComplete", "RewardCaption", "CloseButton", "Great",
                              Json::array({Label("RewardText", Rect(0, 8, 400, 50), "", 34, color::kPositive,
                                                 "MiddleCenter", true)}));
  // The caption sits right under the title and over the amount it introduces.
  complete["children"][2]["components"][0] = Rect(0, 62, 520, 40);
  Json failed = SimplePopup("LosePopup", "OrderFailed", "OrderFailedText", "OkButton", "Ok",
                            Json::array({Label("ChargedCaption", Rect(0, -10, 520, 28), "", 18, color::kTextDim,
                                               "MiddleCenter", false, "ChargedCaption"),
                                         Label("ChargedText", Rect(0, -46, 400, 44), "", 30, color::kNegative,
                                               "MiddleCenter", true)}));
  // children[2] is the message and components[0] its rectangle. At 56 with a height of 60 it spans
  // 26 to 86, above ChargedCaption, whose top is at 4; the default box would have reached down to
  // -20.
  failed["children"][2]["components"][0] = Rect(0, 56, 520, 60);
  failed["components"].push_back(Component("OrderFailedPopup", {{"_chargedText", "LosePopup/ChargedText"}}));
  const std::string r = "AuctionRepairedPopup/";
  // LaterButton is listed twice, as a close button of PopupPanel and as a field of
  // AuctionRepairedPopup, while SellButton is known to the second component alone.
  Json repaired = Popup("AuctionRepairedPopup", 600, 340, "AuctionRepairedTitle",
                        {Component("PopupPanel", {{"_closeButtons", Json::array({r + "LaterButton"})}}),
                         Component("AuctionRepairedPopup", {{"_carName", r + "CarName"},
                                                            {"_sellButton", r + "SellButton"},
                                                            {"_laterButton", r + "LaterButton"}})},
                        {Label("CarName", Rect(0, 46, 520, 40), "", 28, color::kPositive, "MiddleCenter", true),
                         Label("Message", Rect(0, -6, 520, 56), "", 20, color::kTextDim, "MiddleCenter", false,
                               "AuctionRepairedText"),
                         Button("LaterButton", Rect(-140, -110, 240, 60), "Later", false),
                         Button("SellButton", Rect(140, -110, 240, 60), "Sell")});
  complete["components"].push_back(
      Component("RepairCompletePopup", {{"_closeButton", "RepairCompletePopup/CloseButton"},
                                        {"_rewardText", "RepairCompletePopup/RewardText"}}));
  // Has no PopupPanel, unlike the other five popups, so both answers go through the
  // ExtendTimePopup component. Its field names carry no underscore.
  Json extend = Popup("ExtendTimePopup", 600, 340, "ExtendTimeTitle",
                      {Component("ExtendTimePopup", {{"yesButton", "ExtendTimePopup/YesButton"},
                                                     {"noButton", "ExtendTimePopup/NoButton"}})},
                      {Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false,
                             "ExtendTimeText"),
                       Button("NoButton", Rect(-140, -110, 240, 60), "No", false),
                       Button("YesButton", Rect(140, -110, 240, 60), "WatchAd")});
  // NoMoneyPopup has to remain a root with this name, because the shop panel refers to it from
  // another tree.
  return Json::array({noPlace, complete, failed,
                      SimplePopup("NoMoneyPopup", "NoMoney", "NoMoneyText", "CloseButton", "Ok"), extend, repaired});
}

// Six separate roots, of which the money bar alone starts active.
Json OverlaysLayout() {
  // The bar only shows the money: taps go through it to whatever lies under its corner.
  Json moneyFill = Fill(color::kPanel, 14, color::kBorder);
  // Changed before the fill is put into the node below, so no index into the finished tree is
  // needed, as it is for the tip box.
  moneyFill["fields"]["raycastTarget"] = false;
  Json money = Node("MoneyBar", {Anchored(1, 1, -16, -10, 200, 52), moneyFill},
                    {Node("Coin", {Rect(-70, 0, 34, 34), Component("Image", {{"color", color::kWaiting},
                                                                              {"cornerRadius", 17},
                                                                              {"raycastTarget", false}})},
                          {Label("Glyph", Stretched(), "$", 20, color::kDark, "MiddleCenter", true)}),
                     Label("GoldLabel", Rect(20, 0, 130, 44), "0", 26, color::kAccent, "MiddleRight", true)});
  Json loading = Node("Loading", {Stretched(), Fill(color::kVeil)},
                      {Label("Caption", Rect(0, 0, 600, 60), "", 34, color::kText, "MiddleCenter", true, "Loading")},
                      false);
  // Pinned to the upper right corner of the Orders button, which covers x -228 to -32 and y 24 to
  // 88 from the bottom centre; the badge covers -66 to -38 and 76 to 104. It is not a child of
  // that button and will not follow if the row moves. The radius of 14 is half its size, which
  // makes it round.
  Json badge = Node("NewOrder", {Anchored(0.5f, 0, -52, 76, 28, 28),
                                 Component("Image", {{"color", color::kNegative}, {"cornerRadius", 14},
                                                     {"raycastTarget", false}})},
                    {Label("Glyph", Stretched(), "!", 18, color::kText, "MiddleCenter", true)}, false);
  // Starts with a fillAmount of 0, so the ring is empty until something raises it.
  Json press = Node("PressIndicator",
                    {Rect(0, 0, 96, 96), Component("Image", {{"color", color::kAccent}, {"fillMethod", "Radial360"},
                                                             {"fillAmount", 0}, {"ringThickness", 10},
                                                             {"raycastTarget", false}})},
                    {}, false);
  Json canvas = Node("UnmountCanvas", {Stretched()}, {}, false);
  // Under the workshop's mode bar and its shortcut, where the eye goes after a tap on a part.
  Json tipBox = Node("TipBox", {Anchored(0.5f, 1, -90, -140, 480, 56), Fill(color::kDark, 12, color::kAccent)},
                     {Label("TipText", Stretched(12), "", 20, color::kText, "MiddleCenter", true)}, false);
  // components[1] is the Fill, as the rectangle stands first in the node's list. Without this the
  // box could catch taps meant for what lies beneath.
  tipBox["components"][1]["fields"]["raycastTarget"] = false;
  return Json::array({canvas, money, badge, loading, press, tipBox});
}

Json CelebrationLayout() {
  // Confetti in the palette's bright colours, over every popup; the burst places them.
  const char* colours[] = {color::kAccent, color::kPositive, color::kWaiting, color::kText};
  Json pieces = Json::array();
  Json refs = Json::array();
  // Width depends on i % 3, height on i % 2 and colour on i % 4, so the look repeats after 12
  // pieces and the 36 make three rounds. For example, i = 0 is 10 by 22 in the first colour and i
  // = 3 is 10 by 12 in the fourth.
  for (int i = 0; i < 36; ++i) {
    const std::string name = "Piece" + std::to_string(i + 1);
    // The name counts from 1, so entry 0 of _pieces is Celebration/Piece1.
    refs.push_back("Celebration/" + name);
    pieces.push_back(Node(name, {Rect(0, 400, i % 3 == 0 ? 10.0f : 14.0f, i % 2 == 0 ? 22.0f : 12.0f),
                                 Component("Image", {{"color", colours[i % 4]}, {"cornerRadius", 3},
                                                     {"raycastTarget", false}})}));
  }
  return Node("Celebration",
              {Stretched(), Component("AudioSource", {{"clip", "celebrate"}}),
               Component("Celebration", {{"_pieces", refs}, {"_sound", "Celebration"}})},
              pieces, false);
}

}  // namespace wrenchly::layout
