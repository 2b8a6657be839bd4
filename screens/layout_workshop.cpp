/*
 * Builds the unmount screen and the task list popup as Json trees. Each public builder composes
 * its panels from the layout kit's helpers, then hangs them under one root node whose component
 * receives a table of reference fields. Those references are strings made of the root's name and
 * the node names below it, so renaming or moving a node means changing its path in the same
 * function.
 */
#include <string>

#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

// A tab of the mode bar: its caption lights up for the mode shown, and a tap switches to it.
Json ModeCaption(const std::string& name, float x, const std::string& key) {
  Json tab = Label(name, Rect(x, 0, 176, 52), "", 22, color::kTextDim, "MiddleCenter", true, key);
  // Relies on Label listing its text as component 1. The caption has no background of its own, so
  // the text must catch the pointer for the button added on the next line.
  tab["components"][1]["fields"]["raycastTarget"] = true;
  tab["components"].push_back(Component("Button"));
  return tab;
}

// A caption above a value, the value left empty and without a caption key so that it can be filled
// in later. The name is used twice, which callers must repeat in their paths: "SparePartsCost_1"
// is reached as "SparePartsCost_1Row/SparePartsCost_1".
Json Value(const std::string& name, float x, float y, const std::string& captionKey, const char* valueColor) {
  return Node(name + "Row", {Rect(x, y, 300, 56)},
              {Label("Caption", Rect(0, 14, 300, 24), "", 16, color::kTextDim, "MiddleLeft", false, captionKey),
               Label(name, Rect(0, -12, 300, 30), "", 22, valueColor, "MiddleLeft", true)});
}

}  // namespace

Json UnmountScreenLayout() {
  const std::string p = "UnmountScreen/";
  // The captions are 176 wide and 180 apart, so they span -268 to 268 inside the 560 wide bar,
  // with a gap of 4 between neighbours.
  Json modes = Node("Modes", {Anchored(0.5f, 1, -90, -12, 560, 52), Fill(color::kPanel, 14)},
                    {ModeCaption("Unmount", -180, "ModeUnmount"), ModeCaption("Mount", 0, "ModeMount"),
                     ModeCaption("ShowParts", 180, "ModeShowParts")});
  // UnmountButton and MountButton share the top slot at 160; the slots below follow in steps of 75
  // (85, 10, -65), leaving 15 between buttons 60 high. The caption keys cross the names:
  // UnmountButton carries ToMount and MountButton carries ToUnmount. ShowPartsButton is put
  // together by hand because it also holds the round ShowPartsOn mark.
  Json tools = Node(
      "Tools", {Anchored(1, 0.5f, -16, -20, 240, 420), Fill(color::kPanel, 14)},
      {Button("UnmountButton", Rect(0, 160, 208, 60), "ToMount"),
       Button("MountButton", Rect(0, 160, 208, 60), "ToUnmount"),
       Node("ShowPartsButton", {Rect(0, 85, 208, 60), Fill(color::kCard, 10, color::kBorder), Component("Button")},
            {Label("Caption", Stretched(6), "", 20, color::kText, "MiddleCenter", true, "ShowParts"),
             Node("ShowPartsOn", {Anchored(1, 0.5f, -10, 0, 18, 18),
                                  Component("Image", {{"color", color::kPositive}, {"cornerRadius", 9},
                                                      {"raycastTarget", false}})},
                  {}, false)}),
       Button("TaskListButton", Rect(0, 10, 208, 60), "TaskList", false),
       Button("InventoryButton", Rect(0, -65, 208, 60), "Inventory", false),
       Label("Hint", Rect(0, -160, 208, 90), "", 16, color::kTextDim, "MiddleCenter", false, "UnmountHint")});
  // Child 1 is MountButton, which would otherwise cover UnmountButton at the start. The index
  // follows the order of the list above, so a button inserted before it shifts the target.
  tools["children"][1]["active"] = false;
  // The shortcuts stand under the mode bar, where the eye goes after a refusal, clear of the
  // tool bar and the shop panel; the workshop shows each when it applies.
  Json clearWay = Button("ClearWayButton", Anchored(0.5f, 1, -90, -76, 400, 56), "ClearTheWay");
  // Takes exactly the same place as clearWay, so the two overlap if both are shown at once.
  Json putBack = Button("PutBackButton", Anchored(0.5f, 1, -90, -76, 400, 56), "PutBack");
  clearWay["active"] = false;
  putBack["active"] = false;
  // The children are copied into the screen here, so changes to their "active" flags have to be
  // made before this point.
  return Node("UnmountScreen",
              {Stretched(),
               Component("UnmountScreen", {{"_backButton", p + "BackButton"},
                                           {"_unmountButton", p + "Tools/UnmountButton"},
                                           {"_mountButton", p + "Tools/MountButton"},
                                           {"_showPartsButton", p + "Tools/ShowPartsButton"},
                                           {"_showPartsOn", p + "Tools/ShowPartsButton/ShowPartsOn"},
                                           {"_mount", p + "Modes/Mount"},
                                           {"_unmount", p + "Modes/Unmount"},
                                           {"_showParts", p + "Modes/ShowParts"},
                                           {"_activeColor", color::kAccent},
                                           {"_inactiveColor", color::kTextDim},
                                           {"_taskListButton", p + "Tools/TaskListButton"},
                                           {"_inventoryButton", p + "Tools/InventoryButton"},
                                           {"_clearWayButton", p + "ClearWayButton"},
                                           {"_putBackButton", p + "PutBackButton"}})},
              {BackButton(), modes, tools, clearWay, putBack},
              false);
}

Json TaskListLayout() {
  const std::string p = "TaskList/";
  // Nine lines hold a customer's complaints; the list grows and scrolls for an auction car's
  // longer list of broken parts.
  Json symptoms = SymptomList(p + "Symptoms/", Rect(230, -15, 480, 440), 9, 480);
  // The container for a customer's order, in the same rectangle as the auction one, so only one of
  // them can be shown at a time. Its buttons reach down to -136 - 28 = -164, past the container's
  // own edge at -115; in the popup that is -284, still within its half height of 295.
  Json simple = Node("SimpleOrderContainer", {Rect(-220, -120, 400, 230)},
                     {Picture("OwnerAvatar", Rect(-150, 70, 80, 80)),
                      Label("OrderTime", Rect(80, 70, 200, 40), "00:00", 30, color::kText, "MiddleRight", true),
                      Value("SparePartsCost_1", -50, 0, "SpareParts", color::kAccent),
                      Value("WorksCost_1", -50, -56, "WorksCost", color::kPositive),
                      Button("ParkButton1", Rect(-100, -136, 190, 56), "Park", false),
                      Button("CancelRepair", Rect(100, -136, 190, 56), "CancelRepair", false)});
  // Names here differ from the simple container's (SparePartsCost_2, ParkButton without the 1),
  // matching the separate reference fields below.
  Json auction = Node("AuctionOrderContainer", {Rect(-220, -120, 400, 230)},
                      {Value("SparePartsCost_2", -50, 40, "SpareParts", color::kAccent),
                       Button("SellButton", Rect(-100, -136, 190, 56), "Sell"),
                       Button("ParkButton", Rect(100, -136, 190, 56), "Park", false)},
                      false);
  // The confirmation gets no component of its own: the task list's component holds it through
  // _popup, _yes and _no. As a child of the task list its path is "TaskList/Popup".
  Json confirm = Popup("Popup", 520, 300, "CancelRepairTitle", Json::array(),
                       {Label("Message", Rect(0, 10, 460, 80), "", 20, color::kTextDim, "MiddleCenter", false,
                              "CancelRepairText"),
                        Button("No", Rect(-120, -90, 200, 56), "No", false),
                        Button("Yes", Rect(120, -90, 200, 56), "Yes")});
  // One SymptomList call supplies both halves: "refs" goes into _breakingList and "view" into the
  // children. The view must stay directly under this root, because its references were built with
  // the prefix "TaskList/Symptoms/".
  return Popup("TaskList", 960, 590, "TaskListTitle",
               {Component("TaskListScreen", {{"_carName", p + "CarName"},
                                             {"_carImage", p + "CarImage"},
                                             {"_breakingList", symptoms["refs"]},
                                             {"_closeButton", p + "CloseButton"},
                                             {"_simpleOrderContainer", p + "SimpleOrderContainer"},
                                             {"_ownerAvatar", p + "SimpleOrderContainer/OwnerAvatar"},
                                             {"_sparePartsCost_1", p + "SimpleOrderContainer/SparePartsCost_1Row/SparePartsCost_1"},
                                             {"_worksCost_1", p + "SimpleOrderContainer/WorksCost_1Row/WorksCost_1"},
                                             {"_cancelRepair", p + "SimpleOrderContainer/CancelRepair"},
                                             {"_parkButton1", p + "SimpleOrderContainer/ParkButton1"},
                                             {"_orderTime", p + "SimpleOrderContainer/OrderTime"},
                                             {"_auctionOrderContainer", p + "AuctionOrderContainer"},
                                             {"_sparePartsCost_2", p + "AuctionOrderContainer/SparePartsCost_2Row/SparePartsCost_2"},
                                             {"_sellButton", p + "AuctionOrderContainer/SellButton"},
                                             {"_parkButton", p + "AuctionOrderContainer/ParkButton"},
                                             {"_popup", p + "Popup"},
                                             {"_yes", p + "Popup/Yes"},
                                             {"_no", p + "Popup/No"}})},
               {Picture("CarImage", Rect(-220, 140, 400, 170)),
                Label("CarName", Rect(-220, 32, 400, 40), "", 28, color::kText, "MiddleCenter", true),
                Label("SymptomsCaption", Rect(230, 222, 480, 24), "", 18, color::kTextDim, "MiddleLeft", false,
                      "Symptoms"),
                symptoms["view"],
                Button("CloseButton", Rect(440, 255, 56, 56), "Close", false, 22), simple, auction, confirm});
}

}  // namespace wrenchly::layout
