/*
 * Builds the settings popup with its nested new-game confirmation, the pause popup, and the gear
 * button that the main screen places. The settings are put together in two parallel collections,
 * the widgets and the component fields that hold their paths, and both go to Popup at the end. A
 * new control therefore needs an entry in each, with the same name in both.
 */
#include "screens/layouts.h"

namespace wrenchly::layout {
namespace {

// Sets the panel's height and the close button's place; the rows have fixed y values and do not
// follow it.
constexpr float kSettingsHeight = 640;
// Captions span -340 to -40. The controls beside them share the band from 38 to 302, whether it
// holds a volume's three widgets, two language buttons or one switch.
constexpr float kCaptionX = -190, kCaptionWidth = 300;

Json RowCaption(const std::string& name, float y, const std::string& key) {
  return Label(name, Rect(kCaptionX, y, kCaptionWidth, 44), "", 20, color::kText, "MiddleLeft", false, key);
}

// A volume: its caption, then minus, the percentage and plus.
void VolumeRow(Json& children, Json& fields, const std::string& name, float y, const std::string& key) {
  // Appends to both children and fields, so the caller must pass the same pair for each volume and
  // a name not used by another row.
  const std::string p = "SettingsScreen/" + name;
  children.push_back(RowCaption(name + "Caption", y, key));
  children.push_back(Button(name + "Down", Rect(70, y, 64, 48), "VolumeDown", false, 24));
  children.push_back(Label(name + "Value", Rect(170, y, 110, 44), "100%", 22, color::kAccent, "MiddleCenter", true));
  children.push_back(Button(name + "Up", Rect(270, y, 64, 48), "VolumeUp", false, 24));
  // The field takes the name with a small first letter: Master gives _masterDown, pointing to
  // SettingsScreen/MasterDown. The name must not be empty, as substr(1) would throw.
  const std::string field = std::string(1, static_cast<char>(std::tolower(name[0]))) + name.substr(1);
  fields["_" + field + "Down"] = p + "Down";
  fields["_" + field + "Up"] = p + "Up";
  fields["_" + field + "Value"] = p + "Value";
}

// An on/off setting: its caption and one button that reads "On" or "Off".
Json SwitchButton(const std::string& name, float y) { return Button(name, Rect(170, y, 264, 48), "SettingOn", false); }

// CancelButton closes the panel through PopupPanel; ConfirmButton is wired by SettingsScreenLayout
// instead, through _confirmNewGameButton.
Json NewGameConfirm() {
  const std::string p = "SettingsScreen/NewGameConfirmPanel/";
  return Popup("NewGameConfirmPanel", 640, 340, "NewGameTitle",
               {Component("PopupPanel", {{"_closeButtons", Json::array({p + "CancelButton"})}})},
               {Label("Message", Rect(0, 20, 560, 90), "", 20, color::kTextDim, "MiddleCenter", false, "NewGameText"),
                Button("CancelButton", Rect(-150, -110, 260, 60), "Cancel", false),
                Button("ConfirmButton", Rect(150, -110, 260, 60), "StartNewGame")});
}

}  // namespace

Json SettingsScreenLayout() {
  const std::string p = "SettingsScreen/";
  Json children = Json::array();
  Json fields = Json::object();
  // Rows step down by 60 from 200 to -160, which leaves 12 between buttons 48 high.
  VolumeRow(children, fields, "Master", 200, "MasterVolume");
  VolumeRow(children, fields, "Effects", 140, "EffectsVolume");
  VolumeRow(children, fields, "Engine", 80, "EngineVolume");
  children.push_back(RowCaption("LanguageCaption", 20, "Language"));
  // Each language is named in itself, whatever the language of the rest.
  children.push_back(Button("EnglishButton", Rect(102, 20, 128, 48), "LanguageEnglish", false));
  children.push_back(Button("RussianButton", Rect(238, 20, 128, 48), "LanguageRussian", false));
  children.push_back(RowCaption("FullscreenCaption", -40, "Fullscreen"));
  children.push_back(SwitchButton("FullscreenButton", -40));
  children.push_back(RowCaption("VsyncCaption", -100, "Vsync"));
  children.push_back(SwitchButton("VsyncButton", -100));
  children.push_back(RowCaption("NotificationsCaption", -160, "NotificationsSetting"));
  children.push_back(SwitchButton("NotificationsButton", -160));
  children.push_back(Button("RestartTutorialButton", Rect(-160, -232, 300, 56), "RestartTutorial", false));
  children.push_back(Button("NewGameButton", Rect(160, -232, 300, 56), "NewGame", false));
  children.push_back(Label("TutorialNote", Rect(0, -287, 640, 26), "", 16, color::kPositive, "MiddleCenter", false,
                           "TutorialNextGame"));
  // Hides the TutorialNote just added. Nothing may be pushed between the two statements, or that
  // widget would be hidden in its place.
  children.back()["active"] = false;
  // With a height of 640 the centre is at 280 and the button's top at 308, 12 below the panel's
  // edge at 320.
  children.push_back(Button("CloseButton", Rect(330, kSettingsHeight / 2 - 40, 56, 56), "Close", false, 22));
  children.push_back(NewGameConfirm());
  fields["_closeButtons"] = Json::array({p + "CloseButton"});
  fields["_languageButtons"] = Json::array({p + "EnglishButton", p + "RussianButton"});
  fields["_fullscreenButton"] = p + "FullscreenButton";
  fields["_vsyncButton"] = p + "VsyncButton";
  fields["_notificationsButton"] = p + "NotificationsButton";
  fields["_restartTutorialButton"] = p + "RestartTutorialButton";
  fields["_newGameButton"] = p + "NewGameButton";
  fields["_confirmNewGameButton"] = p + "NewGameConfirmPanel/ConfirmButton";
  fields["_tutorialNote"] = p + "TutorialNote";
  fields["_newGameConfirm"] = p + "NewGameConfirmPanel";
  return Popup("SettingsScreen", 760, kSettingsHeight, "Settings", {Component("SettingsScreen", fields)}, children);
}

// ResumeButton is the one close button; SettingsButton and QuitButton get no field here.
Json PausePanelLayout() {
  return Popup("PausePanel", 480, 360, "Paused",
               {Component("PopupPanel", {{"_closeButtons", Json::array({"PausePanel/ResumeButton"})}})},
               {Button("ResumeButton", Rect(0, 55, 320, 60), "Resume"),
                Button("SettingsButton", Rect(0, -25, 320, 60), "Settings", false),
                Button("QuitButton", Rect(0, -105, 320, 60), "QuitGame", false)});
}

// The gear in the main screen's top-left corner.
Json SettingsGear() {
  // Ends at 72 from the left, 8 before the GaragesButton that MainScreenLayout sets at 80.
  return Node("SettingsButton", {Anchored(0, 1, 16, -10, 56, 56), Fill(color::kCard, 10, color::kBorder),
                                 Component("Button")},
              {Node("Glyph", {Stretched(9), Component("Image", {{"sprite", "icons/Settings.png"},
                                                                {"preserveAspect", true},
                                                                {"color", color::kText},
                                                                {"raycastTarget", false}})})});
}

}  // namespace wrenchly::layout
