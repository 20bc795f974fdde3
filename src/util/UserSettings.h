// The user's own settings: "Talvena.ini" (windows-1252, like every ini file of the program) in
// the user's configuration folder, $XDG_CONFIG_HOME/Talvena or ~/.config/Talvena, on Windows
// %APPDATA%\Talvena. They live apart from the program folder, which an installed copy cannot
// write and which every user of the machine shares. Nothing in it is needed: a missing or
// damaged file reads as defaults.
#pragma once

#include "util/IniFile.h"

#include <filesystem>

namespace talvena {

inline constexpr char UserSettingsFileName[] = "Talvena.ini";

// The host path of the file (which need not exist); empty when the environment names no
// folder for it.
std::filesystem::path UserSettingsFile();

// The user's data folder of the program, $XDG_DATA_HOME/talvena or ~/.local/share/talvena, on
// Windows %LOCALAPPDATA%\Talvena (which need not exist); empty when the environment names none.
std::filesystem::path UserDataFolder();

// The settings as they stand now; read again at every call, so that a change applies to the
// next operation without a restart.
IniFile LoadUserSettings();

} // namespace talvena
