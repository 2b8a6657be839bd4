/*
 * Builds the JSON trees of the main screen and of the auction map. Nodes carry a list of
 * components and a list of children, and a component reaches other widgets through fields that
 * hold their slash-separated path from the root. The helpers return subtrees, which
 * MainScreenLayout joins into one tree with the orders screen and its popup inside, while
 * MapScreenLayout stands alone. Nothing here checks a path against the tree, so renaming or moving
 * a node means changing its path strings too.
 */
#include <string>

#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

// Each name serves as a badge's node name, as the file name of its sprite and as the last step of
// its path in OrderCard, so the spelling must agree with the icon files. Both loops over the array
// count to a literal 7; another entry needs both raised.
const char* const kNodeNames[] = {"Engine", "Gearbox", "Brakes", "Suspension", "Clutch", "Wheels", "Exhaust"};

Json Glyph(const std::string& node) {
  return Node("Glyph", {Stretched(3), Component("Image", {{"sprite", "icons/" + node + ".png"}, {"preserveAspect", true},
                                                          {"color", color::kDark}, {"raycastTarget", false}})});
}

// The seven repair-node badges of a card, dimmed until an order needs the node; each shows its
// node's glyph (content/icons, drawn by tools/icons) in the dark text colour.
Json NodeIcons() {
  Json icons = Json::array();
  // Centres run from -126 to 126 in steps of 42, so badges 38 wide leave gaps of 4 and the row
  // spans -145 to 145 inside its 300 units.
  for (int i = 0; i < 7; ++i)
    icons.push_back(Node(kNodeNames[i], {Rect(-126 + i * 42.0f, 0, 38, 30),
                                         Component("Image", {{"color", "#FF8A1F4D"}, {"cornerRadius", 6},
                                                             {"raycastTarget", false}})},
                         {Glyph(kNodeNames[i])}));
  return Node("NodeIcons", {Rect(0, -118, 300, 32)}, icons);
}

Json OrderCard(const std::string& name, float x) {
  // The prefix repeats the place OrdersScreen gives the card, under Cards, and name is both the
  // last step of that path and the node's own name, so the names must differ within Cards.
  const std::string p = "MainScreen/OrdersScreen/Cards/" + name + "/";
  Json icons = Json::array();
  // Same order as the children NodeIcons creates, so entry i is the badge of kNodeNames[i]: for
  // SimpleCard, entry 2 ends in SimpleCard/NodeIcons/Brakes.
  for (int i = 0; i < 7; ++i) icons.push_back(p + "NodeIcons/" + kNodeNames[i]);
  return Node(name,
              {Rect(x, -20, 340, 440), Fill(color::kCard, 10, color::kBorder), Component("Button"),
               Component("OrderItem", {{"_carName", p + "CarName"},
                                       {"_difficultyLabel", p + "DifficultyBadge/DifficultyLabel"},
                                       {"_carImage", p + "CarImage"},
                                       {"_ownerAvatar", p + "OwnerAvatar"},
                                       {"_sparePartCost", p + "SparePartCost"},
                                       {"_timerLabel", p + "TimerLabel"},
                                       {"_rewardLabel", p + "RewardValue"},
                                       {"_nodeIcons", icons}})},
              {Node("DifficultyBadge", {Rect(-100, 192, 120, 34), Fill(color::kAccent, 10)},
                    {Label("DifficultyLabel", Stretched(), "", 16, color::kDark, "MiddleCenter", true)}),
               Label("TimerLabel", Rect(100, 192, 120, 34), "00:00", 22, color::kText, "MiddleRight", true),
               Picture("CarImage", Rect(0, 100, 300, 140)),
               Label("CarName", Rect(0, 12, 300, 34), "", 26, color::kText, "MiddleCenter", true),
               Picture("OwnerAvatar", Rect(-110, -50, 72, 72)),
               Label("SparePartCostCaption", Rect(-8, -36, 112, 24), "", 16, color::kTextDim, "MiddleLeft", false,
                     "SpareParts"),
               Label("SparePartCost", Rect(-8, -62, 112, 28), "", 22, color::kAccent, "MiddleLeft", true),
               // What the job pays, before the player takes it.
               Label("RewardCaption", Rect(104, -36, 112, 24), "", 16, color::kTextDim, "MiddleLeft", false,
                     "Reward"),
               Label("RewardValue", Rect(104, -62, 112, 28), "", 22, color::kPositive, "MiddleLeft", true),
               NodeIcons(),
               Label("ChooseCaption", Rect(0, -180, 300, 40), "", 20, color::kAccent, "MiddleCenter", true,
                     "OrderDetailsButton")});
}

Json OrderDetailsPopup() {
  // SymptomList gets the popup's full prefix because it returns both halves of the list: refs, the
  // paths for the OrderDetails component, and view, the node that goes into the children.
  const std::string p = "MainScreen/OrdersScreen/OrderDetails/";
  // Room for every complaint of a hard order (up to nine) without scrolling.
  Json symptoms = SymptomList(p + "Symptoms/", Rect(230, 0, 500, 440), 9, 500);
  // RewardValue and OwnerAvatar sit one level deeper, in Stakes and Owner, so their fields carry
  // that extra step.
  return Popup(
      "OrderDetails", 1000, 590, "OrderDetailsTitle",
      {Component("OrderDetails", {{"_carName", p + "CarName"},
                                  {"_ownerAvatar", p + "Owner/OwnerAvatar"},
                                  {"_carImage", p + "CarImage"},
                                  {"_orderTime", p + "OrderTime"},
                                  {"_difficultyLabel", p + "DifficultyLabel"},
                                  {"_breakingList", symptoms["refs"]},
                                  {"_closeButton", p + "CloseButton"},
                                  {"_repairButton", p + "RepairButton"},
                                  {"_rewardLabel", p + "Stakes/RewardValue"}})},
      {Picture("CarImage", Rect(-250, 75, 380, 200)), symptoms["view"],
       Label("CarName", Rect(-250, -50, 380, 36), "", 26, color::kText, "MiddleCenter", true),
       Label("DifficultyLabel", Rect(-350, 205, 160, 30), "", 18, color::kAccent, "MiddleLeft", true),
       Button("RepairButton", Rect(230, -250, 300, 60), "Repair"),
       Label("OrderTime", Rect(-150, 205, 160, 30), "00:00", 22, color::kText, "MiddleRight", true),
       Node("Stakes", {Rect(-250, -100, 380, 40)},
            {Label("RewardCaption", Rect(-60, 0, 260, 36), "", 20, color::kTextDim, "MiddleLeft", false, "Reward"),
             Label("RewardValue", Rect(130, 0, 120, 36), "", 26, color::kPositive, "MiddleRight", true)}),
       Button("CloseButton", Rect(460, 250, 56, 56), "Close", false, 22),
       Node("Owner", {Rect(-250, -170, 380, 90)},
            {Picture("OwnerAvatar", Rect(-140, 0, 80, 80)),
             Label("OwnerCaption", Rect(50, 0, 260, 30), "", 18, color::kTextDim, "MiddleLeft", false,
                   "Customer")})});
}

Json OrdersScreen() {
  // Cards 340 wide at -370, 0 and 370 leave gaps of 30. The popup is a sibling of Cards, not a
  // child, as the path in _orderDetailsPopup expects.
  return ScreenPanel(
      "OrdersScreen", "Orders",
      {Component("OrdersScreen", {{"_backButton", "MainScreen/OrdersScreen/BackButton"},
                                  {"_orderDetailsPopup", "MainScreen/OrdersScreen/OrderDetails"}})},
      {Node("Cards", {Stretched()},
            {Label("Title", Rect(0, 250, 900, 30), "", 20, color::kTextDim, "MiddleCenter", false, "OrdersHint"),
             Node("Hint", {Rect(0, 0, 1, 1)}), OrderCard("SimpleCard", -370), OrderCard("MediumCard", 0),
             OrderCard("HardCard", 370)}),
       BackButton(), OrderDetailsPopup()});
}

// The bottom row starts right of the shop panel's corner.
Json BottomButton(const std::string& name, int slot, const std::string& key) {
  // Slots step by 212 for buttons 196 wide, a gap of 16. Slot 0 is centred at -130 and begins at
  // -228; slot 3 is centred at 506 and ends at 604. The NewOrder badge in OverlaysLayout is placed
  // by hand against slot 0, so the two must move together.
  return Button(name, Anchored(0.5f, 0, -130 + 212.0f * static_cast<float>(slot), 24, 196, 64), key, true, 22);
}

}  // namespace

Json MainScreenLayout() {
  // Above the corner the shop panel opens in.
  Json left = Node("LeftPanel", {Anchored(0, 0.5f, 24, 110, 240, 300), Fill(color::kPanel, 14)},
                   {Label("CarCaption", Rect(0, 118, 200, 30), "", 18, color::kTextDim, "MiddleCenter", false,
                          "CarInWorkshop"),
                    Button("ShowDetailsButton", Rect(0, 50, 200, 60), "Repair"),
                    Button("TaskListButton", Rect(0, -20, 200, 60), "TaskList", false),
                    Button("CamerButton", Rect(0, -90, 200, 60), "Camera", false)},
                   false);
  const std::string p = "MainScreen/";
  // SettingsButton, HelpButton and CamerButton are in the tree but not among this component's
  // fields. The top row is spaced by hand: the gear covers 16 to 72, Garages 80 to 260 and help
  // 272 to 328, so widening one means shifting those after it. The left panel starts inactive.
  return Node(
      "MainScreen",
      {Stretched(),
       Component("MainScreen", {{"_showDetailsButton", p + "LeftPanel/ShowDetailsButton"},
                                {"_mapButton", p + "MapButton"},
                                {"_ordersButton", p + "OrdersButton"},
                                {"_parkingButton", p + "ParkingButton"},
                                {"_inventoryButton", p + "InventoryButton"},
                                {"_taskListButton", p + "LeftPanel/TaskListButton"},
                                {"_garagesButton", p + "GaragesButton"},
                                {"_leftPanel", p + "LeftPanel"},
                                {"_ordersScreen", p + "OrdersScreen"}})},
      {left, BottomButton("OrdersButton", 0, "Orders"), BottomButton("ParkingButton", 1, "Parking"),
       BottomButton("MapButton", 2, "Auctions"), BottomButton("InventoryButton", 3, "Inventory"), SettingsGear(),
       // Beside the gear in the top left corner: the player's other garages are seldom visited.
       Button("GaragesButton", Anchored(0, 1, 80, -10, 180, 56), "Garages", false),
       // The help book (its canvas is the tutorial's) opens from here.
       Button("HelpButton", Anchored(0, 1, 272, -10, 56, 56), "HelpButton", false, 26), OrdersScreen()});
}

Json MapScreenLayout() {
  Json buttons = Json::array();
  Json refs = Json::array();
  const char* tiers[] = {"AuctionTier1", "AuctionTier2", "AuctionTier3", "AuctionTier4", "AuctionTier5"};
  // Names count from 1 while i counts from 0: i = 0 gives MapButton1 at x -480 with AuctionTier1,
  // i = 4 gives MapButton5 at 480 with AuctionTier5. The limit of 5 must match the length of
  // tiers, which is read by the same index.
  for (int i = 0; i < 5; ++i) {
    std::string name = std::string("MapButton") + std::to_string(i + 1);
    // Filled in step with buttons, so entry i of _mapButtons is the card built in round i. The
    // path relies on the cards landing in the Auctions node below.
    refs.push_back("MapScreen/Auctions/" + name);
    buttons.push_back(Node(name,
                           {Rect(-480 + i * 240.0f, -20, 224, 200), Fill(color::kCard, 10, color::kBorder),
                            Component("Button"), Component("MapButton", {{"_timerLabel", "MapScreen/Auctions/" + name + "/TimerLabel"}})},
                           {Label("Caption", Rect(0, 50, 210, 40), "", 22, color::kText, "MiddleCenter", true, tiers[i]),
                            Label("TimerLabel", Rect(0, -10, 210, 40), "00:00:00", 26, color::kText,
                                  "MiddleCenter", true),
                            Label("Open", Rect(0, -66, 210, 30), "", 18, color::kAccent, "MiddleCenter", true,
                                  "OpenAuction")}));
  }
  // Road lies at the cards' own y of -20 and spans -550 to 550, so its ends fall within the outer
  // cards, which reach out to -592 and 592.
  Json children = Json::array({Label("Hint", Rect(0, 200, 900, 30), "", 20, color::kTextDim, "MiddleCenter", false,
                                     "MapHint"),
                               Node("Road", {Rect(0, -20, 1100, 8), Fill(color::kBorder, 4)})});
  for (auto& b : buttons) children.push_back(b);
  return ScreenPanel("MapScreen", "Map",
                     {Component("MapScreen", {{"_backButton", "MapScreen/BackButton"}, {"_mapButtons", refs}})},
                     {Node("Auctions", {Stretched()}, children),
                      BackButton()});
}

}  // namespace wrenchly::layout
