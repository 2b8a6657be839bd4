#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

Json SlotCard() {
  const std::string p = "ParkingScreen/Templates/SlotItemTemplate/";
  Json sell = Node("SellButton", {Rect(0, -150, 220, 56), Fill(color::kPositive, 10), Component("Button")},
                   {Label("Caption", Stretched(), "SELL", 20, color::kDark, "MiddleCenter", true)});
  return Node("SlotItemTemplate",
              {Rect(0, 0, 270, 380), Fill(color::kCard, 10, color::kBorder), Component("Button"),
               Component("ParkingSlotItem", {{"PressToWinButton", p + "PressToWinButton"},
                                             {"_parkingImage", p + "ParkingImage"},
                                             {"_carShadow", p + "CarShadow"},
                                             {"_carName", p + "CarName"},
                                             {"_statusText", p + "StatusBadge/StatusText"},
                                             {"_sellButton", p + "SellButton"}})},
              {Label("CarName", Rect(0, 150, 240, 36), "", 24, color::kText, "MiddleCenter", true),
               Node("StatusBadge", {Rect(0, 108, 150, 32), Fill(color::kBorder, 10)},
                    {Label("StatusText", Stretched(), "", 16, color::kWaiting, "MiddleCenter", true)}),
               Label("Lot", Rect(0, -90, 240, 26), "P", 18, color::kTextDim, "MiddleCenter", true),
               Node("CarShadow", {Rect(0, -40, 220, 26), Component("Image", {{"color", "#00000066"},
                                                                               {"cornerRadius", 13},
                                                                               {"raycastTarget", false}})}),
               Picture("ParkingImage", Rect(0, 20, 240, 140)), sell,
               Button("PressToWinButton", Rect(0, -200, 200, 40), "Win", false, 16)},
              false);
}

Json SimplePopup(const std::string& name, const std::string& titleKey, const std::string& textKey,
                 const std::string& buttonName, const std::string& buttonKey, Json extra = Json::array(),
                 bool pauses = true) {
  Json children = Json::array({Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false,
                                     textKey),
                               Button(buttonName, Rect(0, -110, 240, 60), buttonKey)});
  for (auto& e : extra) children.push_back(e);
  Json components = Json::array();
  if (pauses) components.push_back(Component("PopupPanel", {{"_closeButtons", Json::array({name + "/" + buttonName})}}));
  return Popup(name, 600, 340, titleKey, components, children);
}

}  // namespace

Json ParkingScreenLayout() {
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
             Label("BuyPlacePriceValue", Rect(120, 0, 110, 56), "", 22, color::kDark, "MiddleRight", true)}),
       Button("BackButton", Anchored(1, 1, -16, -8, 160, 56), "Back", false)});
}

Json ParkingPopupsLayout() {
  Json noPlace = Popup(
      "NoParkingPlacePopup", 600, 340, "NoParkingTitle",
      {Component("NoParkingPlacePopup", {{"_closeParkingPlacePopup", "NoParkingPlacePopup/CloseParkingPlacePopup"},
                                         {"_buyParkinglPace", "NoParkingPlacePopup/BuyParkinglPace"}}),
       Component("PopupPanel")},
      {Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false, "NoParkingText"),
       Button("CloseParkingPlacePopup", Rect(-140, -110, 240, 60), "NotNow", false),
       Button("BuyParkinglPace", Rect(140, -110, 240, 60), "BuyPlace")});
  Json complete = SimplePopup("RepairCompletePopup", "RepairComplete", "RewardCaption", "CloseButton", "Great",
                              Json::array({Label("RewardText", Rect(0, -30, 400, 50), "", 34, color::kPositive,
                                                 "MiddleCenter", true)}));
  complete["components"].push_back(
      Component("RepairCompletePopup", {{"_closeButton", "RepairCompletePopup/CloseButton"},
                                        {"_rewardText", "RepairCompletePopup/RewardText"}}));
  Json extend = Popup("ExtendTimePopup", 600, 340, "ExtendTimeTitle",
                      {Component("ExtendTimePopup", {{"yesButton", "ExtendTimePopup/YesButton"},
                                                     {"noButton", "ExtendTimePopup/NoButton"}})},
                      {Label("Message", Rect(0, 20, 520, 80), "", 20, color::kTextDim, "MiddleCenter", false,
                             "ExtendTimeText"),
                       Button("NoButton", Rect(-140, -110, 240, 60), "No", false),
                       Button("YesButton", Rect(140, -110, 240, 60), "WatchAd")});
  return Json::array({noPlace, complete,
                      SimplePopup("LosePopup", "OrderFailed", "OrderFailedText", "OkButton", "Ok"),
                      SimplePopup("NoMoneyPopup", "NoMoney", "NoMoneyText", "CloseButton", "Ok"), extend});
}

Json OverlaysLayout() {
  // The bar only shows the money: taps go through it to whatever lies under its corner.
  Json moneyFill = Fill(color::kPanel, 14, color::kBorder);
  moneyFill["fields"]["raycastTarget"] = false;
  Json money = Node("MoneyBar", {Anchored(1, 1, -190, -10, 200, 52), moneyFill},
                    {Node("Coin", {Rect(-70, 0, 34, 34), Component("Image", {{"color", color::kWaiting},
                                                                              {"cornerRadius", 17},
                                                                              {"raycastTarget", false}})},
                          {Label("Glyph", Stretched(), "$", 20, color::kDark, "MiddleCenter", true)}),
                     Label("GoldLabel", Rect(20, 0, 130, 44), "0", 26, color::kAccent, "MiddleRight", true)});
  Json loading = Node("Loading", {Stretched(), Fill(color::kVeil)},
                      {Label("Caption", Rect(0, 0, 600, 60), "", 34, color::kText, "MiddleCenter", true, "Loading")},
                      false);
  Json badge = Node("NewOrder", {Anchored(0.5f, 0, -52, 76, 28, 28),
                                 Component("Image", {{"color", color::kNegative}, {"cornerRadius", 14},
                                                     {"raycastTarget", false}})},
                    {Label("Glyph", Stretched(), "!", 18, color::kText, "MiddleCenter", true)}, false);
  Json press = Node("PressIndicator",
                    {Rect(0, 0, 96, 96), Component("Image", {{"color", color::kAccent}, {"fillMethod", "Radial360"},
                                                             {"fillAmount", 0}, {"ringThickness", 10},
                                                             {"raycastTarget", false}})},
                    {}, false);
  Json canvas = Node("UnmountCanvas", {Stretched()}, {}, false);
  return Json::array({canvas, money, badge, loading, press});
}

}  // namespace wrenchly::layout
