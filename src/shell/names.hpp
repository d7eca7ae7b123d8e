#pragma once

namespace aircup {

// The game's screens by name. The first one is where the game starts and every restart returns.
inline constexpr const char* kMainMenuScreen = "wcmainmenu";
inline constexpr const char* kSettingsScreen = "wcsettings";
inline constexpr const char* kPickerScreen = "wcpick";
inline constexpr const char* kTournamentScreen = "wcmain";
inline constexpr const char* kPitchScreen = "wmplayground";
inline constexpr const char* kLooseroomScreen = "looseroom";

// Entity types that a subsystem looks up without knowing the class: whether a cup is on (the
// tournament controller), where the quit button stands.
inline constexpr const char* kPlannerType = "planner";
inline constexpr const char* kQuitButtonType = "quit_obj";

}  // namespace aircup
